#include "eval/functions.h"

#include <bit>
#include <cmath>
#include <cstdint>

#include "calc.h"
#include "eval/function_table.h"
#include "eval/operators.h"
#include "eval/state.h"
#include "notation/state.h"
#include "numtheory/numtheory.h"
#include "numtheory/wholes.h"
#include "platform/mathlib.h"
#include "platform/real.h"
#include "platform/truefn.h"
#include "report/messages.h"

namespace {

constexpr double kDegPerRad = 57.29577951308232;
constexpr double kPi = 3.141592653589793;

using truefn::Circular;
using truefn::Hyperbolic;
using truefn::Inverse;

// Half a unit in the last place of y, from its exponent bits; frexp and
// ldexp only for the few arguments whose half unit is subnormal.
Real halfUnit(Real y)
{
    const uint64_t biased = (std::bit_cast<uint64_t>(toD(y)) >> 52) & 0x7FF;
    // A normal y of 2^(b-1023) <= |y| < 2^(b-1022) has half a unit of
    // 2^(b-1076); only near the bottom of the range is that subnormal.
    if (biased > 53) return std::bit_cast<double>((biased - 53) << 52);
    int e = 0;
    std::frexp(toD(y), &e);  // 2^(e-1) <= |y| < 2^e
    return std::ldexp(1.0, e - 54);
}

// A trigonometric result in radians below half a unit in the last place
// of its argument is zero within the argument's own rounding: SIN(Pi) and
// COS(Pi/2) are 0. Any other result is kept, however small. The rule holds
// below 2^24 only, where it removes nothing of 1e-9 or more; further out
// the half unit grows toward whole periods, and every result is the true
// one.
constexpr double kCleanLimit = 16777216.0;  // 2^24
Real cleaned(Real r, Real y) { return rfabs(y) < kCleanLimit && rfabs(r) < halfUnit(y) ? Real(0) : r; }

Real signOf(Real x) { return x < 0 ? Real(-1) : Real(1); }

// The inverse functions of the circular family. Outside the domain the
// reports name the function of the rounded argument, as the library call
// with it would: acos(1/x) for ASEC.
Real inverseCircular(Calc& c, Inverse plain, Inverse reciprocal, const AngleArgs& a)
{
    const Real m = rfabs(a.x);
    if (plain == Inverse::kAtan) {
        if (a.reciprocal)
            return a.degrees ? rdegreesInverse(static_cast<int>(Inverse::kAcot), a.x)
                             : Real(truefn::inverse(Inverse::kAcot, toD(a.x), false));
        return a.degrees ? rdegreesInverse(static_cast<int>(plain), a.x) : m_atan(c, a.x);
    }
    // The library's function, which also reports arguments outside -1..1.
    const bool cosine = plain == Inverse::kAcos;
    const auto library = [&](Real y) { return cosine ? m_acos(c, y) : m_asin(c, y); };
    if (a.reciprocal) {
        if (m < 1) return library(a.y);
        return truefn::inverse(reciprocal, toD(a.x), a.degrees);
    }
    if (m > 1 || !a.degrees) return library(a.x);
    return rdegreesInverse(static_cast<int>(plain), a.x);
}

// The inverse hyperbolic functions, odd in every case: s times the function
// of m = |x|.
Real inverseHyperbolic(Calc& c, Inverse plain, const AngleArgs& a)
{
    const Real s = signOf(a.x);
    const Real m = rfabs(a.x);
    // The reciprocal functions apply the plain one to 1/m, which reports
    // its failures at the rounded 1/m.
    const Real w = a.reciprocal ? rfabs(a.y) : m;
    Real r;
    switch (plain) {
    case Inverse::kAcosh:
        if (a.reciprocal ? m > 1 : m < 1) return mathFailure(c, kDomain, "sqrt", w * w - 1, 0);
        if (a.reciprocal) return s * truefn::inverse(Inverse::kAsech, toD(m), a.degrees);
        r = a.degrees ? Real(truefn::inverse(plain, toD(m), true)) : racosh(m);
        break;
    case Inverse::kAsinh:
        if (a.reciprocal) return s * truefn::inverse(Inverse::kAcsch, toD(m), a.degrees);
        r = a.degrees ? Real(truefn::inverse(plain, toD(m), true)) : rasinh(m);
        break;
    default:
        // The hyperbolic tangent reaches infinity at 1.
        if (m == 1) return mathFailure(c, kSingularity, "atanh", s, s * kMaxDouble);
        if (a.reciprocal ? m < 1 : m > 1) {
            mathFailure(c, kDomain, "log", (1 + w) / (1 - w), -kMaxDouble);
            return 0;
        }
        if (a.reciprocal) return s * truefn::inverse(Inverse::kAcoth, toD(m), a.degrees);
        r = a.degrees ? Real(truefn::inverse(plain, toD(m), true)) : ratanh(m);
        break;
    }
    return s * r;
}

// The direct circular functions: the value of the function itself (not of
// its reciprocal), in the angle unit. A pole of TAN gives an infinity.
Real directCircular(Circular f, const AngleArgs& a)
{
    if (a.degrees) return rdegrees(static_cast<int>(f), a.x);
    const Real r = f == Circular::kCos ? rcos(a.y) : f == Circular::kSin ? rsin(a.y) : rtan(a.y);
    // A pole of the tangent is where the cosine is 0 under the rule below;
    // there |tan| is above about 1 / half a unit, so only such results
    // need the cosine.
    if (f == Circular::kTan && rfabs(r) * halfUnit(a.y) > Real(0.25) && cleaned(rcos(a.y), a.y) == 0)
        return Real(HUGE_VAL);
    return cleaned(r, a.y);
}

Real directHyperbolic(Hyperbolic f, const AngleArgs& a)
{
    if (a.degrees) return truefn::hyperbolicDegrees(f, toD(a.x));
    return f == Hyperbolic::kCosh ? rcosh(a.y) : f == Hyperbolic::kSinh ? rsinh(a.y) : rtanh(a.y);
}

// 1 over the direct function, rounded once from the true value.
Real reciprocalValue(int base, const AngleArgs& a)
{
    const int k = base % 6;
    if (base < 18) {
        const Circular f = static_cast<Circular>(k);
        if (a.degrees) return rdegrees(k, a.x);
        return cleaned(truefn::radians(f, toD(a.y)), a.y);
    }
    const Hyperbolic f = static_cast<Hyperbolic>(k);
    return a.degrees ? truefn::hyperbolicDegrees(f, toD(a.x)) : truefn::hyperbolicRadians(f, toD(a.y));
}

// The library's name of a base function: its table name in lower case.
void lowerName(const char* name, char (&out)[8])
{
    size_t i = 0;
    for (; i + 1 < sizeof out && name[i] >= 'A' && name[i] <= 'Z'; ++i)
        out[i] = static_cast<char>(name[i] - 'A' + 'a');
    out[i] = 0;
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

constexpr int kTanBase = angleBase(functionCode("TAN"));

// PERM and COMB: the exact count rounded once, for any size of argument.
// The quotient of rounded factorials would round at every step, and stop
// at 170!. A count beyond the double range overflows like a product.
Real arrangements(Calc& c, Real a, Real b, bool choosing)
{
    if (a < 0 || b < 0 || b > a) {
        calerror(c, msg::kPermutationsUndefined, toD(a), toD(b));
        return 0;
    }
    const double r = truefn::arrangements(toD(a), toD(b), choosing);
    if (std::isfinite(r)) return r;
    return overflowed(c, truefn::logArrangements(toD(a), toD(b), choosing), false);
}

// The squared and cubed forms: the true f(x)^n rounded once, which the
// rounded f(x) squared misses by a unit now and then. A zero stays 0 (the
// cleaned results and the substitutes of failures); the largest double,
// which an overflow leaves, and any power beyond the range overflow.
Real raisedResult(Calc& c, int base, const AngleArgs& a, Real r, unsigned n)
{
    if (r == 0) return r;
    const bool negative = r < 0 && n == 3;
    double v = negative ? -HUGE_VAL : HUGE_VAL;
    if (rfabs(r) != kMaxDouble) {
        const double x = toD(a.degrees ? a.x : a.y);
        if (base < 12) {
            const Inverse f = static_cast<Inverse>(base);
            const bool hyperbolic = base >= 6;
            v = truefn::inversePower(f, hyperbolic ? std::fabs(toD(a.x)) : toD(a.x), a.degrees, n);
            if (hyperbolic && negative) v = -v;
        } else if (base < 18) {
            v = truefn::circularPower(static_cast<Circular>(base - 12), x, a.degrees, n);
        } else {
            v = truefn::hyperbolicPower(static_cast<Hyperbolic>(base - 18), x, a.degrees, n);
        }
    }
    if (std::isfinite(v)) return v;
    return overflowed(c, n * std::log(std::fabs(toD(r))), negative);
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

Real acos(Calc& c, const AngleArgs& x) { return inverseCircular(c, Inverse::kAcos, Inverse::kAsec, x); }
Real asin(Calc& c, const AngleArgs& x) { return inverseCircular(c, Inverse::kAsin, Inverse::kAcsc, x); }
Real atan(Calc& c, const AngleArgs& x) { return inverseCircular(c, Inverse::kAtan, Inverse::kAcot, x); }
Real acosh(Calc& c, const AngleArgs& x) { return inverseHyperbolic(c, Inverse::kAcosh, x); }
Real asinh(Calc& c, const AngleArgs& x) { return inverseHyperbolic(c, Inverse::kAsinh, x); }
Real atanh(Calc& c, const AngleArgs& x) { return inverseHyperbolic(c, Inverse::kAtanh, x); }
Real cos(Calc&, const AngleArgs& x) { return directCircular(Circular::kCos, x); }
Real sin(Calc&, const AngleArgs& x) { return directCircular(Circular::kSin, x); }
Real tan(Calc&, const AngleArgs& x) { return directCircular(Circular::kTan, x); }
Real cosh(Calc&, const AngleArgs& x) { return directHyperbolic(Hyperbolic::kCosh, x); }
Real sinh(Calc&, const AngleArgs& x) { return directHyperbolic(Hyperbolic::kSinh, x); }
Real tanh(Calc&, const AngleArgs& x) { return directHyperbolic(Hyperbolic::kTanh, x); }

Real abs(Calc&, const FunctionArgs& x) { return rfabs(x.a); }
Real deg(Calc& c, const FunctionArgs& x)
{
    const Real r = truefn::radiansToDegrees(toD(x.a));
    if (risfinite(r) || !risfinite(x.a)) return r;
    return overflowed(c, std::log(std::fabs(toD(x.a))) + std::log(kDegPerRad), r < 0);
}
Real exp(Calc& c, const FunctionArgs& x) { return m_exp(c, x.a); }
Real exp10(Calc& c, const FunctionArgs& x) { return m_pow(c, 10, x.a); }
Real exp2(Calc& c, const FunctionArgs& x) { return m_pow(c, 2, x.a); }
// In double precision, where x - trunc(x) is exact; adding 0 keeps INT(-0.5)
// the 0 it always was, not -0.
Real trunc(Calc&, const FunctionArgs& x) { return rtrunc(x.a) + 0; }
Real frac(Calc&, const FunctionArgs& x) { return x.a - rtrunc(x.a); }
Real log(Calc& c, const FunctionArgs& x) { return m_log(c, x.a); }
Real log10(Calc& c, const FunctionArgs& x) { return m_log10(c, x.a); }
Real log2(Calc& c, const FunctionArgs& x) { return m_log2(c, x.a); }
Real factor(Calc& c, const FunctionArgs& x) { return ::factor(c, x.a); }
Real rad(Calc&, const FunctionArgs& x) { return truefn::degreesToRadians(toD(x.a)); }
Real rand(Calc& c, const FunctionArgs& x)
{
    if (x.la != 0) c.rng.state = static_cast<uint32_t>(x.la) & 0xFFFFu;
    return Real(nextRandom(c.rng));
}
// The largest whole number not above x + 0.5, taken exactly: the sum itself
// would round (2^52 + 1.5 to 2^52 + 2, 0.49999999999999994 + 0.5 to 1).
// Adding 0 turns -0 into 0.
Real round(Calc&, const FunctionArgs& x)
{
    const Real whole = wholeFloor(x.a);
    return x.a - whole >= Real(0.5) ? whole + 1 : whole + 0;
}
Real sqrt(Calc& c, const FunctionArgs& x) { return m_sqrt(c, x.a); }
Real sign(Calc&, const FunctionArgs& x) { return x.a < 0 ? Real(-1) : Real(1); }
Real gcd(Calc& c, const FunctionArgs& x)
{
    uint64_t a = 0, b = 0;
    if (!magnitude(c, kGcdCode, x.a, a) || !magnitude(c, kGcdCode, x.b, b)) return 0;
    return lgcd(a, b);
}
Real lcm(Calc& c, const FunctionArgs& x) { return leastCommonMultiple(c, x.a, x.b); }
Real comb(Calc& c, const FunctionArgs& x) { return arrangements(c, x.a, x.b, true); }
Real perm(Calc& c, const FunctionArgs& x) { return arrangements(c, x.a, x.b, false); }
Real primes(Calc& c, const FunctionArgs& x) { return ::primes(c, x.a, x.b); }

}  // namespace fn

Real trans(Calc& c, int16_t code, Real x)
{
    const FunctionRow& f = functionRow(code);
    const int base = angleBase(code);
    const int power = anglePower(code);
    const char* name = f.name;
    const bool inverse = f.family == Family::kInverse || f.family == Family::kInverseReciprocal;
    const bool degreeMode = c.opt.degreeMode != 0;

    // y, the argument in radians, is what the trace and the reports show;
    // the functions themselves take the argument in its own unit.
    Real y = x;
    Real degrees;
    if (!inverse && degreeMode) {
        y = x / kDegPerRad;
        degrees = x;
    } else {
        degrees = y * kDegPerRad;
    }
    const int s = y >= 0 ? 1 : -1;
    const Real m = rfabs(y);

    if (f.family == Family::kInverseReciprocal) {
        if (!(m > 0)) {
            calerror(c, msg::kFunctionDivisionByZero, name);
            return 0;
        }
        // The functions take x itself; 1/x only names a domain failure, at
        // the largest double where it is beyond the range.
        y = Real(s) / m;
        if (!risfinite(y)) y = Real(s) * kMaxDouble;
        degrees = 1 / degrees;
    }

    tracef(c, 1, "trans(%s,%gdeg=%grad)", name, toD(degrees), toD(y));
    // A handler gives the inverse function's value, or the direct function
    // under a reciprocal one.
    const AngleArgs args{x, y, degreeMode, f.family == Family::kInverseReciprocal};
    Real r = f.angle(c, args);
    if (inverse)
        tracef(c, 1, "=(r=%g,i=%d)", toD(degreeMode ? r * kPi / 180 : r), s);
    else
        tracef(c, 1, "=(r=%g,i=%d)", risfinite(r) || risnan(r) ? toD(r) : 0.0, s);

    char lower[8];
    if (!inverse) lowerName(name, lower);
    if (f.family == Family::kDirectReciprocal) {
        if (r == 0) {
            calerror(c, msg::kFunctionDomain, name);
        } else {
            r = m_ranged(c, lower, y, reciprocalValue(base, args));
        }
    } else if (f.family == Family::kDirect) {
        // The tangent's poles (where the cosine is 0 under the rules above).
        if (!risfinite(r) && base == kTanBase) {
            calerror(c, msg::kFunctionDomain, name);
            r = 0;
        } else {
            r = m_ranged(c, lower, y, r);
        }
    }
    if (power > 1) r = raisedResult(c, base, args, r, static_cast<unsigned>(power));
    if (r == 0) r = 0;  // no negative zero: SIN(-180) is 0
    return r;
}

Real callFunction(Calc& c, int16_t code, Real a, Real b, int32_t la, int32_t lb)
{
    return functionRow(code).run(c, FunctionArgs{a, b, la, lb});
}

Real lgcd(uint64_t a, uint64_t b) { return Real(static_cast<double>(gcd64(a, b))); }
