// The software number type must give exactly the IEEE double results: the
// hardware's + - * / and square root are correctly rounded, so they are the
// oracle, subnormals and overflow included.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include "operand_pairs.h"
#include "platform/real.h"

// The helpers serve the tests of the software arithmetic, which qiro87 does
// not have.
namespace {

[[maybe_unused]] uint64_t bitsOf(double d)
{
    uint64_t b;
    std::memcpy(&b, &d, sizeof b);
    return b;
}

[[maybe_unused]] std::vector<double> sampleDoubles()
{
    std::vector<double> v = {0.0,
                             -0.0,
                             1.0,
                             -1.0,
                             0.1,
                             1e308,
                             -1e308,
                             1.7976931348623157e308,
                             5e-324,
                             -5e-324,
                             2.2250738585072014e-308,
                             2.225073858507201e-308,
                             1e-310,
                             3.0,
                             1.0 / 3,
                             std::numeric_limits<double>::infinity(),
                             -std::numeric_limits<double>::infinity()};
    std::mt19937_64 rng(12345);
    for (int i = 0; i < 4000; ++i) {
        uint64_t b = rng();
        double d;
        std::memcpy(&d, &b, sizeof d);
        if (!std::isnan(d)) v.push_back(d);
    }
    std::uniform_real_distribution<double> near(-1000, 1000);
    for (int i = 0; i < 2000; ++i) v.push_back(near(rng));
    // Whole numbers, where the software arithmetic takes a shorter road, up
    // to and beyond the 2^53 at which doubles stop holding every integer.
    for (double w : {4503599627370495.0, 4503599627370496.0, 9007199254740991.0, 9007199254740992.0,
                     9007199254740993.0, 18014398509481984.0, 2147483647.0, 4294967296.0, 10.0, 1e22})
        for (double sign : {1.0, -1.0}) v.push_back(sign * w);
    for (int bitsWide : {4, 12, 26, 27, 40, 51, 52, 53, 60}) {
        std::uniform_int_distribution<int64_t> whole(-(int64_t{1} << bitsWide), int64_t{1} << bitsWide);
        for (int i = 0; i < 300; ++i) v.push_back(static_cast<double>(whole(rng)));
    }
    for (int i = 0; i < 300; ++i) v.push_back(static_cast<double>(rng() % 1000) + 0.5);
    return v;
}

}  // namespace

#if QIRO_SOFT
// The software arithmetic against the hardware's and against MPFR alone
// (the road the integer unit's short cuts leave). In qiro87 Real is the
// hardware double itself, which would be compared with itself.
TEST(Real, ArithmeticMatchesIeeeDoubles)
{
    const std::vector<double> v = sampleDoubles();
    std::mt19937 pick(7);
    for (size_t i = 0; i < v.size(); ++i) {
        double a = v[i], b = v[pick() % v.size()];
        SCOPED_TRACE(testing::Message() << a << " and " << b);
        Real x = a, y = b;
        if (!std::isnan(a + b)) {
            EXPECT_EQ(bitsOf(toD(x + y)), bitsOf(a + b));
            EXPECT_EQ(bitsOf(toD(x + y)), bitsOf(softfp::viaMpfr('+', a, b)));
        }
        if (!std::isnan(a - b)) {
            EXPECT_EQ(bitsOf(toD(x - y)), bitsOf(a - b));
            EXPECT_EQ(bitsOf(toD(x - y)), bitsOf(softfp::viaMpfr('-', a, b)));
        }
        if (!std::isnan(a * b)) {
            EXPECT_EQ(bitsOf(toD(x * y)), bitsOf(a * b));
            EXPECT_EQ(bitsOf(toD(x * y)), bitsOf(softfp::viaMpfr('*', a, b)));
        }
        if (!std::isnan(a / b)) {
            EXPECT_EQ(bitsOf(toD(x / y)), bitsOf(a / b));
            EXPECT_EQ(bitsOf(toD(x / y)), bitsOf(softfp::viaMpfr('/', a, b)));
        }
        if (a >= 0) {
            EXPECT_EQ(bitsOf(toD(rsqrt(x))), bitsOf(std::sqrt(a)));
        }
        EXPECT_EQ(bitsOf(toD(rtrunc(x))), bitsOf(std::trunc(a)));
    }
}

TEST(Real, ConversionsToTheSoftwareFormAreExact)
{
    // The bit moves agree with MPFR's own conversions: its record is as they
    // assume.
    EXPECT_TRUE(softfp::directConversions());
    for (double d : sampleDoubles()) EXPECT_TRUE(softfp::conversionsExact(d)) << d;
    EXPECT_TRUE(softfp::conversionsExact(std::nan("")));
}
#endif

TEST(Real, LongConversionTruncatesWithinTheLimitOnly)
{
    struct Case {
        double in;
        int32_t out;
    };
    const Case cases[] = {{2.9, 2},
                          {-2.9, -2},
                          {2147483647.0, 2147483647},
                          {-2147483647.0, -2147483647},
                          {-2147483648.0, 0},
                          {2147483648.0, 0},
                          {3e9, 0},
                          {std::nan(""), 0},
                          {-0.5, 0}};
    for (const Case& k : cases) EXPECT_EQ(toLong(k.in), k.out) << k.in;
}

#if QIRO_SOFT
// The integer unit's + - * / against the hardware and against MPFR alone,
// bit for bit, on a few million pairs from a fixed seed; bench/arith_check
// runs many more.
TEST(Real, IntegerUnitArithmeticMatchesTheHardware)
{
    OperandPairs pairs(20261223);
    long failures = 0;
    for (long i = 0; i < 5000000 && failures < 10; ++i) {
        double a, b;
        pairs.next(a, b);
        const Real x = a, y = b;
        const double got[4] = {toD(x + y), toD(x - y), toD(x * y), toD(x / y)};
        const double want[4] = {a + b, a - b, a * b, a / b};
        for (int k = 0; k < 4; ++k) {
            const double exact = softfp::viaMpfr("+-*/"[k], a, b);
            for (const double reference : {want[k], exact}) {
                if (bitsOf(got[k]) == bitsOf(reference) || (std::isnan(got[k]) && std::isnan(reference)))
                    continue;
                ADD_FAILURE() << std::hexfloat << a << " "
                              << "+-*/"[k] << " " << b << ": " << got[k] << ", not " << reference
                              << (reference == want[k] ? " (hardware)" : " (MPFR)");
                ++failures;
            }
        }
    }
}

// Whole powers up to the 64th are formed exactly and rounded once: the
// result is MPFR's correctly rounded one.
TEST(Real, WholePowersMatchMpfr)
{
    OperandPairs pairs(1223);
    long failures = 0;
    for (long i = 0; i < 300000 && failures < 10; ++i) {
        double a, b;
        pairs.next(a, b);
        const double n = static_cast<double>(static_cast<int>(i % 141) - 70);
        const double got = toD(rpow(a, n)), want = softfp::viaMpfr('^', a, n);
        if (bitsOf(got) == bitsOf(want) || (std::isnan(got) && std::isnan(want))) continue;
        ADD_FAILURE() << std::hexfloat << a << " ^ " << n << ": " << got << ", not " << want;
        ++failures;
    }
}
#endif

#if QIRO_SOFT
// exp, log, sin and cos in fixed point give MPFR's correctly rounded result
// (or leave the argument to MPFR): across their ranges, and where they are
// hardest, next to multiples of pi/2, near 1 and at the ends of the ranges.
TEST(Real, FixedPointFunctionsMatchMpfr)
{
    std::mt19937_64 rng(4242);
    auto anyMantissa = [&](int exponent) {
        uint64_t bits = (static_cast<uint64_t>(exponent + 1023) << 52) | (rng() & ((uint64_t{1} << 52) - 1));
        double d;
        std::memcpy(&d, &bits, sizeof d);
        return (rng() & 1) ? -d : d;
    };
    auto nextTo = [&](double d) {
        uint64_t bits = bitsOf(d) + (rng() % 9) - 4;
        std::memcpy(&d, &bits, sizeof d);
        return d;
    };
    const struct {
        char op;
        Real (*f)(Real);
    } functions[] = {{'E', rexp}, {'L', rlog}, {'S', rsin}, {'C', rcos}};
    long failures = 0;
    for (const auto& fn : functions) {
        for (int i = 0; i < 40000 && failures < 10; ++i) {
            double x;
            switch (i % 4) {
            case 0:  // the whole range of arguments the fixed point takes, and beyond
                x = anyMantissa(static_cast<int>(rng() % 100) - 70);
                break;
            case 1: x = std::uniform_real_distribution<double>(-750, 750)(rng); break;
            case 2:  // next to multiples of pi/2 and of ln 2, next to 1 and to sqrt 2
                x = nextTo(static_cast<double>(static_cast<int64_t>(rng() % 2000000) - 1000000) *
                           (fn.op == 'E' ? 0.6931471805599453 : 1.5707963267948966));
                if (fn.op == 'L') x = nextTo((rng() & 1) ? 1.0 : 1.4142135623730951);
                break;
            default:  // the ends of the ranges: 708, 2^20, 2^-26, 2^-60
                x = nextTo(std::ldexp(1.0, static_cast<int>(rng() % 4) * 20 - 60)) * ((rng() & 1) ? 1 : -1);
                if (rng() & 1) x = nextTo((rng() & 1) ? 708.0 : -708.0);
                break;
            }
            if (fn.op == 'L') x = std::fabs(x);
            const double got = toD(fn.f(x)), want = softfp::viaMpfr(fn.op, x, 0);
            if (bitsOf(got) == bitsOf(want) || (std::isnan(got) && std::isnan(want))) continue;
            ADD_FAILURE() << fn.op << "(" << std::hexfloat << x << "): " << got << ", not " << want;
            ++failures;
        }
    }
}
#endif
