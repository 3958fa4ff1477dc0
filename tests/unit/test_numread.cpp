// The number reader: every notation, the characters it takes, its messages
// and traces, and the correctly rounded value.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

#include "calc.h"
#include "notation/numread.h"
#include "notation/state.h"
#include "platform/ascii.h"
#include "platform/mathlib.h"
#include "platform/real.h"
#include "report/messages.h"
#include "support.h"

namespace {

struct Read {
    double value;
    int count;
};

class NumRead : public CalcTest {
protected:
    // Every text is read twice: by the reader as it is, and with its exact
    // path forced. Both must agree on the value, the count, the output and
    // the failure, so each table below checks the fast paths against the
    // exact one as well as against its expected values.
    Read read(const char* text, double base = 10)
    {
        const Read exact = readOnce(text, base, true);
        const std::string exactOut = out;
        const Failure exactFailed = statementFailure(c);
        const Read r = readOnce(text, base, false);
        EXPECT_EQ(std::bit_cast<uint64_t>(exact.value), std::bit_cast<uint64_t>(r.value))
            << "the exact path reads \"" << text << "\" as " << exact.value << ", the fast one as "
            << r.value;
        EXPECT_EQ(exact.count, r.count) << text;
        EXPECT_EQ(exactOut, out) << text;
        EXPECT_EQ(exactFailed, statementFailure(c)) << text;
        return r;
    }

private:
    Read readOnce(const char* text, double base, bool exact)
    {
        c.opt.workInputBase = base;
        startStatement(c);
        out.clear();
        Real v = 12345;  // must be overwritten
        c.numText.exactPaths.reading = exact;
        int n = a2d(c, v, text);
        c.numText.exactPaths.reading = false;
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
        // Plain decimals around what 64 bits and 53 bits hold.
        {10, "1234567890123456789", 1234567890123456789.0, 19},
        {10, "12345678901234567890", 12345678901234567890.0, 20},
        {10, "9007199254740993", 9007199254740992.0, 16},
        {10, "0.1234567890123456789", 0.1234567890123456789, 21},
        {10, "123456789.0123456789x", 123456789.0123456789, 20},
        {10, "12A", 12, 2},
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
        EXPECT_FALSE(statementFailed(c));
        EXPECT_EQ(toD(c.opt.workInputBase), k.base);
    }
}

// The value is the exact value of the digits in their base, rounded once to
// the nearest double, ties to even, with subnormals.
TEST_F(NumRead, GivesTheDoubleNearestToTheExactValue)
{
    const Case cases[] = {
        {10, "0.75", 0.75, 4},
        {10, "0.3", 0x1.3333333333333p-2, 3},
        {10, "3e-1", 0x1.3333333333333p-2, 4},
        {10, "0.7", 0x1.6666666666666p-1, 3},
        {10, "0.123", 0x1.f7ced916872b0p-4, 5},
        {10, "2.718281828459045235360287", 0x1.5bf0a8b145769p+1, 26},
        {10, "1e23", 0x1.52d02c7e14af6p+76, 4},
        {10, "6.02214076e23", 6.02214076e23, 13},
        {10, "1234567890.123456789", 1234567890.123456789, 20},
        // Exactly half-way between two doubles: the even one.
        {10, "9007199254740993", 9007199254740992.0, 16},
        {10, "9007199254740995", 9007199254740996.0, 16},
        {10, "9007199254740993.0000000000000000000000001", 9007199254740994.0, 42},
        // 19 digits just below and just above the half-way point between
        // two doubles, far out in the exponent range.
        {10, "1.000000000000000126e300", 0x1.7e43c8800759cp+996, 24},
        {10, "1.000000000000000127e300", 0x1.7e43c8800759dp+996, 24},
        {10, "2.500000000000000145e-300", 0x1.ac9a7b3b7302fp-996, 25},
        {10, "2.500000000000000146e-300", 0x1.ac9a7b3b73030p-996, 25},
        {10, "1.234567890123481868e-310", 0x0.016b9f4d3cd48p-1022, 25},
        {10, "1.234567890123481869e-310", 0x0.016b9f4d3cd49p-1022, 25},
        {10, "8.988465674311580536e307", 0x1.0000000000000p+1023, 24},
        {10, "8.988465674311580537e307", 0x1.0000000000001p+1023, 24},
        // More digits than 64 bits hold.
        {10, "18446744073709551617", 18446744073709551616.0, 20},
        {10,
         "3.14159265358979323846264338327950288419716939937510582097494459230781640628"
         "62089986280348253421170679821480865132823066470938446095505822317253594081284",
         0x1.921fb54442d18p+1, 153},
        // The subnormals and the ends of the range.
        {10, "5e-324", 0x1p-1074, 6},
        {10, "4.9406564584124654e-324", 0x1p-1074, 23},
        {10, "2.4703282292062328e-324", 0x1p-1074, 23},  // just above half of it
        {10, "2.4703282292062327e-324", 0, 23},          // just below
        {10, "2.2250738585072011e-308", 0x0.fffffffffffffp-1022, 23},
        {10, "2.2250738585072014e-308", 0x1p-1022, 23},
        {10, "1.7976931348623157e308", 0x1.fffffffffffffp+1023, 22},
        {10, "1.7976931348623158e308", 0x1.fffffffffffffp+1023, 22},
        {10, "-1e-400", -0.0, 7},
        {10, "1e-999999999", 0, 12},
        {10, "0e999999999", 0, 11},
        {10, "0.000000000000000000000000000000000000000000000000001e51", 1, 56},
        // Other bases, prefixes and the sexagesimal fields.
        {10, "#FFFFFFFFFFFFF.8", 4503599627370495.5, 16},
        {10, "#FFFFFFFFFFFFFFFFF", 0x1p+68, 18},
        {10, "`7.7e7", 16515072, 6},
        {3, "0.1", 0x1.5555555555555p-2, 3},
        {7, "6.543e-20", 0x1.6101eddaeb3b0p-37, 9},
        {36, "ZZZZZZZZZZZZZZ", 0x1.4ce6b167f3100p+72, 14},
        {16.5, "G.8", 0x1.07c1f07c1f07cp+4, 3},
        {2, "1e-10000110010", 0x1p-1074, 14},
        {10, ":1:30:15.5", 0x1.811a2b3c4d5e7p+0, 10},
        {10, ":0:0:0.1", 0x1.d208a5a912e32p-16, 8},
        {10, ":0:0:1e-2", 0x1.74d3b7ba75828p-19, 9},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string("\"") + k.text + "\" in base " + std::to_string(k.base));
        Read r = read(k.text, k.base);
        EXPECT_EQ(r.value, k.value);
        EXPECT_EQ(std::signbit(r.value), std::signbit(k.value));
        EXPECT_EQ(r.count, k.count);
        EXPECT_EQ(out, "");
    }
}

// In a fractional base the exponent's digits can make a fraction: the value
// is still the exact one rounded once. The expected doubles come from the
// exact rational value of the digits and a 200-digit power, rounded once.
TEST_F(NumRead, RoundsAFractionalPowerOfAFractionalBaseOnce)
{
    const Case cases[] = {
        {7.25, "1e10", 0x1.a5c8d3f45bafdp+20, 4},  // 7.25^7.25
        {2.5, "1.1e-101", 0x1.de31516152f52p-10, 8},
        {13.5, "2.A7e-1B", 0x1.6507903333c6dp-91, 8},
        {2.25, "1e20", 0x1.338c000000000p+5, 4},  // 2.25^4.5 = 1.5^9, exactly a double
        {7.25, "6.5e-66", 0x1.351675ad31514p-139, 7},
        {7.25, "1e656", 0x1.0f9f149df26fep+1022, 5},
        // Subnormal results, and one below half the smallest.
        {7.25, "1e-657", 0x0.214793029f1e0p-1022, 6},
        {7.25, "1e-661", 0x0.02cc22c3bee2ap-1022, 6},
        {7.25, "1e-663", 0x0.000d9fdcc2cb6p-1022, 6},
        {7.25, "1e-6555", 0, 7},
        {7.25, "-1e10", -0x1.a5c8d3f45bafdp+20, 5},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string("\"") + k.text + "\" in base " + std::to_string(k.base));
        Read r = read(k.text, k.base);
        EXPECT_EQ(r.value, k.value);
        EXPECT_EQ(r.count, k.count);
        EXPECT_EQ(out, "");
        EXPECT_FALSE(statementFailed(c));
    }
}

// Every double written with 17 significant digits reads back as itself:
// random bit patterns over the whole range, subnormals among them.
TEST_F(NumRead, ReadsBackEveryDoubleWrittenWithSeventeenDigits)
{
    std::mt19937_64 random(20261223);
    int tested = 0;
    for (int i = 0; i < 6000; ++i) {
        uint64_t bits = random();
        if (i % 4 == 1) bits &= (uint64_t{1} << 52) - 1;  // subnormal
        if (i % 4 == 2)
            bits = (bits & 0x800fffffffffffffULL) |
                   (static_cast<uint64_t>(1075 + i % 40) << 52);  // whole numbers near 2^53
        const double d = std::bit_cast<double>(bits);
        if (!std::isfinite(d)) continue;
        char text[40];
        std::snprintf(text, sizeof text, "%.17g", std::fabs(d));
        Read r = read(text);
        if (std::signbit(d)) r.value = -r.value;
        ASSERT_EQ(std::bit_cast<uint64_t>(r.value), bits) << text;
        ASSERT_EQ(r.count, static_cast<int>(std::strlen(text))) << text;
        ++tested;
    }
    EXPECT_GT(tested, 5000);
}

// The C library's conversion is correctly rounded too: random decimal texts
// of 1 to 40 digits with exponents across the range read as it reads them,
// and so do long hexadecimal fractions.
TEST_F(NumRead, AgreesWithTheLibraryConversionOnRandomTexts)
{
    std::mt19937_64 random(7);
    for (int i = 0; i < 3000; ++i) {
        std::string text;
        const int digits = 1 + static_cast<int>(random() % 40);
        const int point = static_cast<int>(random() % (digits + 1));
        for (int j = 0; j < digits; ++j) {
            if (j == point) text += '.';
            text += static_cast<char>('0' + random() % 10);
        }
        const long range[] = {10, 30, 340};
        const long span = range[i % 3];
        char exponent[24];
        std::snprintf(exponent, sizeof exponent, "e%ld", static_cast<long>(random() % (2 * span + 1)) - span);
        text += exponent;
        const double expected = std::strtod(text.c_str(), nullptr);
        if (!std::isfinite(expected)) continue;
        Read r = read(text.c_str());
        ASSERT_EQ(r.value, expected) << text;
    }
    for (int i = 0; i < 500; ++i) {
        std::string text = "#";
        const int digits = 1 + static_cast<int>(random() % 30);
        for (int j = 0; j < digits; ++j) {
            if (j == 1) text += '.';
            text += "0123456789ABCDEF"[random() % 16];
        }
        const double expected = std::strtod(("0x" + text.substr(1) + "p0").c_str(), nullptr);
        Read r = read(text.c_str());
        ASSERT_EQ(r.value, expected) << text;
    }
}

// A value beyond the largest double is an overflow of the floating-point
// error reports, with the substitute and the value's logarithm.
TEST_F(NumRead, ReportsAValueBeyondTheLargestDoubleAsAnOverflow)
{
    struct OverflowCase {
        double base;
        const char* text;
        const char* message;
        double value;
    };
    const OverflowCase cases[] = {
        {10, "1e999999999", "?OVERFLOW error exp(2.30259e+09)=1.79769e+308  from  (no operation)\n",
         kMaxDouble},
        {10, "-1e400", "?OVERFLOW error exp(921.034)=1.79769e+308  from  (no operation)\n", -kMaxDouble},
        {10, "1.7976931348623159e308", "?OVERFLOW error exp(709.783)=1.79769e+308  from  (no operation)\n",
         kMaxDouble},
        // 2^1024 - 2^970, half-way to the next power: rounds to even, beyond.
        {10,
         "179769313486231580793728971405303415079934132710037826936173778980444968292764750946649017977587207"
         "0"
         "963302864166928879109465555478519404026306574886715058206819089020007083836762738548458177115317644"
         "7"
         "573027006985557136695962284291481986083493647529271907416844436551070434271155969950809304288017790"
         "4"
         "174497792",
         "?OVERFLOW error exp(709.783)=1.79769e+308  from  (no operation)\n", kMaxDouble},
        {2, "1e10000000000", "?OVERFLOW error exp(709.783)=1.79769e+308  from  (no operation)\n", kMaxDouble},
        {10, ":1:0:0e309", "?OVERFLOW error exp(711.499)=1.79769e+308  from  (no operation)\n", kMaxDouble},
        // Every kind of base: whole ones with and without an exponent
        // letter, and fractional ones with a whole or a fractional exponent.
        {16,
         "1000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
         "000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
         "000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
         "0000000000000000000000000000000000000000000000000000000000000000",
         "?OVERFLOW error exp(975.951)=1.79769e+308  from  (no operation)\n", kMaxDouble},
        {36,
         "-ZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZ"
         "ZZZZZZZZZZZZ"
         "ZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZ"
         "ZZZZZ",
         "?OVERFLOW error exp(766.873)=1.79769e+308  from  (no operation)\n", -kMaxDouble},
        {3, "1e2111112", "?OVERFLOW error exp(2002.77)=1.79769e+308  from  (no operation)\n", kMaxDouble},
        {16.5,
         "1000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
         "000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
         "000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000",
         "?OVERFLOW error exp(807.368)=1.79769e+308  from  (no operation)\n", kMaxDouble},
        // An exponent beyond 10^15 (here 2.5^81) is saturated there, as a whole one is.
        {2.5, "1e1000000000000000000000000000000000000000000000000000000000000000000000000000000000",
         "?OVERFLOW error exp(9.16291e+14)=1.79769e+308  from  (no operation)\n", kMaxDouble},
        {7.25, "3562.007142735e656", "?OVERFLOW error exp(715.736)=1.79769e+308  from  (no operation)\n",
         kMaxDouble},
        {7.25, "-1e657", "?OVERFLOW error exp(710.437)=1.79769e+308  from  (no operation)\n", -kMaxDouble},
    };
    for (const OverflowCase& k : cases) {
        SCOPED_TRACE(k.text);
        Read r = read(k.text, k.base);
        EXPECT_EQ(out, k.message);
        EXPECT_EQ(statementFailure(c), Failure::kReported);
        EXPECT_EQ(r.value, k.value);
        EXPECT_EQ(r.count, static_cast<int>(std::strlen(k.text)));
    }
    // The text just below the half-way point is the largest double.
    std::string below = cases[3].text;
    below.back() = '1';
    Read r = read(below.c_str());
    EXPECT_EQ(out, "");
    EXPECT_EQ(r.value, 0x1.fffffffffffffp+1023);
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
        EXPECT_EQ(statementFailure(c), Failure::kMalformed);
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
    setTraceFlag(c, 8, true);
    for (const TraceCase& k : cases) {
        SCOPED_TRACE(k.text);
        read(k.text, k.base);
        EXPECT_EQ(out, withNul(k.trace));
    }
}

}  // namespace
