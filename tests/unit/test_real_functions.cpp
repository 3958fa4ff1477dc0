// The elementary functions give the correctly rounded double in both number
// types, so that qiro and qiro87 print the same digits however many are
// asked for. MPFR is the oracle.
#include <gtest/gtest.h>
#include <mpfr.h>

#include <cfloat>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include "platform/real.h"

namespace {

using Exact1 = int (*)(mpfr_ptr, mpfr_srcptr, mpfr_rnd_t);

// The double nearest to the exact value, subnormals included.
double nearest(int ternary, mpfr_ptr r)
{
    mpfr_subnormalize(r, ternary, MPFR_RNDN);
    return mpfr_get_d(r, MPFR_RNDN);
}

struct Oracle {
    mpfr_t a, b, r;
    Oracle()
    {
        mpfr_set_emin(-1073);
        mpfr_set_emax(1024);
        mpfr_inits2(53, a, b, r, static_cast<mpfr_ptr>(nullptr));
    }
    ~Oracle() { mpfr_clears(a, b, r, static_cast<mpfr_ptr>(nullptr)); }
    double of(Exact1 f, double x)
    {
        mpfr_set_d(a, x, MPFR_RNDN);
        return nearest(f(r, a, MPFR_RNDN), r);
    }
    double pow(double x, double y)
    {
        mpfr_set_d(a, x, MPFR_RNDN);
        mpfr_set_d(b, y, MPFR_RNDN);
        return nearest(mpfr_pow(r, a, b, MPFR_RNDN), r);
    }
};

bool sameDouble(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

struct Function {
    const char* name;
    Real (*ours)(Real);
    Exact1 exact;
    double lo, hi;  // where random arguments are drawn
    // Arguments whose extended-precision result, rounded once, is the wrong
    // double: they lie a hair from half-way between two.
    std::vector<double> hard;
};

TEST(RealFunctions, ElementaryFunctionsAreCorrectlyRounded)
{
    const double tiny = std::numeric_limits<double>::denorm_min();
    const Function functions[] = {
        {"exp", rexp, mpfr_exp, -708, 709, {685.24365994909681, 548.88579308124008, 395.40360588841691}},
        {"log", rlog, mpfr_log, 1e-300, 1e300, {416166.17669088498, 501218.42886535247, 511264.14950788207}},
        {"sin", rsin, mpfr_sin, -7, 7, {-2.4569572164154936, -3.9777358339308231, 5.1713388445800064}},
        {"cos", rcos, mpfr_cos, -7, 7, {2.6521419437948808, -6.8467830816112683, -4.3818982152851333}},
        {"tan", rtan, mpfr_tan, -1.5, 1.5, {-0.4638344929984819, 1.2690998611830526, -0.20553760978589208}},
        {"sinh", rsinh, mpfr_sinh, -20, 20, {15.930565904691903, -11.233065778269649, -18.496122184743328}},
        {"cosh", rcosh, mpfr_cosh, -20, 20, {17.067074398555697, 2.7716031716790113, -0.26699370430812408}},
        {"tanh", rtanh, mpfr_tanh, -3, 3, {1.0061932610604973, -2.2860917844949697, -0.37212236533096998}},
        {"asin",
         rasin,
         mpfr_asin,
         -1,
         1,
         {-0.056313187523343577, 0.6523495475937966, -0.0021475534690704734}},
        {"acos", racos, mpfr_acos, -1, 1, {-0.36432748729786524, -0.88591969381506575, 0.54516162063524876}},
        {"atan", ratan, mpfr_atan, -10, 10, {6.1558763542098269, -0.29769355711317758, -7.1403631303601962}},
    };
    Oracle oracle;
    std::mt19937_64 rng(15);
    for (const Function& f : functions) {
        std::vector<double> args = f.hard;
        for (double edge : {0.0, -0.0, tiny, -tiny, 1e-310, 1e-300, 1e-20, 0.5, 1.0, -1.0})
            if (edge >= f.lo && edge <= f.hi) args.push_back(edge);
        std::uniform_real_distribution<double> uniform(f.lo, f.hi);
        // log takes its arguments spread over the exponents.
        std::uniform_real_distribution<double> exponent(std::log(f.lo), std::log(f.hi));
        for (int i = 0; i < 10000; ++i)
            args.push_back(f.ours == rlog ? std::exp(exponent(rng)) : uniform(rng));
        int wrong = 0;
        for (double x : args) {
            const double got = toD(f.ours(x));
            const double want = oracle.of(f.exact, x);
            if (!sameDouble(got, want) && ++wrong <= 3)
                ADD_FAILURE() << f.name << "(" << std::hexfloat << x << ") = " << got << ", exactly " << want;
        }
        EXPECT_EQ(wrong, 0) << f.name;
    }
}

TEST(RealFunctions, FractionalPowersAreCorrectlyRounded)
{
    std::vector<std::pair<double, double>> args = {
        {33.978405689580192, -10.185738420701178},
        {52.551688046352176, -5.2101357264769845},
        {16.442548528311985, 2.2835903297958637},
        {78.276697915590219, -20.207679743903753},
        // Whole exponents beyond the exact computation of whole powers.
        {1.0000001, 5000},
        {0.9999999, -123457},
        // Results at the edges of the range.
        {2, 1023.5},
        {2, -1073.5},
        {10, 308.25},
        {10, -323.5},
    };
    std::mt19937_64 rng(87);
    std::uniform_real_distribution<double> base(-3, 3), exponent(-40, 40);
    for (int i = 0; i < 20000; ++i) args.push_back({std::pow(10.0, base(rng)), exponent(rng)});
    Oracle oracle;
    int wrong = 0;
    for (auto [x, y] : args) {
        const double got = toD(rpow(x, y));
        const double want = oracle.pow(x, y);
        if (!sameDouble(got, want) && ++wrong <= 3)
            ADD_FAILURE() << std::hexfloat << x << "^" << y << " = " << got << ", exactly " << want;
    }
    EXPECT_EQ(wrong, 0);
}

#if !QIRO_SOFT
// The rounding test of qiro87: an extended result within 16 of its own last
// places of the half-way point between two doubles is doubted, one farther
// away is not, also where the half-way point lies just below a power of two.
TEST(RealFunctions, ExtendedResultsNearHalfWayAreDoubted)
{
    const long double extendedUlp = std::ldexp(1.0L, 1 - LDBL_MANT_DIG);  // at 1
    const struct {
        long double halfway;  // between two doubles
        long double ulp;      // of an extended value right there
    } points[] = {
        {1.5L + std::ldexp(1.0L, -53), extendedUlp},
        {std::ldexp(1.0L, 700) + std::ldexp(1.0L, 700 - 53), std::ldexp(extendedUlp, 700)},
        // Just below 2^-10, where the doubles are twice as dense.
        {std::ldexp(1.0L, -10) - std::ldexp(1.0L, -10 - 54), std::ldexp(extendedUlp, -11)},
        {-(3.0L - std::ldexp(1.0L, -52)), std::ldexp(extendedUlp, 1)},
    };
    for (const auto& p : points) {
        for (int j = -40; j <= 40; ++j) {
            SCOPED_TRACE(testing::Message() << std::hexfloat << p.halfway << " " << j);
            EXPECT_EQ(hwfp::mayRoundWrong(p.halfway + j * p.ulp), std::abs(j) <= 16);
        }
    }
    for (long double sure : {1.0L, 1.5L, -0.1L, std::ldexp(1.0L, 1023), 0.0L, HUGE_VALL})
        EXPECT_FALSE(hwfp::mayRoundWrong(sure)) << static_cast<double>(sure);
    // Results below the normal range keep fewer bits; they are all doubted.
    EXPECT_TRUE(hwfp::mayRoundWrong(std::ldexp(1.0L, -1030)));
}
#endif

}  // namespace
