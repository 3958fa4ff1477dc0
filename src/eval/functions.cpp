#include "eval/functions.h"

#include "calc.h"
#include "eval/function_table.h"
#include "eval/operators.h"
#include "numtheory/numtheory.h"
#include "numtheory/wholes.h"
#include "platform/mathlib.h"
#include "platform/real.h"
#include "report/messages.h"

namespace {

constexpr double kDegPerRad = 57.29577951308232;
constexpr double kPi = 3.141592653589793;
// The double one unit below 1e-33: an inverse reciprocal function needs an
// argument of larger magnitude, so that 1/x stays finite.
constexpr double kSmallestInverse = 9.999999999999999e-34;
// Results this close to 0 are taken as 0, so that COS(90) is 0 and SEC(90)
// is reported instead of giving a huge value.
constexpr double kRoundToZero = 1e-9;

// s times the inverse hyperbolic function of m = |y|: the family is odd
// in every case.
Real inverseHyperbolic(Calc& c, int kind, Real m, int s)
{
    switch (kind) {
    case 0: return Real(s) * m_log(c, m + m_sqrt(c, m * m - 1));
    case 1: return Real(s) * m_log(c, m + m_sqrt(c, m * m + 1));
    default: return Real(s) * m_log(c, (1 + m) / (1 - m)) / 2;
    }
}

// The largest whole number not above x, in the arithmetic of the program.
// Subtracting 1 is exact here: a number with a fraction is below 2^52.
Real wholeFloor(Real x)
{
    const Real t = rtrunc(x);
    return x < 0 && t != x ? t - 1 : t;
}

// The C standard's portable example generator: the same integer arithmetic,
// and so the same sequence, on every machine and in both programs.
int nextRandom(RandState& r)
{
    r.state = r.state * 1103515245u + 12345u;
    return static_cast<int>((r.state / 65536u) % 32768u);
}

constexpr int16_t kPermCode = functionCode("PERM");

Real permutations(Calc& c, Real a, Real b)
{
    if (a < 0 || b < 0 || b > a) {
        calerror(c, msg::kPermutationsUndefined, toD(a), toD(b));
        return 0;
    }
    const Real f = operate(c, a, '!', 0);
    if (c.opt.commandFailed) return 0;
    return f / operate(c, a - b, '!', 0);
}

constexpr int16_t kGcdCode = functionCode("GCD");
constexpr int16_t kLcmCode = functionCode("LCM");

// The magnitude of the whole part of x, which GCD and LCM take exactly up
// to 2^63; a larger one is reported (false) rather than taken as 0.
bool magnitude(Calc& c, int16_t code, Real x, uint64_t& out)
{
    const double whole = toD(rfabs(rtrunc(x)));
    if (!(whole <= kWholeLimit)) {
        calerror(c, msg::kOutsideWholeRange, functionName(code), toD(x));
        return false;
    }
    out = static_cast<uint64_t>(whole);
    return true;
}

// The exact least common multiple, rounded once to the nearest double.
Real leastCommonMultiple(Calc& c, Real a, Real b)
{
    uint64_t ma = 0, mb = 0;
    if (!magnitude(c, kLcmCode, a, ma) || !magnitude(c, kLcmCode, b, mb)) return 0;
    return Real(static_cast<double>(lcm64(ma, mb)));
}

}  // namespace

namespace fn {

Real acos(Calc& c, const FunctionArgs& x) { return m_acos(c, x.a); }
Real asin(Calc& c, const FunctionArgs& x) { return m_asin(c, x.a); }
Real atan(Calc& c, const FunctionArgs& x) { return m_atan(c, x.a); }
Real acosh(Calc& c, const FunctionArgs& x) { return inverseHyperbolic(c, 0, x.b, x.la); }
Real asinh(Calc& c, const FunctionArgs& x) { return inverseHyperbolic(c, 1, x.b, x.la); }
Real atanh(Calc& c, const FunctionArgs& x) { return inverseHyperbolic(c, 2, x.b, x.la); }
Real cos(Calc& c, const FunctionArgs& x) { return m_cos(c, x.a); }
Real sin(Calc& c, const FunctionArgs& x) { return m_sin(c, x.a); }
Real tan(Calc& c, const FunctionArgs& x) { return m_tan(c, x.a); }
Real cosh(Calc& c, const FunctionArgs& x) { return m_cosh(c, x.a); }
Real sinh(Calc& c, const FunctionArgs& x) { return m_sinh(c, x.a); }
Real tanh(Calc& c, const FunctionArgs& x) { return m_tanh(c, x.a); }

Real abs(Calc&, const FunctionArgs& x) { return rfabs(x.a); }
Real deg(Calc&, const FunctionArgs& x) { return x.a * kDegPerRad; }
Real exp(Calc& c, const FunctionArgs& x) { return m_exp(c, x.a); }
Real exp10(Calc& c, const FunctionArgs& x) { return m_pow(c, 10, x.a); }
Real exp2(Calc& c, const FunctionArgs& x) { return m_pow(c, 2, x.a); }
// In double precision, where x - trunc(x) is exact; adding 0 keeps INT(-0.5)
// the 0 it always was, not -0.
Real trunc(Calc&, const FunctionArgs& x) { return rtrunc(x.a) + 0; }
Real frac(Calc&, const FunctionArgs& x) { return x.a - rtrunc(x.a); }
Real log(Calc& c, const FunctionArgs& x) { return m_log(c, x.a); }
Real log10(Calc& c, const FunctionArgs& x) { return m_log(c, x.a) / m_log(c, 10); }
Real log2(Calc& c, const FunctionArgs& x) { return m_log(c, x.a) / m_log(c, 2); }
Real factor(Calc& c, const FunctionArgs& x) { return ::factor(c, x.a); }
Real rad(Calc&, const FunctionArgs& x) { return x.a / kDegPerRad; }
Real rand(Calc& c, const FunctionArgs& x)
{
    if (x.la != 0) c.rng.state = static_cast<uint32_t>(x.la) & 0xFFFFu;
    return Real(nextRandom(c.rng));
}
Real round(Calc&, const FunctionArgs& x) { return wholeFloor(x.a + Real(0.5)); }
Real sqrt(Calc& c, const FunctionArgs& x) { return m_sqrt(c, x.a); }
Real sign(Calc&, const FunctionArgs& x) { return x.a < 0 ? Real(-1) : Real(1); }
Real gcd(Calc& c, const FunctionArgs& x)
{
    uint64_t a = 0, b = 0;
    if (!magnitude(c, kGcdCode, x.a, a) || !magnitude(c, kGcdCode, x.b, b)) return 0;
    return lgcd(a, b);
}
Real lcm(Calc& c, const FunctionArgs& x) { return leastCommonMultiple(c, x.a, x.b); }
Real comb(Calc& c, const FunctionArgs& x)
{
    const Real p = operate(c, x.a, kPermCode, x.b);
    if (c.opt.commandFailed) return 0;
    return p / operate(c, x.b, '!', 0);
}
Real perm(Calc& c, const FunctionArgs& x) { return permutations(c, x.a, x.b); }
Real primes(Calc& c, const FunctionArgs& x) { return ::primes(c, x.a, x.b); }

}  // namespace fn

Real trans(Calc& c, int16_t code, Real x)
{
    const FunctionRow& f = functionRow(code);
    const int power = (code - kFirstFunction) / kAngleBases;
    const char* name = f.name;
    const bool inverse = f.family == Family::kInverse || f.family == Family::kInverseReciprocal;

    Real y = x;
    Real degrees;
    if (!inverse && c.opt.degreeMode) {
        y = x / kDegPerRad;
        degrees = x;
    } else {
        degrees = y * kDegPerRad;
    }
    const int s = y >= 0 ? 1 : -1;
    Real m = rfabs(y);

    if (f.family == Family::kInverseReciprocal) {
        if (!(m > kSmallestInverse)) {
            calerror(c, msg::kFunctionDivisionByZero, name);
            return 0;
        }
        y = Real(s) / m;
        m = 1 / m;
        degrees = 1 / degrees;
    }
    // At 1 the inverse hyperbolic tangent's formula divides by zero.
    if (f.run == fn::atanh && m == 1) {
        calerror(c, msg::kFunctionDivisionByZero, name);
        return 0;
    }

    tracef(c, 1, "trans(%s,%gdeg=%grad)", name, toD(degrees), toD(y));
    Real r = f.run(c, FunctionArgs{y, m, s, 0});
    tracef(c, 1, "=(r=%g,i=%d)", toD(r), s);

    if (rfabs(r) < kRoundToZero) r = 0;
    if (f.family == Family::kDirectReciprocal) {
        if (r != 0) {
            r = 1 / r;
        } else {
            calerror(c, msg::kFunctionDomain, name);
            r = 0;
        }
    }
    if (inverse && c.opt.degreeMode) r = r * 180 / kPi;
    if (power == 1) r = r * r;
    if (power == 2) r = r * r * r;
    return r;
}

Real callFunction(Calc& c, int16_t code, Real a, Real b, int32_t la, int32_t lb)
{
    return functionRow(code).run(c, FunctionArgs{a, b, la, lb});
}

Real lgcd(uint64_t a, uint64_t b) { return Real(static_cast<double>(gcd64(a, b))); }
