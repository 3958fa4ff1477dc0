// A save loads back exactly: random sets of numbers, strings and macros are
// written with /W under every output base that has its own notation, with
// and without the base prefix, and loaded with /L into a fresh calculator.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "calc.h"
#include "files/files.h"
#include "memory_system.h"
#include "notation/state.h"
#include "platform/real.h"
#include "shell/reader.h"
#include "shell/switches.h"
#include "store/state.h"
#include "store/store.h"
#include "support.h"

namespace {

struct Fresh : support::Calculator {
    void run(std::string switches) { calswitch(c, switches.data()); }
};

// Numbers where texts go wrong: whole bit patterns, subnormals, the
// neighbourhoods of 2^31 and 2^53, tiny values the writer shows as 0, signed
// zeros. No operation leaves an infinity or a NaN in a variable.
double randomValue(std::mt19937_64& random)
{
    const uint64_t bits = random();
    const double sign = (bits >> 63) ? -1.0 : 1.0;
    switch (random() % 9) {
    case 0:
    case 1: return std::bit_cast<double>(bits);
    case 2: return std::bit_cast<double>(bits & 0x800fffffffffffffULL);  // subnormal or zero
    case 3: return sign * (2147483648.0 + static_cast<double>(static_cast<int>(random() % 17) - 8) / 4);
    case 4: return sign * (9007199254740992.0 + static_cast<double>(static_cast<int>(random() % 9) - 4) * 2);
    case 5:
        return sign *
               std::ldexp(static_cast<double>(random() % 100000 + 1), -static_cast<int>(random() % 60));
    case 6: return sign * static_cast<double>(random() % 1000) / 3;
    case 7: return sign * 0.0;
    default: {
        const double special[] = {4e-13, 1.7976931348623157e308, 5e-324};
        return special[random() % 3];
    }
    }
}

std::string randomBytes(std::mt19937_64& random, size_t length, int low, int high)
{
    std::string text;
    for (size_t i = 0; i < length; ++i)
        text += static_cast<char>(low + static_cast<int>(random() % (high - low + 1)));
    return text;
}

// Built by appending: g++ 12 warns wrongly about "'" + std::string here.
std::string quoted(const std::string& text)
{
    std::string q(1, '\'');
    q.append(text).push_back('\'');
    return q;
}

std::string numbered(const char* prefix, int i)
{
    std::string name = prefix;
    name.append(std::to_string(i));
    return name;
}

bool sameValue(double a, double b)
{
    if (std::isnan(a) || std::isnan(b)) return std::isnan(a) && std::isnan(b);
    return std::bit_cast<uint64_t>(a) == std::bit_cast<uint64_t>(b);
}

// The saves go to a system in memory that the saving and the loading
// calculators share.
class SaveRoundTrip : public ::testing::Test {
protected:
    // Switch texts end a file name at "/": the path is written with
    // backslashes.
    const std::string file = "\\saves\\set.cal";
    MemorySystem system;
};

TEST_F(SaveRoundTrip, EverySavedValueStringAndMacroLoadsBackExactly)
{
    std::mt19937_64 random(15);
    const char* bases[] = {"/O:10", "/O:16", "/O:2", "/O:60"};
    for (int set = 0; set < 160; ++set) {
        Fresh saved;
        saved.c.system = &system;
        for (int i = 0; i < 12; ++i)
            addata(saved.c, numbered("N", i).c_str(), kNumericText, randomValue(random));
        // Every byte from 1 to 255 turns up in the strings; macro texts take
        // every length up to what a string holds.
        addata(saved.c, "S", randomBytes(random, random() % 160, 1, 255).c_str(), 0);
        const size_t length = 2 + static_cast<size_t>(set) % 158;
        addata(saved.c, "M", quoted(randomBytes(random, length - 2, 1, 255)).c_str(), 0);
        addata(saved.c, "Typed(@1)", quoted(randomBytes(random, length - 2, 32, 38)).c_str(), random() % 7);
        for (int options = 0; options < 8; ++options) {
            saved.c.opt.showBasePrefix = static_cast<int16_t>(options % 2);
            saved.run(std::string(bases[options / 2]) + "/W:" + file);
            SCOPED_TRACE("set " + std::to_string(set) + " " + bases[options / 2] +
                         (options % 2 ? " /B" : ""));
            ASSERT_NE(saved.out.find("Written"), std::string::npos) << saved.out;
            saved.out.clear();

            Fresh loaded;
            loaded.c.system = &system;
            loaded.run("/L:" + file);
            for (Variable* v = saved.c.store.varFirst->next; v; v = v->next) {
                std::string name = v->name;
                name = name.substr(0, name.find('('));
                const Variable* back = getdata(loaded.c, name.c_str());
                ASSERT_NE(back, nullptr) << name;
                EXPECT_STREQ(back->name, v->name);
                if (isNumeric(v)) {
                    ASSERT_TRUE(isNumeric(back)) << name;
                    EXPECT_TRUE(sameValue(toD(back->value), toD(v->value)))
                        << name << ": " << toD(v->value) << " came back as " << toD(back->value);
                } else {
                    ASSERT_FALSE(isNumeric(back)) << name;
                    EXPECT_EQ(std::string(back->text), std::string(v->text)) << name;
                }
            }
            if (HasFailure()) return;
        }
    }
}

// Every line of a save is read as one line of a command file.
TEST_F(SaveRoundTrip, NoWrittenLineIsLongerThanACommandFileLine)
{
    Fresh saved;
    addata(saved.c, "ALongerNameForAMacro(@1,@2)", ("'" + std::string(157, '1') + "'").c_str(), 1.0 / 3);
    addata(saved.c, "ALongerNameForAString", std::string(159, '\x01').c_str(), 0);
    addata(saved.c, "ALongerNameForANumber", kNumericText, 1.0 / 3);
    for (const char* base : {"/O:10", "/O:2", "/O:60"}) {
        saved.run(std::string(base) + "/B");
        std::string listing;
        EXPECT_TRUE(writedatalist(saved.c, listing));
        size_t start = 0;
        for (size_t end; (end = listing.find('\n', start)) != std::string::npos; start = end + 1)
            EXPECT_LT(end - start, kFileLineMax) << listing.substr(start, end - start);
    }
}

}  // namespace
