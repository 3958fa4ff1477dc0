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

bool isWhole(Real y) { return rtrunc(y) == y; }

}  // namespace

Real mathFailure(MathHook& h, int16_t kind, const char* name, Real arg, Real retval)
{
    return fail(h, kind, name, arg, 0, retval);
}

Real m_ranged(MathHook& h, const char* name, Real arg, Real value)
{
    if (risfinite(value) || risnan(value)) return value;
    return fail(h, kOverflow, name, arg, 0, value < 0 ? -kMaxDouble : kMaxDouble);
}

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

// The true results are rounded first: only one beyond the largest double
// overflows.
Real m_cosh(MathHook& h, Real x) { return m_ranged(h, "cosh", x, rcosh(x)); }
Real m_sinh(MathHook& h, Real x) { return m_ranged(h, "sinh", x, rsinh(x)); }

Real m_tanh(MathHook&, Real x) { return rtanh(x); }

// A subnormal result is a result; only one that rounds to 0 underflows.
Real m_exp(MathHook& h, Real x)
{
    const Real r = rexp(x);
    if (r == 0 && !risnan(x)) return fail(h, kUnderflow, "exp", x, 0, 0);
    return m_ranged(h, "exp", x, r);
}

Real m_log(MathHook& h, Real x)
{
    if (x == 0) return fail(h, kSingularity, "log", x, 0, -kMaxDouble);
    if (x < 0) return fail(h, kDomain, "log", x, 0, -kMaxDouble);
    return rlog(x);
}

Real m_log10(MathHook& h, Real x)
{
    if (x <= 0) return m_log(h, x);
    return rlog10(x);
}

Real m_log2(MathHook& h, Real x)
{
    if (x <= 0) return m_log(h, x);
    return rlog2(x);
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
