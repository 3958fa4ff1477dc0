// The number writer: digits per base, rounding, prefixes, exponent form,
// sexagesimal output, values that are not finite, and texts that read back.
// Every case is written twice, by the fast paths and by the big-number path
// alone, and both must give the expected text.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iomanip>
#include <limits>
#include <random>
#include <string>

#include "calc.h"
#include "notation/numread.h"
#include "notation/numwrite.h"
#include "notation/state.h"
#include "platform/real.h"
#include "report/messages.h"
#include "support.h"

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

class NumWrite : public CalcTest {
protected:
    std::string write(double x, double base = 10, int fracDigits = 0, bool prefix = false)
    {
        c.opt.workOutputBase = base;
        c.opt.fracDigits = static_cast<int16_t>(fracDigits);
        c.opt.showBasePrefix = prefix;
        startStatement(c);
        out.clear();
        c.numText.exactPaths.writing = true;
        const std::string exact = d2a(c, x);
        const std::string exactOut = out;
        const Failure exactFailed = statementFailure(c);
        startStatement(c);
        out.clear();
        c.numText.exactPaths.writing = false;
        const std::string text = d2a(c, x);
        EXPECT_EQ(exact, text) << "the exact path differs";
        EXPECT_EQ(exactOut, out);
        EXPECT_EQ(exactFailed, statementFailure(c));
        return text;
    }
};

struct Case {
    double base;
    int fracDigits;
    bool prefix;
    double value;
    const char* text;
};

TEST_F(NumWrite, WritesDigitsPrefixesAndSigns)
{
    const Case cases[] = {
        {10, 0, false, 0, "0"},
        {10, 0, false, -0.0, "0"},
        {10, 0, false, 10, "10"},
        {10, 0, false, -42, "-42"},
        {16, 0, false, 255, "#FF"},
        {16, 0, false, -255, "-#FF"},
        {8, 0, false, 15, "`17"},
        {8, 0, false, -8, "-`10"},
        {2, 0, false, 5, "101"},
        {36, 0, false, 1295, "ZZ"},
        {2, 0, false, 2147483647, "1111111111111111111111111111111"},
        {2, 0, true, 5, "0b02+101"},
        {2, 0, true, -2147483647, "0b02-1111111111111111111111111111111"},
        {16, 0, true, -255, "0b16-FF"},
        {16, 0, true, 255, "0b16+FF"},
        {8, 0, true, 15, "0b08+17"},
        {10, 0, true, 10, "0b10+10"},
        {36, 0, true, 35, "0b36+Z"},
        // A fractional base: every digit in the base itself (255.5 is
        // 15 * 16.5 + 8), no exponent, and no prefix, which would name
        // another base.
        {16.5, 0, false, 255.5, "F8"},
        {16.5, 0, false, 16.5, "10"},
        {16.5, 0, true, -255.5, "-F8"},
        {16.5, 0, false, 1e10, "1D8D60DD0"},
        {7.25, 0, false, 10, "12.531154701060405602"},
        {2.5, 4, false, 0.5, "0.1011"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::to_string(k.value) + " in base " + std::to_string(k.base));
        EXPECT_EQ(write(k.value, k.base, k.fracDigits, k.prefix), k.text);
        EXPECT_EQ(out, "");
    }
}

TEST_F(NumWrite, RoundsTheExactValueOnceAndDropsTrailingZeros)
{
    const Case cases[] = {
        {10, 0, false, 0.5, "0.5"},
        {10, 0, false, 1.0 / 3, "0.333333333333"},
        {10, 0, false, 2.0 / 3, "0.666666666667"},
        {16, 0, false, 1.0 / 3, "#0.5555555"},
        {10, 3, false, 1.0 / 3, "0.333"},
        {10, 3, false, 0.9996, "1"},
        // Automatic digits: the shortest text that reads back, when it
        // needs no more fraction digits than the automatic count.
        {10, 0, false, 0.1 + 0.2, "0.3"},
        {10, 0, false, 123456.789, "123456.789"},
        {10, 0, false, 1234567.1, "1234567.1"},
        {10, 0, false, 2.0 / 3 * 1e6, "666666.6666666666"},
        {10, 0, false, 1.0000000000005, "1.000000000001"},
        {10, 0, false, 1.0000000000004, "1"},
        // Explicit digits: exactly that many, from the exact value.
        {10, 20, false, 1.0 / 7, "0.14285714285714284921"},
        {10, 2, false, 0.12499, "0.12"},
        {10, 17, false, 0.1, "0.10000000000000001"},
        {10, 71, false, 1.0 / 3, "0.333333333333333314829616256247390992939472198486328125"},
        // Exact halves go away from zero, in every base.
        {10, 2, false, 0.125, "0.13"},
        {10, 2, false, -0.125, "-0.13"},
        {10, 2, false, 0.375, "0.38"},
        {10, 0, false, 0x1p-13, "0.000122070313"},
        {16, 1, false, 0.53125, "#0.9"},
        {2, 4, false, 1, "1"},
        {2, 1, false, 2, "10"},
        {2, 1, false, 0.74, "0.1"},
        {2, 1, false, 0.75, "1"},
        {3, 0, false, 1.0 / 3, "0.1"},
        {7, 0, false, 1.0 / 3, "0.222222222222222222"},
        {3, 1, false, 0.5, "0.2"},
        // A value is never written as 0: exponent form once its leading
        // digit lies beyond the last digit written.
        {10, 0, false, 3e-12, "0.000000000003"},
        {10, 0, false, 1e-12, "1e-12"},  // the double lies below 10^-12
        {10, 0, false, 5e-13, "5e-13"},
        {10, 0, false, 4e-13, "4e-13"},
        {10, 0, false, -4e-13, "-4e-13"},
        {10, 0, false, 1e-13, "1e-13"},
        {10, 0, false, 1e-14, "1e-14"},
        {10, 0, false, 1e-20, "1e-20"},
        {10, 0, false, 2.5e-7, "0.00000025"},
        {10, 0, false, 6.674e-11, "0.000000000067"},
        {10, 1, false, 0.0499, "5e-2"},
        {10, 1, false, 0.0999, "1e-1"},
        {2, 1, false, 0.25, "1e-10"},
        {2, 1, false, 0.24, "1e-10"},
        {3, 1, false, 1.0 / 6, "1.1e-2"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::to_string(k.value) + " in base " + std::to_string(k.base));
        EXPECT_EQ(write(k.value, k.base, k.fracDigits, k.prefix), k.text);
    }
}

TEST_F(NumWrite, SwitchesToExponentFormAboveTheLongLimitWithTheExponentInTheBase)
{
    const Case cases[] = {
        {10, 0, false, 2147483647, "2147483647"},
        {10, 0, false, 2147483648.0, "2.147483648e+9"},
        {10, 0, false, 3e9, "3e+9"},
        {10, 0, false, -3e9, "-3e+9"},
        {10, 0, false, 1.5e12, "1.5e+12"},
        {10, 0, false, 9.9999999999999e12, "1e+13"},
        {10, 0, false, 999999999999999.9, "1e+15"},
        {10, 0, false, 1e300, "1e+300"},
        {10, 0, false, 1.7976931348623157e308, "1.797693134862e+308"},
        {10, 0, true, 3e9, "0b10+3e+9"},
        {2, 0, false, 1099511627776.0, "1e+101000"},
        {8, 0, false, 3e9, "`2.6264057e+12"},
        {14, 0, false, 1e300, "7.37B2D626e+149"},
        {2, 0, false, 0x1p-1074, "1e-10000110010"},
        {10, 0, false, 0x1p-1074, "5e-324"},
        {10, 0, false, -0x1p-1073, "-1e-323"},
        {10, 16, false, 1.7976931348623157e308, "1.7976931348623157e+308"},
        {10, 0, false, 1e23, "1e+23"},
        {10, 0, false, 1e22, "1e+22"},
        {10, 0, false, 1.2345e22, "1.2345e+22"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::to_string(k.value) + " in base " + std::to_string(k.base));
        EXPECT_EQ(write(k.value, k.base, k.fracDigits, k.prefix), k.text);
    }
}

// Above base 14 the letter e is a digit and the reader takes no exponent:
// the digits of the exponent form stand before or after the point, and a
// text longer than a console line is written in base 10 with its prefix.
TEST_F(NumWrite, WritesNoExponentWhereEIsADigit)
{
    const struct {
        double base;
        int fracDigits;
        bool prefix;
        double value;
        std::string text;
    } cases[] = {
        {16, 0, false, 3735928559.0, "#DEADBEEF"},
        {16, 0, false, 1099511627776.0, "#10000000000"},
        {16, 0, false, 1099511627777.0, "#10000000000"},
        {16, 0, true, -1e-30, "0b16-0.00000000000000000000000014484BFF"},
        {15, 0, false, 1e-10, "0.000000003C9E9791"},
        {36, 0, true, 1e30, "0b36+2OY99WNL000000000000"},
        {36, 3, false, 1e30, "2OY90000000000000000"},
        // 156 characters, and one more.
        {16, 0, false, 0x1p-612, "#0." + std::string(152, '0') + "1"},
        {16, 0, false, 0x1p-616, "0b10+3.677245887913e-186"},
        {16, 0, false, -0x1p612, "-#1" + std::string(153, '0')},
        {16, 0, false, -0x1p616, "0b10-2.719426523222e+185"},
        {16, 0, false, 0x1p620, "0b10+4.351082437155e+186"},
        {36, 0, false, 1e300, "0b10+1e+300"},
        {16, 0, false, 0x1p-1074, "0b10+5e-324"},
        {16, 0, true, 1.7976931348623157e308, "0b10+1.797693134862e+308"},
        {16, 0, false, -1.7976931348623157e308, "0b10-1.797693134862e+308"},
        {16, 3, false, 1e300, "0b10+1e+300"},
        {20.5, 0, false, 1e300, "0b10+1e+300"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(std::to_string(k.value) + " in base " + std::to_string(k.base));
        EXPECT_EQ(write(k.value, k.base, k.fracDigits, k.prefix), k.text);
    }
}

// The automatic digit count of each base. A last digit of 0 can make a
// neighbouring count write the same text, so two values are tried and at
// least one must tell the count from both of its neighbours.
TEST_F(NumWrite, AutomaticDigitCountFollowsTheBase)
{
    const int expected[37] = {0, 0, 71, 46, 34, 27, 22, 18, 16, 14, 12, 11, 10, 9, 8, 7, 7, 7, 7,
                              7, 7, 7,  7,  7,  7,  7,  7,  7,  7,  7,  7,  7,  7, 7, 7, 7, 7};
    const double values[] = {(std::sqrt(2.0) - 1) / 1048576, (std::exp(1.0) - 2) / 1048576};
    for (int b = 2; b <= 36; ++b) {
        SCOPED_TRACE("base " + std::to_string(b));
        const int md = expected[b];
        bool told = false;
        for (double x : values) {
            std::string automatic = write(x, b);
            EXPECT_EQ(automatic, write(x, b, md));
            if (automatic != write(x, b, md - 1) && (md == 71 || automatic != write(x, b, md + 1)))
                told = true;
        }
        EXPECT_TRUE(told);
    }
    EXPECT_EQ(write(1.0 / 3, 16.5), write(1.0 / 3, 16.5, 7));
}

TEST_F(NumWrite, WritesSexagesimalWithItsSignAlways)
{
    const Case cases[] = {
        {60, 0, false, 1.5, ":+1:30:0"},
        {60, 0, false, -1.5, ":-1:30:0"},
        {60, 0, true, 1.5, "0b60+1:30:0"},
        {60, 0, true, -1.5, "0b60-1:30:0"},
        {60, 0, false, 0, ":+0:0:0"},
        {60, 0, false, 2147483647, ":+2147483647:0:0"},
        {60, 0, false, 1.0 / 3, ":+0:20:0"},
        {60, 2, false, 1.0 / 7, ":+0:8:34.29"},
        {60, 0, false, 1 + 30.0 / 60 + 15.5 / 3600, ":+1:30:15.5"},
        // The seconds are the exact remainder; rounded up to 60 they carry.
        {60, 0, false, 0.0166666666666666, ":+0:1:0"},
        {60, 3, false, 0.0166666666, ":+0:1:0"},
        {60, 3, false, 1.9999999999, ":+2:0:0"},
        {60, 0, false, 12.5824413, ":+12:34:56.78868"},
        // Automatic seconds have 8 fraction digits, no finer than the 12
        // of the hours in base 10; /F still sets them.
        {60, 0, false, 1 + 0x1p-52, ":+1:0:0"},
        {60, 12, false, 1 + 0x1p-52, ":+1:0:0.000000000001"},
        {60, 0, false, 1.5 + (2 + 45.5 / 60) / 60, ":+1:32:45.5"},
        {60, 0, false, 1 + 1e-11, ":+1:0:0.00000004"},
        {60, 0, false, 1e-20, ":+0:0:3.6e-17"},
        {60, 0, false, kNaN, "NaN"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::to_string(k.value));
        EXPECT_EQ(write(k.value, k.base, k.fracDigits, k.prefix), k.text);
        EXPECT_EQ(out, "");
        EXPECT_EQ(toD(c.opt.workOutputBase), 60);
        EXPECT_EQ(c.opt.showBasePrefix, k.prefix);
    }
}

TEST_F(NumWrite, SexagesimalRejectsMagnitudesAboveTheLongLimit)
{
    const struct {
        double value;
        const char* message;
    } cases[] = {
        {3e9, "?Cannot convert 3e+09 to sexagesimal notation.\n"},
        {-3e9, "?Cannot convert 3e+09 to sexagesimal notation.\n"},
        {2147483648.0, "?Cannot convert 2.14748e+09 to sexagesimal notation.\n"},
        {kInf, "?Cannot convert inf to sexagesimal notation.\n"},
        {-kInf, "?Cannot convert inf to sexagesimal notation.\n"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.value);
        EXPECT_EQ(write(k.value, 60, 0, true), "");
        EXPECT_EQ(out, k.message);
        EXPECT_EQ(statementFailure(c), Failure::kReported);
        EXPECT_EQ(c.opt.showBasePrefix, 1);
    }
}

TEST_F(NumWrite, ValuesThatAreNotFiniteGetAWord)
{
    for (double base : {2.0, 10.0, 16.0, 16.5, 36.0}) {
        for (bool prefix : {false, true}) {
            for (int digits : {0, 71}) {
                SCOPED_TRACE(base);
                EXPECT_EQ(write(kInf, base, digits, prefix), "Infinity");
                EXPECT_EQ(write(-kInf, base, digits, prefix), "-Infinity");
                EXPECT_EQ(write(kNaN, base, digits, prefix), "NaN");
                EXPECT_EQ(out, "");
            }
        }
    }
}

TEST_F(NumWrite, TracesTheInternalLineAtFlagZeroAndCallsAtLevelEight)
{
    setTraceFlag(c, 0, true);
    write(1.5);
    EXPECT_EQ(out, "Number=1, Value=0.5, Exp=0, Base=10, Md=12, Round=5e-13.\n");
    write(3e9, 8);
    EXPECT_EQ(out, "Number=2, Value=0.793968, Exp=10, Base=8, Md=16, Round=1.77636e-15.\n");
    setTraceFlag(c, 0, false);
    setTraceFlag(c, 8, true);
    write(1.5, 60);
    EXPECT_EQ(out, "d2a(1.5) sexagesimal(1.5) d2a(1) d2a(30) d2a(0) ");
    write(2, 10);
    EXPECT_EQ(out, "d2a(2) ");
}

// What d2a writes reads back through a2d wherever its text is made for it:
// a prefixed text in any input base, a plain one in its own base (bases
// up to 14 also in exponent form, where 'E' is no digit).
TEST_F(NumWrite, TextsReadBackAsTheSameValue)
{
    const double wholes[] = {0, 1, 5, 35, 255, 65536, 1e9, 2147483647, -1, -255, -2147483647};
    const double dyadic[] = {0.5, 0.25, 0.75, 1.5, 100.125, -3.0625, 1.0 / 1024};
    const double large[] = {3e9, 1099511627776.0, 1e15, -4294967296.0};

    auto readsBack = [&](double x, double outBase, bool prefix, double inBase) {
        std::string text = write(x, outBase, 0, prefix);
        c.opt.workInputBase = inBase;
        Real v = 12345;
        int n = a2d(c, v, text.c_str());
        SCOPED_TRACE(text + " in base " + std::to_string(inBase));
        EXPECT_EQ(n, static_cast<int>(text.size()));
        EXPECT_EQ(toD(v), x);
        EXPECT_EQ(out, "");
    };
    for (int b = 2; b <= 36; ++b) {
        for (double x : wholes) {
            readsBack(x, b, true, 7);
            if (b != 8 && b != 16) readsBack(x, b, false, b);
        }
    }
    for (int b : {2, 4, 8, 16, 32}) {
        for (double x : dyadic) readsBack(x, b, true, 10);
    }
    for (int b : {2, 4, 8}) {
        for (double x : large) {
            readsBack(x, b, true, 10);
            if (b != 8) readsBack(x, b, false, b);
        }
    }
    for (double x : {0.0, 1.5, -1.5, 0.25, -100.75, 2147483647.0}) {
        readsBack(x, 60, false, 10);
        readsBack(x, 60, true, 16);
    }
}

}  // namespace

namespace {

// The fast paths against the big-number path on random values of every
// magnitude, in every base and with digit counts from 1 to 71. (The
// big-number path itself is checked against exact rationals by
// tests/writer_digits.py.)
TEST(NumWritePaths, FastAndExactPathsAgreeOnRandomValues)
{
    support::Calculator f;
    Calc& c = f.c;
    std::mt19937_64 random(20);
    const int digitCounts[] = {0, 1, 3, 7, 12, 17, 30, 71};
    for (int i = 0; i < 4000; ++i) {
        double x = 0;
        switch (i % 4) {
        case 0: x = std::bit_cast<double>(random()); break;
        case 1:
            x = std::ldexp(static_cast<double>(random() >> 11), static_cast<int>(random() % 120) - 110);
            break;
        case 2: x = static_cast<double>(random() % 100000) / static_cast<double>(random() % 999 + 1); break;
        default:
            x = std::ldexp(static_cast<double>(random() % 1000 + 1), -static_cast<int>(random() % 40));
            break;
        }
        if (!std::isfinite(x)) continue;
        for (double base : {2.0, 3.0, 7.0, 8.0, 10.0, 16.0, 32.0, 36.0, 60.0}) {
            for (int digits : digitCounts) {
                if (base == 60 && std::fabs(x) > 2147483647.0) continue;
                c.opt.workOutputBase = base;
                c.opt.fracDigits = static_cast<int16_t>(digits);
                c.numText.exactPaths.writing = true;
                const std::string exact = d2a(c, x);
                c.numText.exactPaths.writing = false;
                const std::string fast = d2a(c, x);
                ASSERT_EQ(fast, exact)
                    << std::setprecision(17) << x << " in base " << base << " /F:" << digits;
            }
        }
    }
}

// Exponent form in base 10 across the whole range, where the writer scales
// by a table of powers: values next to short decimal texts and to the
// halfway points between them, where the fast path must leave the decision
// to the exact one or take the same.
TEST(NumWritePaths, ExponentFormInBaseTenAgreesWithTheExactPath)
{
    support::Calculator f;
    Calc& c = f.c;
    c.opt.workOutputBase = 10;
    std::mt19937_64 random(28);
    for (int i = 0; i < 3000; ++i) {
        const int exponent = static_cast<int>(random() % 640) - 325;
        const int digits = static_cast<int>(random() % 17) + 1;
        char text[64];
        std::snprintf(text, sizeof text, "%.*fe%d", digits,
                      1 + static_cast<double>(random() >> 11) * 0x1p-53 * 9, exponent);
        double x = std::strtod(text, nullptr);
        // A short text, one next to it, or a halfway point between two.
        const int kind = i % 4;
        if (kind == 1) x = std::nextafter(x, 0.0);
        if (kind == 2) x = std::nextafter(x, kInf);
        if (kind == 3) {
            std::snprintf(text, sizeof text, "%.*f5e%d", digits,
                          1 + static_cast<double>(random() >> 11) * 0x1p-53 * 9, exponent);
            x = std::strtod(text, nullptr);
        }
        if (!std::isfinite(x) || x == 0) continue;
        for (int fracDigits : {0, 1, 2, 5, 11, 12, 13, 16, 17}) {
            c.opt.fracDigits = static_cast<int16_t>(fracDigits);
            c.numText.exactPaths.writing = true;
            const std::string exact = d2a(c, x);
            c.numText.exactPaths.writing = false;
            ASSERT_EQ(d2a(c, x), exact) << std::setprecision(17) << x << " /F:" << fracDigits;
        }
    }
}

}  // namespace
