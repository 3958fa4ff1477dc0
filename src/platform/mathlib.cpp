/*
 * Tests arguments before calling the r* functions, so software and hardware arithmetic share the
 * same limits. A failure goes through one helper to the caller's MathHook and yields a finite
 * substitute. NaN compares false in the range tests and passes through, except in m_pow, which
 * reports it as overflow.
 */
#include "platform/mathlib.h"

#include "platform/real.h"

namespace {

// The hook's return value is ignored: the caller's retval comes back whether or not the failure
// was reported.
Real fail(MathHook& h, int16_t kind, const char* name, Real a1, Real a2, Real retval)
{
    MathErrorInfo info;
    info.kind = kind;
    info.name = name;
    info.arg1 = a1;
    info.arg2 = a2;
    info.retval = retval;
    h.report(info);
    return info.retval;
}

// Both exp cutoffs lie just inside the range of normal doubles: exp(-709) would be subnormal, so
// it counts as underflow and gives 0.
constexpr double kExpOverflow = 709.7822265625;
constexpr double kExpUnderflow = -708.39599609375;
// Near this limit cosh is about e^|x| / 2, so it overflows about ln 2 = 0.693 later than exp.
constexpr double kHypOverflow = 710.4755859375;
constexpr double kTrigLimit = 9007199254740992.0;  // 2^53

bool isWhole(Real y) { return rtrunc(y) == y; }

}  // namespace

Real m_acos(MathHook& h, Real x)
{
    if (x < -1 || x > 1) return fail(h, kDomain, "acos", x, 0, 0);
    return racos(x);
}

Real m_asin(MathHook& h, Real x)
{
    if (x < -1 || x > 1) return fail(h, kDomain, "asin", x, 0, 0);
    return rasin(x);
}

Real m_atan(MathHook&, Real x) { return ratan(x); }

Real m_cos(MathHook& h, Real x)
{
    if (rfabs(x) >= kTrigLimit) return fail(h, kTotalLoss, "cos", x, 0, 0);
    return rcos(x);
}

Real m_sin(MathHook& h, Real x)
{
    if (rfabs(x) >= kTrigLimit) return fail(h, kTotalLoss, "sin", x, 0, 0);
    return rsin(x);
}

Real m_tan(MathHook& h, Real x)
{
    if (rfabs(x) >= kTrigLimit) return fail(h, kTotalLoss, "tan", x, 0, 0);
    return rtan(x);
}

Real m_cosh(MathHook& h, Real x)
{
    if (rfabs(x) >= kHypOverflow) return fail(h, kOverflow, "cosh", x, 0, kMaxDouble);
    return rcosh(x);
}

Real m_sinh(MathHook& h, Real x)
{
    if (rfabs(x) >= kHypOverflow) return fail(h, kOverflow, "sinh", x, 0, x < 0 ? -kMaxDouble : kMaxDouble);
    return rsinh(x);
}

Real m_tanh(MathHook&, Real x) { return rtanh(x); }

Real m_exp(MathHook& h, Real x)
{
    if (x >= kExpOverflow) return fail(h, kOverflow, "exp", x, 0, kMaxDouble);
    if (x <= kExpUnderflow) return fail(h, kUnderflow, "exp", x, 0, 0);
    return rexp(x);
}

Real m_log(MathHook& h, Real x)
{
    if (x == 0) return fail(h, kSingularity, "log", x, 0, -kMaxDouble);
    if (x < 0) return fail(h, kDomain, "log", x, 0, -kMaxDouble);
    return rlog(x);
}

Real m_sqrt(MathHook& h, Real x)
{
    if (x < 0) return fail(h, kDomain, "sqrt", x, 0, 0);
    return rsqrt(x);
}

Real m_pow(MathHook& h, Real x, Real y)
{
    if (x == 0) {
        if (y < 0) return fail(h, kDomain, "pow", x, y, -kMaxDouble);
        if (y == 0) return fail(h, kDomain, "pow", x, y, 1);
    }
    if (!risfinite(x) || !risfinite(y)) return fail(h, kOverflow, "pow", x, y, kMaxDouble);
    // pow is exp(y log x) in the library this reproduces: a negative base
    // with a fractional exponent is the logarithm's failure, and a result
    // beyond the double range the exponential's.
    if (x < 0 && !isWhole(y)) return m_log(h, x);
    const Real r = rpow(x, y);
    // The operands are finite and the zero-base failures are gone, so a non-finite result means
    // overflow. The record holds the exponential's argument: 10^400 reports 400 * ln 10, about
    // 921.03.
    if (!risfinite(r)) return fail(h, kOverflow, "exp", y * rlog(rfabs(x)), 0, kMaxDouble);
    return r;
}
