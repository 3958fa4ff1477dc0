// Whole-number operations at every magnitude: the remainder, GCD and LCM
// against GMP's exact integers, and the operators' handling of values that
// are not finite.
#include <gmp.h>
#include <gtest/gtest.h>
#include <mpfr.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>

#include "calc.h"
#include "eval/function_table.h"
#include "eval/operators.h"
#include "eval/scanner.h"
#include "platform/real.h"
#include "report/messages.h"
#include "support.h"

namespace {

class Wholes : public CalcTest {
protected:
    double apply(double a, int16_t code, double b)
    {
        startStatement(c);
        out.clear();
        return toD(operate(c, a, code, b));
    }
};

// The whole number nearest zero from x, exactly.
struct Whole {
    mpz_t z;
    explicit Whole(double x)
    {
        mpz_init(z);
        mpz_set_d(z, std::trunc(x));
    }
    ~Whole() { mpz_clear(z); }
    Whole(const Whole&) = delete;
    Whole& operator=(const Whole&) = delete;
};

// An exact integer rounded once to the nearest double.
double nearest(const mpz_t z)
{
    mpfr_t f;
    mpfr_init2(f, 53);
    mpfr_set_z(f, z, MPFR_RNDN);
    const double d = mpfr_get_d(f, MPFR_RNDN);
    mpfr_clear(f);
    return d;
}

// Doubles of every magnitude up to the top of the range, some with
// fractions, some of them negative.
double randomOperand(std::mt19937_64& random)
{
    // A third below 2^70, where the remainders are most varied.
    const int exponent = static_cast<int>(random() % 1084) - 60;
    const double mantissa = 1 + static_cast<double>(random() >> 12) / 4503599627370496.0;
    const double x = std::ldexp(mantissa, exponent % 3 == 0 ? exponent % 70 : exponent);
    return (random() & 1) ? -x : x;
}

TEST_F(Wholes, RemainderOfTheWholePartsIsExactAtEveryMagnitude)
{
    std::mt19937_64 random(2027);
    for (int i = 0; i < 4000; ++i) {
        const double a = randomOperand(random);
        double b = randomOperand(random);
        if (i % 4 == 0) b = static_cast<double>(random() % 1000 + 1);
        if (std::fabs(b) < 1) continue;
        Whole wa(a), wb(b), r(0.0);
        mpz_tdiv_r(r.z, wa.z, wb.z);  // the sign of the dividend
        const double expected = nearest(r.z);
        const double got = apply(a, '%', b);
        ASSERT_EQ(out, "") << a << " % " << b;
        ASSERT_EQ(std::bit_cast<uint64_t>(got), std::bit_cast<uint64_t>(expected + 0.0)) << a << " % " << b;
    }
}

TEST_F(Wholes, GcdAndLcmAreExactUpToTwoToTheSixtyThird)
{
    const int16_t gcd = functionCode("GCD");
    const int16_t lcm = functionCode("LCM");
    std::mt19937_64 random(63);
    for (int i = 0; i < 4000; ++i) {
        // Products of a common factor and two cofactors, so that the
        // greatest common divisor is rarely 1.
        const double common = static_cast<double>(random() >> (63 - random() % 30));
        const double a = std::trunc(
            std::ldexp(common * static_cast<double>(random() % 100000), static_cast<int>(random() % 20)));
        double b = std::trunc(common * static_cast<double>(random() % 70000));
        if (i % 10 == 0) b = 0;
        if (!(std::fabs(a) <= 0x1p63 && std::fabs(b) <= 0x1p63)) continue;
        Whole wa(a), wb(b), g(0.0), l(0.0);
        mpz_gcd(g.z, wa.z, wb.z);
        mpz_lcm(l.z, wa.z, wb.z);
        ASSERT_EQ(apply(a, gcd, -b), nearest(g.z)) << "GCD(" << a << "," << -b << ")";
        ASSERT_EQ(apply(-a, lcm, b), nearest(l.z)) << "LCM(" << -a << "," << b << ")";
        ASSERT_EQ(out, "");
    }
    // The ends: 2^63 is taken, the next double is reported.
    EXPECT_EQ(apply(-0x1p63, gcd, 0x1p62), 0x1p62);
    EXPECT_EQ(apply(0x1p63, lcm, 3), 0x1.8p64);
    EXPECT_EQ(apply(0x1p63 + 2048, gcd, 1), 0);
    EXPECT_EQ(out, "?GCD() argument 9.22337e+18 is outside the integer range -2^63..2^63.\n");
    EXPECT_EQ(statementFailure(c), Failure::kReported);
}

// No operator makes an infinity or a NaN out of finite operands, but a
// function could still hand one on; the whole-number operations report it
// like any other value out of their range, and arithmetic on it never
// shows a NaN.
TEST_F(Wholes, ValuesThatAreNotFiniteAreReportedNotTakenAsZero)
{
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        double a;
        int16_t code;
        double b;
        double result;
        const char* message;
    };
    const Case cases[] = {
        {inf, kAnd, 1, 0, "?inf is outside the integer range -2147483647..2147483647.\n"},
        {1, kShiftLeft, -inf, 0, "?-inf is outside the integer range -2147483647..2147483647.\n"},
        {nan, kNot, nan, 0, "?nan is outside the integer range -2147483647..2147483647.\n"},
        {6, functionCode("GCD"), inf, 0, "?GCD() argument inf is outside the integer range -2^63..2^63.\n"},
        {inf, '-', inf, 0, "?DOMAIN error sub(inf)=0  from  inf-inf\n"},
        {inf, '*', 0, 0, "?DOMAIN error mul(inf)=0  from  inf*0\n"},
        {inf, '%', 3, 0, "?DOMAIN error mod(inf)=0  from  inf%3\n"},
        {7, '%', inf, 7, ""},
        {0x1p1023, '+', 0x1p1023, 0x1.fffffffffffffp+1023,
         "?OVERFLOW error exp(709.783)=1.79769e+308  from  8.98847e+307+8.98847e+307\n"},
        {-0x1p1023, '/', 0.5, -0x1.fffffffffffffp+1023,
         "?OVERFLOW error exp(709.783)=1.79769e+308  from  -8.98847e+307/0.5\n"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::to_string(k.a) + " " + std::to_string(k.code) + " " + std::to_string(k.b));
        const double r = apply(k.a, k.code, k.b);
        EXPECT_EQ(std::bit_cast<uint64_t>(r), std::bit_cast<uint64_t>(k.result));
        EXPECT_EQ(out, k.message);
        EXPECT_EQ(statementFailure(c), *k.message ? Failure::kReported : Failure::kNone);
    }
}

}  // namespace
