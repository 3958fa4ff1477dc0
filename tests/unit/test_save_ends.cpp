// A save of the ends of the double range loads back exactly and without a
// report, under every output base, with and without the base prefix.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <iterator>
#include <string>
#include <vector>

#include "calc.h"
#include "notation/state.h"
#include "platform/real.h"
#include "report/messages.h"
#include "shell/switches.h"
#include "store/state.h"
#include "store/store.h"
#include "support.h"

namespace {

struct Fresh : support::Calculator {
    void run(std::string switches) { calswitch(c, switches.data()); }
};

bool sameValue(double a, double b) { return std::bit_cast<uint64_t>(a) == std::bit_cast<uint64_t>(b); }

// The ends of the double range read back without a report under every
// output base: the largest double is what an overflow leaves behind, and
// a text that rounds beyond it reads as an overflow.
TEST(SaveEnds, TheEndsOfTheRangeLoadBackWithoutAReport)
{
    support::ScopedTempDir dir;
    // Switch texts end a file name at "/": the path is written with
    // backslashes.
    std::string file = dir.path() + "/ends.cal";
    for (char& ch : file)
        if (ch == '/') ch = '\\';
    const double max = 1.7976931348623157e308, tiny = 0x1p-1074;
    const double values[] = {
        max,       -max,      std::nextafter(max, 0.0),      -std::nextafter(max, 0.0), tiny, -tiny, 2 * tiny,
        -2 * tiny, 0x1p-1022, std::nextafter(0x1p-1022, 0.0)};
    std::vector<int> bases;
    for (int b = 2; b <= 36; ++b) bases.push_back(b);
    bases.push_back(60);
    for (int base : bases) {
        for (int prefix = 0; prefix < 2; ++prefix) {
            Fresh saved;
            for (size_t i = 0; i < std::size(values); ++i)
                addata(saved.c, std::string(1, 'N').append(std::to_string(i)).c_str(), kNumericText,
                       values[i]);
            saved.c.opt.showBasePrefix = static_cast<int16_t>(prefix);
            const std::string output = std::string("/O:").append(std::to_string(base));
            saved.run(output + "/W:" + file);
            SCOPED_TRACE(output + (prefix ? " /B" : ""));
            ASSERT_NE(saved.out.find("Written"), std::string::npos) << saved.out;

            Fresh loaded;
            loaded.run("/L:" + file);
            EXPECT_EQ(loaded.out.find('?'), std::string::npos) << loaded.out;
            EXPECT_FALSE(anyErrorCounted(loaded.c));
            for (size_t i = 0; i < std::size(values); ++i) {
                const Variable* back =
                    getdata(loaded.c, std::string(1, 'N').append(std::to_string(i)).c_str());
                ASSERT_NE(back, nullptr);
                EXPECT_TRUE(sameValue(toD(back->value), values[i]))
                    << values[i] << " came back as " << toD(back->value);
            }
            if (HasFailure()) return;
        }
    }
}

}  // namespace
