// The number reader and writer in every base. The first byte picks the base,
// the second the prefix style and the fractional digits, the rest is the text
// to read. The text is read twice, the second time with the reader's exact
// path forced: both must give the same double, count, output and failure.
// Whatever is read is written; where the written text reads back, it must
// give the value to within its last digit.
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

#include "eval/evaluator.h"
#include "fuzz_common.h"
#include "notation/numread.h"
#include "notation/numwrite.h"
#include "notation/state.h"
#include "platform/real.h"
#include "report/messages.h"

namespace {

Real pickBase(uint8_t b)
{
    unsigned k = b % 40;
    if (k < 35) return Real(static_cast<int>(k) + 2);
    if (k == 35) return 60;
    if (k == 36) return 16.5;
    if (k == 37) return 2.5;
    if (k == 38) return 35.9;
    return 10;
}

bool isWholeBase(Real b) { return rtrunc(b) == b; }

// Room for the longest text the writer makes and its NUL.
constexpr size_t kTextRoom = std::max<size_t>(kNumLeft + kNumRight, kFixedTextMax + 1);

std::string writeValue(Calc& c, Real v)
{
    const char* t = d2a(c, v);
    size_t n = std::strlen(t);
    if (n >= kTextRoom) std::abort();
    return t;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2) return -1;
    const auto calc = freshCalculator();
    Calc& c = calc->c;
    const Real base = pickBase(data[0]);
    c.opt.showBasePrefix = (data[1] & 0x80) ? 1 : 0;
    c.opt.fracDigits = static_cast<int16_t>((data[1] & 0x7F) % 72);
    c.opt.workInputBase = base;
    c.opt.workOutputBase = base;

    std::string text(reinterpret_cast<const char*>(data + 2), size - 2);
    text = text.c_str();  // the reader sees a NUL-terminated text
    // The exact path first, in a calculator of its own.
    const auto exactCalc = freshCalculator();
    Calc& e = exactCalc->c;
    e.opt.workInputBase = base;
    Real exact = 0;
    e.numText.exactPaths.reading = true;
    const int exactUsed = a2d(e, exact, text.c_str());

    Real v = 0;
    int used = a2d(c, v, text.c_str());
    if (used < 0 || static_cast<size_t>(used) > text.size()) std::abort();
    if (used != exactUsed || std::bit_cast<uint64_t>(toD(v)) != std::bit_cast<uint64_t>(toD(exact)) ||
        statementFailure(c) != statementFailure(e) || calc->out != exactCalc->out) {
        std::fprintf(stderr, "base %g: the fast path reads %.17g (%d characters), the exact one %.17g (%d)\n",
                     toD(base), toD(v), used, toD(exact), exactUsed);
        std::abort();
    }
    if (statementFailed(c)) return 0;

    std::string first = writeValue(c, v);
    if (statementFailed(c) || !risfinite(v) || !isWholeBase(base)) return 0;
    // In bases above 14 the exponent letter is a digit, and in a sexagesimal
    // text an exponent of the seconds scales the whole value: such texts do
    // not read back.
    if (base > 14 && first.find('e') != std::string::npos) return 0;
    double b = toD(base) == 60 ? 10 : toD(base);
    // Near the top of the range a mantissa rounded up names a value beyond it.
    if (std::fabs(toD(v)) > 1.7976931348623157e308 / b) return 0;

    // The text must read back as the value it was written for, to within the
    // last digit written. Read back as a loaded command file does, through
    // the evaluator: a negative number is written with its sign before the
    // base prefix.
    c.opt.inputBase = base;
    c.opt.outputBase = base;
    char expr[kTextRoom];
    std::snprintf(expr, sizeof expr, "%s", first.c_str());
    Real again = eval(c, expr);
    if (statementFailed(c)) return 0;
    // Sexagesimal digits are those of the seconds, 8 of them when automatic.
    const bool seconds = toD(base) == 60;
    double md = c.opt.fracDigits ? c.opt.fracDigits : seconds ? 8 : std::max(7.0, std::trunc(146 / b - 2));
    double tol = std::pow(b, -md) / (seconds ? 3600 : 1) * std::max(std::fabs(toD(v)), 1.0) * 1.01 +
                 std::fabs(toD(v)) * 0x1p-40;
    if (!(std::fabs(toD(again) - toD(v)) <= tol)) {
        std::fprintf(stderr, "base %g: %.17g written %s reads back as %.17g\n", toD(base), toD(v),
                     first.c_str(), toD(again));
        std::abort();
    }
    return 0;
}
