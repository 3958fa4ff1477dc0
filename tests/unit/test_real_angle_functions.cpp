// The angle family, the logarithms and PERM and COMB give the correctly
// rounded true value in both number types. The reference is MPFR at 256
// bits through other formulas than the program's (the angle in degrees
// reduced with fmod and multiplied by pi, the reciprocals as 1/f, the
// inverse reciprocals of a rounded 1/x that 256 bits make harmless, the
// inverse hyperbolic functions through logarithms), rounded once to double.
#include <gmp.h>
#include <gtest/gtest.h>
#include <mpfr.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "eval/function_table.h"
#include "eval/operators.h"
#include "notation/state.h"
#include "platform/real.h"
#include "report/messages.h"
#include "support.h"

namespace {

constexpr mpfr_prec_t kBits = 256;

// An MPFR number of the reference's precision.
struct Big {
    mpfr_t v;
    Big() { mpfr_init2(v, kBits); }
    explicit Big(double d) : Big() { mpfr_set_d(v, d, MPFR_RNDN); }
    Big(const Big&) = delete;
    Big& operator=(const Big&) = delete;
    ~Big() { mpfr_clear(v); }
    operator mpfr_ptr() { return v; }  // NOLINT
};

// The reference works in MPFR's widest exponent range; the programs' own
// range is put back afterwards.
struct WideRange {
    mpfr_exp_t lo = mpfr_get_emin(), hi = mpfr_get_emax();
    WideRange()
    {
        mpfr_set_emin(mpfr_get_emin_min());
        mpfr_set_emax(mpfr_get_emax_max());
    }
    ~WideRange()
    {
        mpfr_set_emin(lo);
        mpfr_set_emax(hi);
    }
};

double toDouble(mpfr_ptr v) { return mpfr_get_d(v, MPFR_RNDN); }

void radiansOf(mpfr_ptr r, double degrees)
{
    // Reduced exactly first, so that the product with pi stays small.
    Big d(degrees), turn;
    mpfr_set_ui(turn, 360, MPFR_RNDN);
    mpfr_fmod(d, d, turn, MPFR_RNDN);
    mpfr_const_pi(r, MPFR_RNDN);
    mpfr_mul(r, r, d, MPFR_RNDN);
    mpfr_div_ui(r, r, 180, MPFR_RNDN);
}

void inDegrees(mpfr_ptr r)
{
    Big pi;
    mpfr_const_pi(pi, MPFR_RNDN);
    mpfr_mul_ui(r, r, 180, MPFR_RNDN);
    mpfr_div(r, r, pi, MPFR_RNDN);
}

// log1p(t + t^2 / (1 + sqrt(1 + t^2))) = asinh(t) for t >= 0.
void asinhByLog(mpfr_ptr r, mpfr_ptr t)
{
    Big q;
    mpfr_sqr(q, t, MPFR_RNDN);
    mpfr_add_ui(r, q, 1, MPFR_RNDN);
    mpfr_sqrt(r, r, MPFR_RNDN);
    mpfr_add_ui(r, r, 1, MPFR_RNDN);
    mpfr_div(q, q, r, MPFR_RNDN);
    mpfr_add(q, q, t, MPFR_RNDN);
    mpfr_log1p(r, q, MPFR_RNDN);
}

// log(t + sqrt(t^2 - 1)) = acosh(t) for t >= 1.
void acoshByLog(mpfr_ptr r, mpfr_ptr t)
{
    mpfr_sqr(r, t, MPFR_RNDN);
    mpfr_sub_ui(r, r, 1, MPFR_RNDN);
    mpfr_sqrt(r, r, MPFR_RNDN);
    mpfr_add(r, r, t, MPFR_RNDN);
    mpfr_log(r, r, MPFR_RNDN);
}

// What the calculator must give: a value, or a failure (a reported error).
struct Expected {
    bool fails = false;
    double value = 0;
};

// Half a unit in the last place of a radian argument, below which a result
// is 0; the rule holds for arguments below 2^24 only.
double zeroBelow(double y)
{
    if (!(std::fabs(y) < 16777216.0)) return 0;
    int e;
    std::frexp(y, &e);
    return std::ldexp(1.0, e - 54);
}

// The reference for base function b (0 to 23, in the table's order) of x.
Expected reference(int b, double x, bool degrees)
{
    // Which of the three functions of its group of six: the reciprocal
    // rows (ACOT ASEC ACSC, COT SEC CSC, ...) pair with the third, first
    // and second.
    const int f = b % 6 < 3 ? b % 6 : (b % 6 + 2) % 3;
    const WideRange range;
    Big r, t;
    const bool inverse = b < 12;
    const bool reciprocal = b % 6 > 2;
    if (inverse) {
        const double s = x < 0 ? -1 : 1, m = std::fabs(x);
        if (reciprocal && m == 0) return {true, 0};  // a division by zero
        const double w = reciprocal ? 1 / m : m;     // only for the domain
        Big a(reciprocal ? 1.0 : x);
        if (reciprocal) mpfr_div_d(a, a, x, MPFR_RNDN);  // 1/x
        switch (b % 6 + (b >= 6 ? 6 : 0)) {
        case 0:
        case 1:
        case 2:
        case 3:
        case 4:
        case 5:
            if (f != 2 && (reciprocal ? m < 1 : m > 1)) return {true, 0};
            if (f == 0) mpfr_acos(r, a, MPFR_RNDN);
            if (f == 1) mpfr_asin(r, a, MPFR_RNDN);
            if (f == 2) mpfr_atan(r, a, MPFR_RNDN);
            break;
        default: {
            mpfr_abs(a, a, MPFR_RNDN);
            const int k = f;
            if (k == 0 && w < 1) return {true, 0};
            if (k == 2 && w >= 1) return {true, 0};
            if (k == 0) acoshByLog(r, a);
            if (k == 1) asinhByLog(r, a);
            if (k == 2) mpfr_atanh(r, a, MPFR_RNDN);
            mpfr_mul_d(r, r, s, MPFR_RNDN);
            break;
        }
        }
        if (degrees) inDegrees(r);
        double d = toDouble(r);
        return {false, d == 0 ? 0.0 : d};
    }
    // Direct functions.
    const int k = f;
    const bool circular = b < 18;
    if (circular) {
        if (degrees) {
            radiansOf(t, x);
        } else {
            mpfr_set_d(t, x, MPFR_RNDN);
        }
        Big c, sn;
        mpfr_cos(c, t, MPFR_RNDN);
        mpfr_sin(sn, t, MPFR_RNDN);
        // Zero under the rules: exactly in degrees, within half a unit of
        // the argument's last place in radians.
        const double r180 = std::fmod(x, 180);
        const bool sinZero = degrees ? r180 == 0 : std::fabs(toDouble(sn)) < zeroBelow(x);
        const bool cosZero = degrees ? std::fabs(r180) == 90 : std::fabs(toDouble(c)) < zeroBelow(x);
        Big num, den;
        if (k == 0) {
            mpfr_set(num, c, MPFR_RNDN);
            mpfr_set_ui(den, 1, MPFR_RNDN);
        } else if (k == 1) {
            mpfr_set(num, sn, MPFR_RNDN);
            mpfr_set_ui(den, 1, MPFR_RNDN);
        } else {
            mpfr_set(num, sn, MPFR_RNDN);
            mpfr_set(den, c, MPFR_RNDN);
        }
        Big q;
        mpfr_div(q, sn, c, MPFR_RNDN);
        const bool tanZero = degrees ? r180 == 0 : std::fabs(toDouble(q)) < zeroBelow(x);
        const bool underZero = k == 0 ? cosZero : k == 1 ? sinZero : tanZero;
        const bool underPole = k == 2 && cosZero;
        if (!reciprocal) {
            if (underPole) return {true, 0};
            if (underZero) return {false, 0};
            mpfr_div(r, num, den, MPFR_RNDN);
        } else {
            if (underZero) return {true, 0};
            if (underPole) return {false, 0};
            mpfr_div(r, den, num, MPFR_RNDN);
        }
        double d = toDouble(r);
        if (!degrees && std::fabs(d) < zeroBelow(x)) d = 0;
        if (std::isinf(d)) return {true, 0};
        return {false, d == 0 ? 0.0 : d};
    }
    if (degrees) {
        Big pi;
        mpfr_const_pi(pi, MPFR_RNDN);
        mpfr_mul_d(t, pi, x, MPFR_RNDN);
        mpfr_div_ui(t, t, 180, MPFR_RNDN);
    } else {
        mpfr_set_d(t, x, MPFR_RNDN);
    }
    // From the exponential: cosh = (e^t + e^-t) / 2, sinh = (expm1 t -
    // expm1 -t) / 2, tanh = expm1 2t / (expm1 2t + 2).
    Big e1, e2;
    if (k == 0) {
        mpfr_exp(e1, t, MPFR_RNDN);
        mpfr_ui_div(e2, 1, e1, MPFR_RNDN);
        mpfr_add(r, e1, e2, MPFR_RNDN);
    } else if (k == 1) {
        mpfr_expm1(e1, t, MPFR_RNDN);
        mpfr_neg(e2, t, MPFR_RNDN);
        mpfr_expm1(e2, e2, MPFR_RNDN);
        mpfr_sub(r, e1, e2, MPFR_RNDN);
    } else {
        mpfr_mul_2ui(e1, t, 1, MPFR_RNDN);
        mpfr_expm1(e1, e1, MPFR_RNDN);
        mpfr_add_ui(e2, e1, 2, MPFR_RNDN);
        mpfr_div(r, e1, e2, MPFR_RNDN);
        mpfr_mul_2ui(r, r, 1, MPFR_RNDN);
    }
    mpfr_div_2ui(r, r, 1, MPFR_RNDN);
    if (reciprocal) {
        if (toDouble(r) == 0) return {true, 0};
        mpfr_ui_div(r, 1, r, MPFR_RNDN);
    }
    const double d = toDouble(r);
    if (std::isinf(d)) return {true, 0};
    return {false, d == 0 ? 0.0 : d};
}

double logarithm(double x, int base)
{
    const WideRange range;
    Big r(x), b(static_cast<double>(base));
    mpfr_log(r, r, MPFR_RNDN);
    mpfr_log(b, b, MPFR_RNDN);
    mpfr_div(r, r, b, MPFR_RNDN);
    return toDouble(r);
}

double exponential(double x)
{
    const WideRange range;
    Big r(x);
    mpfr_exp(r, r, MPFR_RNDN);
    return toDouble(r);
}

bool sameDouble(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

class AngleFunctions : public CalcTest {
protected:
    // The calculator's result, or nothing when the statement failed.
    std::optional<double> run(int16_t code, double x, bool degrees)
    {
        c.opt.degreeMode = degrees ? 1 : 0;
        startStatement(c);
        out.clear();
        const double r = toD(operate(c, x, code, x));
        if (statementFailed(c)) return std::nullopt;
        return r;
    }

    int check(int b, double x, bool degrees)
    {
        const Expected e = reference(b, x, degrees);
        const std::optional<double> got = run(static_cast<int16_t>(kFirstFunction + b), x, degrees);
        const char* name = functionName(kFirstFunction + b);
        if (e.fails) {
            if (!got) return 0;
            ADD_FAILURE() << name << "(" << std::hexfloat << x << ") " << (degrees ? "deg" : "rad") << " = "
                          << *got << ", expected a report";
            return 1;
        }
        if (!got) {
            ADD_FAILURE() << name << "(" << std::hexfloat << x << ") " << (degrees ? "deg" : "rad")
                          << " reported " << out << ", expected " << e.value;
            return 1;
        }
        if (sameDouble(*got, e.value)) return 0;
        ADD_FAILURE() << name << "(" << std::hexfloat << x << ") " << (degrees ? "deg" : "rad") << " = "
                      << *got << ", exactly " << e.value;
        return 1;
    }
};

double nextTo(double x, int steps)
{
    for (; steps > 0; --steps) x = std::nextafter(x, HUGE_VAL);
    for (; steps < 0; ++steps) x = std::nextafter(x, -HUGE_VAL);
    return x;
}

// Arguments for base function b: its ranges, its edges and the places
// where it is hardest (next to poles, zeros and the ends of the domain).
std::vector<double> arguments(int b, bool degrees, std::mt19937_64& rng)
{
    std::vector<double> v;
    auto uni = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng); };
    auto logUni = [&](double lo, double hi) { return std::pow(10.0, uni(lo, hi)); };
    auto sign = [&](double x) { return (rng() & 1) ? -x : x; };
    const double tiny = std::numeric_limits<double>::denorm_min();
    for (double e : {0.0, -0.0, 1.0, -1.0, 2.0, -2.0, 0.5, -0.5, tiny, 1e-310, 1e-300, 1e-8, 1e-10})
        v.push_back(e);
    for (int i = -3; i <= 3; ++i) {
        v.push_back(nextTo(1.0, i));
        v.push_back(nextTo(-1.0, i));
    }
    const bool inverse = b < 12;
    for (int i = 0; i < 1500; ++i) {
        double x = 0;
        if (inverse) {
            switch (b % 6 + (b >= 6 ? 6 : 0)) {
            case 0:
            case 1:
            case 2: x = i % 3 ? uni(-1, 1) : sign(logUni(-300, 0)); break;
            case 3:
            case 4:
            case 5: x = sign(i % 3 ? 1 + logUni(-16, 3) : logUni(i % 2 ? 0 : -323, 300)); break;
            case 6: x = sign(i % 2 ? 1 + logUni(-16, 3) : logUni(0, 300)); break;    // ACOSH
            case 7: x = sign(logUni(-300, 300)); break;                              // ASINH
            case 8: x = sign(i % 2 ? 1 - logUni(-16, 0) : logUni(-300, 0)); break;   // ATANH
            case 9: x = sign(i % 2 ? 1 + logUni(-16, 3) : logUni(0, 300)); break;    // ACOTH
            case 10: x = sign(i % 2 ? 1 - logUni(-16, 0) : logUni(-323, 0)); break;  // ASECH
            default: x = sign(logUni(-323, 300)); break;                             // ACSCH
            }
        } else if (b < 18) {
            switch (i % 4) {
            case 0: x = degrees ? uni(-720, 720) : uni(-10, 10); break;
            case 1:  // next to multiples of 15 degrees or of pi/2
                x = nextTo(static_cast<double>(static_cast<int>(rng() % 200) - 100) *
                               (degrees ? 15 : 1.5707963267948966),
                           static_cast<int>(rng() % 7) - 3);
                break;
            case 2: x = sign(logUni(-300, 308)); break;
            default:
                x = static_cast<double>(static_cast<int>(rng() % 1000) - 500) * (degrees ? 15 : 1);
                break;
            }
        } else {
            switch (i % 3) {
            case 0: x = degrees ? uni(-3000, 3000) : uni(-40, 40); break;
            case 1: x = sign(logUni(-300, degrees ? 5 : 3)); break;
            default:  // at the end of the double range
                x = sign(
                    nextTo(degrees ? 40707.58 : 710.4758600739439, static_cast<int>(rng() % 2000) - 1000));
                break;
            }
        }
        v.push_back(x);
    }
    return v;
}

TEST_F(AngleFunctions, EveryBaseFunctionIsTheTrueFunctionCorrectlyRounded)
{
    std::mt19937_64 rng(2027);
    for (int b = 0; b < kAngleBases; ++b) {
        for (bool degrees : {true, false}) {
            int wrong = 0;
            for (double x : arguments(b, degrees, rng))
                if (wrong < 5) wrong += check(b, x, degrees);
            EXPECT_EQ(wrong, 0) << functionName(kFirstFunction + b)
                                << (degrees ? " in degrees" : " in radians");
        }
    }
}

// In radians below 2^20 the argument is reduced by parts of pi/2 before the
// library's functions run: next to multiples of pi/2 the remainder loses
// most of its bits, and at 2^20 the parts are at their widest.
TEST_F(AngleFunctions, RadiansNextToMultiplesOfHalfPiUpTo2To20)
{
    std::vector<int> bases;  // the functions of sines and cosines
    for (int b = 0; b < kAngleBases; ++b)
        for (const char* name : {"SIN", "COS", "SEC", "CSC"})
            if (std::strcmp(functionName(kFirstFunction + b), name) == 0) bases.push_back(b);
    ASSERT_EQ(bases.size(), 4u);
    std::mt19937_64 rng(20);
    int wrong = 0;
    for (int i = 0; i < 4000; ++i) {
        const double k = i < 2000 ? i + 1 : static_cast<double>(rng() % 667544);
        const double x = nextTo((i % 2 ? -k : k) * 1.5707963267948966192, static_cast<int>(rng() % 9) - 4);
        for (int b : bases)
            if (wrong < 5) wrong += check(b, x, false);
    }
    for (double x : {1572.367123121692, 0x1p20, -0x1p20, std::nextafter(0x1p20, 0.0), 0.7853981633974483,
                     0.7854, 0.78540000000000009})
        for (int b : bases) wrong += check(b, x, false);
    EXPECT_EQ(wrong, 0);
}

// Arguments whose values lie a hair from half-way between two doubles, or
// whose formulas cancel or overflow in double arithmetic.
TEST_F(AngleFunctions, HardArguments)
{
    const struct {
        const char* name;
        double x;
        bool degrees;
    } cases[] = {
        {"ASINH", 1e200, false},
        {"ASINH", 1e-200, false},
        {"ATANH", 1e-8, false},
        {"ACOSH", 1e300, false},
        {"ACOSH", 1.0000000000000002, false},
        {"ASEC", 1.0000000000000002, false},
        {"ASEC", -1.0000000000000002, true},
        {"ACSC", 1.0000000000000002, true},
        {"ACOTH", 1.0000000000000002, false},
        {"ACOTH", 1e300, true},
        {"ASECH", 0.9999999999999999, false},
        {"ASECH", 1e-300, true},
        {"ACSCH", 1e-300, false},
        {"ACSCH", 1e300, true},
        {"SIN", 1e-8, true},
        {"SIN", 1e-320, true},
        {"SIN", 3.1415926535897931, false},
        {"COS", 1.5707963267948966, false},
        {"TAN", 3.1415926535897931, false},
        {"COT", 1.5707963267948966, false},
        {"SEC", 89.999999999999986, true},
        {"CSC", 179.99999999999997, true},
        {"TAN", 89.999999999999986, true},
        {"SINH", 40707.58, true},
        {"COSH", -40707.58, true},
        {"SECH", 711, false},
        {"CSCH", 1e-320, false},
        {"COTH", 1e-320, true},
        {"TANH", 1e-320, true},
        {"COT", 1e-320, false},
        {"CSC", 1e-320, true},
        {"SEC", 1e17, true},
        // Huge angles, one that is the double nearest to a multiple of pi
        // beyond the radian clean-up, and the nearest of all doubles to an
        // odd multiple of pi/2; tiny arguments of the inverse reciprocals.
        {"SIN", 1e22, false},
        {"COS", 9007199254740992, false},
        {"SIN", 16777216.893968865, false},
        {"TAN", 0x1.6ac5b262ca1ffp+849, false},
        {"COT", 0x1.6ac5b262ca1ffp+849, false},
        {"CSC", 1.7976931348623157e308, false},
        {"SEC", 1e300, true},
        {"COT", -1e18, true},
        {"ASECH", 5e-324, true},
        {"ACSCH", -5e-324, false},
        {"ACOT", 1e-300, false},
        // Within a millionth of a unit of half-way, from a search of 300000
        // random arguments per function.
        {"SEC", -415.93674529013504, true},
        {"SEC", -137.40714496992655, true},
        {"COT", 250.61935812242314, true},
        {"COT", 335.98466088828673, true},
        {"SINH", 868.1581363748719, true},
        {"SINH", 1271.2362971139155, true},
        {"COSH", 1067.0164931139816, true},
        {"COSH", 2894.9700867208194, true},
        {"TANH", 46.046039518810517, true},
        {"TANH", -11.724424413899726, true},
        {"ASEC", 1 + 0.088952221654671287, false},
        {"ASEC", 1 + 0.012348897113571327, false},
        {"ACSC", 1 + 0.00072205003330582643, true},
        {"ACSC", 1 + 0.010683085713974054, true},
        {"ACOTH", 1 + 0.012960509326210033, false},
        {"ACOTH", 1 + 0.00058553204990272772, false},
        {"ASECH", 0.079746022120247326, false},
        {"ASECH", 0.10554301290427009, false},
        {"ACSCH", -0.0046057167520452968, true},
        {"ACSCH", 0.0034368423145673729, true},
        {"ASINH", 317.9564083126362, true},
        {"ASINH", 423.05165740245673, true},
        {"ASINH", 1.4334150945209003, false},
        {"ASINH", 11.184812859681619, false},
        {"ACOSH", 1 + 0.0092376065668531536, false},
        {"ACOSH", 1 + 0.00058977164346610299, false},
        {"ATANH", 0.34464658759581768, false},
        {"ATANH", 0.52739894499964091, false},
        // Where the extended-precision result, rounded once, is the wrong
        // double: qiro87 must doubt it.
        {"ASINH", 0.27192495010867973, false},
        {"ASINH", 1.8118669272895709, false},
        {"ASINH", 0.021960815482415796, false},
        {"ACOSH", 15.57596197228942, false},
        {"ACOSH", 1.0057239587260614, false},
        {"ACOSH", 1.0016899981319292, false},
        {"ATANH", 0.00013089901173313559, false},
        {"ATANH", 5.0607517661505735e-05, false},
        {"ATANH", 0.68672520659762637, false},
    };
    for (const auto& k : cases) {
        const int b = functionCode(k.name) - kFirstFunction;
        check(b, k.x, k.degrees);
    }
    // The logarithms' hardest of the same searches.
    for (const auto& [name, x] : {std::pair{"LOG10", 2.7578764658788044},
                                  {"LOG10", 1.5040377850617253},
                                  {"LOG2", 4.5505641429037951},
                                  {"LOG2", 4.0914882568195479},
                                  {"LOG10", 0.34405851119208058},
                                  {"LOG10", 0.9298693003124302},
                                  {"LOG10", 2.1154170624576754},
                                  {"LOG2", 0.67554556106432317},
                                  {"LOG2", 0.0094516196556022683},
                                  {"LOG2", 0.0033508537251021719}}) {
        const double want = logarithm(x, std::strcmp(name, "LOG2") == 0 ? 2 : 10);
        const std::optional<double> got = run(functionCode(name), x, true);
        ASSERT_TRUE(got) << name << "(" << x << ")";
        EXPECT_TRUE(sameDouble(*got, want)) << name << "(" << x << ") = " << *got;
    }
}

// The exact values of the degree functions and the inverse functions in
// degrees, and the zeros and poles of the rules.
TEST_F(AngleFunctions, ExactValuesZerosAndPoles)
{
    const struct {
        const char* name;
        double x;
        bool degrees;
        double value;  // NaN: a report
    } cases[] = {
        {"SIN", 180, true, 0},
        {"COS", 90, true, 0},
        {"TAN", 180, true, 0},
        {"SIN", 30, true, 0.5},
        {"COS", 60, true, 0.5},
        {"TAN", 45, true, 1},
        {"TAN", -135, true, 1},
        {"SIN", -180, true, 0},
        {"COS", 7200, true, 1},
        {"SIN", 395824185999390, true, 0.5},
        {"CSC", 30, true, 2},
        {"SEC", 120, true, -2},
        {"COT", 225, true, 1},
        {"COT", 90, true, 0},
        {"ASIN", 0.5, true, 30},
        {"ATAN", 1, true, 45},
        {"ACOS", -0.5, true, 120},
        {"ASEC", 2, true, 60},
        {"ASEC", -1, true, 180},
        {"ACSC", -2, true, -30},
        {"ACOT", -1, true, -45},
        {"ACOSH", 1, true, 0},
        {"ASECH", 1, true, 0},
        {"SIN", 1e-10, false, 1e-10},
        {"SIN", 16777213.752376214, false, 0},
        {"COS", 6e17, true, -0.5},
        {"SIN", -1e300, true, 0},
        {"ACOT", 9.99e-34, true, 90},
        {"ACOT", -5e-324, false, -1.5707963267948966},
        {"TAN", 90, true, NAN},
        {"TAN", -270, true, NAN},
        {"SEC", 90, true, NAN},
        {"COT", 0, true, NAN},
        {"CSC", 180, true, NAN},
        {"SEC", 1.5707963267948966, false, NAN},
        {"TAN", 1.5707963267948966, false, NAN},
        {"COT", 0, false, NAN},
        {"CSCH", 0, true, NAN},
        {"ATANH", 1, false, NAN},
        {"ACOTH", -1, true, NAN},
    };
    for (const auto& k : cases) {
        const std::optional<double> got = run(functionCode(k.name), k.x, k.degrees);
        SCOPED_TRACE(testing::Message() << k.name << "(" << k.x << ")" << (k.degrees ? " deg" : " rad"));
        if (std::isnan(k.value)) {
            EXPECT_FALSE(got) << *got;
        } else {
            ASSERT_TRUE(got) << out;
            EXPECT_TRUE(sameDouble(*got, k.value)) << *got;
        }
    }
}

// LOG10, LOG2 and EXP: the true functions, correctly rounded, failing only
// at the ends of the double range.
TEST_F(AngleFunctions, LogarithmsAndExponential)
{
    std::mt19937_64 rng(10);
    std::vector<double> args;
    for (int k = -307; k <= 308; ++k) args.push_back(std::pow(10.0, k));
    for (int k = -1074; k <= 1023; ++k) args.push_back(std::ldexp(1.0, k));
    for (int i = 0; i < 4000; ++i) {
        uint64_t bits = rng() >> 1;  // positive doubles of every magnitude
        double d;
        std::memcpy(&d, &bits, sizeof d);
        if (std::isfinite(d) && d > 0) args.push_back(d);
    }
    int wrong = 0;
    for (double x : args) {
        for (const char* f : {"LOG10", "LOG2"}) {
            const double want = logarithm(x, std::strcmp(f, "LOG2") == 0 ? 2 : 10);
            const std::optional<double> got = run(functionCode(f), x, true);
            if ((!got || !sameDouble(*got, want)) && ++wrong < 5)
                ADD_FAILURE() << f << "(" << std::hexfloat << x << ") = " << (got ? *got : NAN)
                              << ", exactly " << want;
        }
    }
    std::uniform_real_distribution<double> e(-746, 710);
    for (int i = 0; i < 3000; ++i) {
        const double x =
            i < 1000 ? nextTo(i % 2 ? 709.782712893384 : -745.1332191019412, i / 2 % 20 - 10) : e(rng);
        const double want = exponential(x);
        const std::optional<double> got = run(functionCode("EXP"), x, true);
        const bool fails = std::isinf(want) || want == 0;
        if (fails ? bool(got) : (!got || !sameDouble(*got, want))) {
            if (++wrong < 5)
                ADD_FAILURE() << "EXP(" << std::hexfloat << x << ") = " << (got ? *got : NAN) << ", exactly "
                              << want;
        }
    }
    EXPECT_EQ(wrong, 0);
}

// a! / (a - b)!, or that over b!, from products of GMP integers.
double exactQuotient(int a, int b, bool comb)
{
    mpz_t n;
    mpz_init_set_ui(n, 1);
    for (int i = a - b + 1; i <= a; ++i) mpz_mul_ui(n, n, static_cast<unsigned long>(i));
    if (comb) {
        mpz_t f;
        mpz_init(f);
        mpz_fac_ui(f, static_cast<unsigned long>(b));
        mpz_divexact(n, n, f);
        mpz_clear(f);
    }
    const WideRange range;
    mpfr_t r;
    mpfr_init2(r, 53);
    mpfr_set_z(r, n, MPFR_RNDN);
    const double want = mpfr_get_d(r, MPFR_RNDN);
    mpfr_clear(r);
    mpz_clear(n);
    return want;
}

// PERM and COMB: the exact integer, from GMP's factorials, rounded once;
// fractional arguments take the factorials of whole parts as "!" does.
TEST_F(AngleFunctions, PermutationsAndCombinationsAreExactIntegersRoundedOnce)
{
    int wrong = 0;
    for (int a = 0; a <= 170; ++a) {
        for (int b = 0; b <= a; b += (a > 40 ? 7 : 1)) {
            for (bool comb : {false, true}) {
                const double want = exactQuotient(a, b, comb);
                startStatement(c);
                const double got =
                    toD(operate(c, a < 170 ? a + 0.25 : a, functionCode(comb ? "COMB" : "PERM"), b));
                if ((statementFailed(c) || !sameDouble(got, want)) && ++wrong < 5)
                    ADD_FAILURE() << (comb ? "COMB(" : "PERM(") << a << ".25," << b << ") = " << got
                                  << ", exactly " << want;
            }
        }
    }
    EXPECT_EQ(wrong, 0);
    startStatement(c);
    EXPECT_EQ(toD(operate(c, 60, functionCode("COMB"), 30)), 118264581564861424.0);
}

}  // namespace
