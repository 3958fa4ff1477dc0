// The number reader: every notation, the characters it takes, its messages
// and traces, and the rounding its digit-by-digit arithmetic gives.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "calc.h"
#include "calc_fixture.h"
#include "notation/numread.h"

namespace {

struct Read {
    double value;
    int count;
};

class NumRead : public CalcTest {
protected:
    Read read(const char* text, double base = 10)
    {
        c.opt.workInputBase = base;
        c.opt.commandFailed = 0;
        out.clear();
        Real v = 12345;  // must be overwritten
        int n = a2d(c, v, text);
        return {toD(v), n};
    }
};

struct Case {
    double base;
    const char* text;
    double value;
    int count;
};

TEST_F(NumRead, ReadsEveryNotationAndStopsAtTheFirstForeignCharacter)
{
    const Case cases[] = {
        {10, "0", 0, 1},
        {10, "12", 12, 2},
        {10, "-12", -12, 3},
        {10, "+12", 12, 3},
        {10, "5.", 5, 2},
        {10, ".5", 0.5, 2},
        {10, "12e", 12, 3},
        {10, "12e*2", 12, 3},
        {10, "1e3", 1000, 3},
        {10, "1E+2", 100, 4},
        {10, "5.5.5", 5.5, 3},
        {10, "12 3", 12, 2},
        {10, "x", 0, 0},
        // Digit letters in bases above 10; 'E' is a digit from base 15 on.
        {16, "FF", 255, 2},
        {16, "ff", 255, 2},
        {16, "1E3", 483, 3},
        {16, "1<<4", 1, 1},
        {15, "1E", 29, 2},
        {14, "1E", 1, 2},
        {36, "Zz", 1295, 2},
        {36, "1:", 1, 1},
        // The exponent digits are in the base too.
        {8, "1e10", 16777216, 4},
        {2, "101.1", 5.5, 5},
        {2, "1e-11", 0.125, 5},
        {2, "102", 2, 2},
        // A fractional base admits the digits below it.
        {16.5, "G", 16, 1},
        {16.5, "10", 16.5, 2},
        {16.5, "H", 0, 0},
        // Prefixes override the base for one number; a sign follows them.
        {10, "#FF", 255, 3},
        {10, "#-FF", -255, 4},
        {10, "#+ff", 255, 4},
        {10, "`17", 15, 3},
        {10, "`-8", -0.0, 2},
        {2, "#F", 15, 2},
        {10, "0b2+101", 5, 7},
        {10, "0B16FF", 255, 6},
        {10, "0b36-z", -35, 6},
        {10, "0b8+1e10", 16777216, 8},
        {10, "0b3+2.1", 2 + 1.0 / 3, 7},
        // "0B" is a prefix even where B is a digit of the base.
        {16, "0b2+11", 3, 6},
        // Sexagesimal: three decimal fields, the fraction stays in seconds,
        // the exponent is decimal.
        {10, ":1:30:0", 1.5, 7},
        {10, ":-1:30:0", -1.5, 8},
        {10, "0b60+1:30:0", 1.5, 11},
        {10, "0b60-0:15:0", -0.25, 11},
        {10, ":1:0:0e1", 10, 8},
        {10, ":0:90:0", 1.5, 7},
        {10, ":::", 0, 3},
        {10, ":1:2:3:4", 1 + 2.0 / 60 + 3.0 / 3600, 6},
        {10, ":0:0:36.9", 0x1.4fdf3b645a1cbp-7, 9},
        {16, ":1:30:0", 1.5, 7},
        {60, "1:30:0", 1.5, 6},
        {60, "-0:0:1800", -0.5, 9},
    };
    for (const Case& k : cases) {
        Read r = read(k.text, k.base);
        SCOPED_TRACE(std::string("\"") + k.text + "\" in base " + std::to_string(k.base));
        EXPECT_EQ(r.value, k.value);
        EXPECT_EQ(std::signbit(r.value), std::signbit(k.value));
        EXPECT_EQ(r.count, k.count);
        EXPECT_EQ(out, "");
        EXPECT_EQ(c.opt.commandFailed, 0);
        EXPECT_EQ(toD(c.opt.workInputBase), k.base);
    }
}

// Digits are accumulated one at a time and the exponent is applied with the
// power function afterwards, so some texts do not give the double nearest
// to their decimal value.
TEST_F(NumRead, KeepsTheRoundingOfDigitByDigitArithmetic)
{
    const Case cases[] = {
        {10, "0.7", 0x1.6666666666667p-1, 3},    // 7 * (1/10), not 0.7
        {10, "0.123", 0x1.f7ced916872b1p-4, 5},  // one above the nearest
        {10, "3e-1", 0x1.3333333333334p-2, 4},   // 10^-1 * 3, not 0.3
        {10, "4.9e-324", 0, 8},                  // 10^-324 is already 0
        {10, ":1:30:15.5", 0x1.811a2b3c4d5e7p+0, 10},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.text);
        Read r = read(k.text, k.base);
        EXPECT_EQ(r.value, k.value);
        EXPECT_EQ(r.count, k.count);
    }
}

TEST_F(NumRead, DigitTestHonoursCaseAndBaseAndNothingBetweenNineAndA)
{
    struct DigitCase {
        char ch;
        double base;
        int isDigit;
        int value;
    };
    const DigitCase cases[] = {
        {'0', 2, 1, 0},   {'1', 2, 1, 1},   {'2', 2, 0, 0},  {'9', 10, 1, 9},  {'9', 9, 0, 0},
        {'9', 9.5, 1, 9}, {'a', 11, 1, 10}, {'A', 10, 0, 0}, {'z', 36, 1, 35}, {'Z', 36, 1, 35},
        {'Z', 35, 0, 0},  {'z', 60, 1, 35}, {':', 60, 0, 0}, {';', 60, 0, 0},  {'<', 60, 0, 0},
        {'=', 60, 0, 0},  {'>', 60, 0, 0},  {'?', 60, 0, 0}, {'@', 60, 0, 0},  {'[', 60, 0, 0},
        {'`', 60, 0, 0},  {'{', 60, 0, 0},  {'/', 60, 0, 0}, {'.', 60, 0, 0},  {'\0', 60, 0, 0},
    };
    for (const DigitCase& k : cases) {
        SCOPED_TRACE(std::string("'") + k.ch + "' in base " + std::to_string(k.base));
        int16_t d = -1;
        EXPECT_EQ(adigit(c, static_cast<unsigned char>(k.ch), k.base, d), k.isDigit);
        if (k.isDigit) {
            EXPECT_EQ(d, k.value);
        }
    }
}

TEST_F(NumRead, ReportsBadPrefixesAndSexagesimalSyntax)
{
    struct ErrorCase {
        double base;
        const char* text;
        const char* message;
        double value;
        int count;
    };
    const ErrorCase cases[] = {
        // After a rejected prefix nothing of the number is used.
        {10, "0B2101", "?Base Prefix (2101) must be [2..36] or 60.\n", 0, 6},
        {10, "0b", "?Base Prefix (0) must be [2..36] or 60.\n", 0, 2},
        {10, "0b+1", "?Base Prefix (0) must be [2..36] or 60.\n", 0, 2},
        {10, "0b1+1", "?Base Prefix (1) must be [2..36] or 60.\n", 0, 3},
        {10, "0b37+1", "?Base Prefix (37) must be [2..36] or 60.\n", 0, 4},
        {10, "0b59+1", "?Base Prefix (59) must be [2..36] or 60.\n", 0, 4},
        {16, "0B", "?Base Prefix (0) must be [2..36] or 60.\n", 0, 2},
        {10, "0b99999999999999999999", "?Base Prefix (1e+20) must be [2..36] or 60.\n", 0, 22},
        // A missing colon is reported once; the next field is read in place.
        {10, ":1:30", "?Illegal sexagesimal syntax.\n", 1.5, 5},
        {10, ":1", "?Illegal sexagesimal syntax.\n", 1, 2},
        {10, "0b60+5", "?Illegal sexagesimal syntax.\n", 5, 6},
        {60, "5", "?Illegal sexagesimal syntax.\n", 5, 1},
        {60, "5.5", "?Illegal sexagesimal syntax.\n", 5 + 0.5 / 3600, 3},
    };
    for (const ErrorCase& k : cases) {
        SCOPED_TRACE(k.text);
        Read r = read(k.text, k.base);
        EXPECT_EQ(out, k.message);
        EXPECT_EQ(c.opt.commandFailed, 1);
        EXPECT_EQ(r.value, k.value);
        EXPECT_EQ(r.count, k.count);
        EXPECT_LE(static_cast<size_t>(r.count), std::strlen(k.text));
    }
}

// Trace texts below write the NUL that a digit test prints as "\\0".
std::string withNul(std::string text)
{
    for (size_t i = text.find("\\0"); i != std::string::npos; i = text.find("\\0"))
        text.replace(i, 2, 1, '\0');
    return text;
}

TEST_F(NumRead, TracesEveryDigitTestAtLevelEight)
{
    struct TraceCase {
        double base;
        const char* text;
        const char* trace;
    };
    const TraceCase cases[] = {
        {10, "12+", "a2d(adigit(1=1),adigit(2=2),adigit(+=No in base=10)12)"},
        {10, "12", "a2d(adigit(1=1),adigit(2=2),adigit(\\0=No in base=10)12)"},
        {16.5, "g.", "a2d(adigit(g=16),adigit(.=No in base=16.5)adigit(\\0=No in base=16.5)16)"},
        {10, "#f", "a2d(adigit(f=15),adigit(\\0=No in base=16)15)"},
        {10, "0b2+1e1",
         "a2d(adigit(2=2),adigit(+=No in base=10)adigit(1=1),adigit(e=No in base=2)"
         "adigit(1=1),adigit(\\0=No in base=2)2)"},
        {10, ":1::",
         "a2d(adigit(1=1),adigit(:=No in base=10)adigit(:=No in base=10)"
         "adigit(\\0=No in base=10)1)"},
        {10, "0b1", "a2d(adigit(1=1),adigit(\\0=No in base=10)?Base Prefix (1) must be [2..36] or 60.\n0)"},
    };
    c.opt.traceFlags[8] = 1;
    for (const TraceCase& k : cases) {
        SCOPED_TRACE(k.text);
        read(k.text, k.base);
        EXPECT_EQ(out, withNul(k.trace));
    }
}

}  // namespace
