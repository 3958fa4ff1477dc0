// Software arithmetic for the qiro program: every operation is computed by
// MPFR at 53 bits in the binary64 exponent range, then subnormalized, which
// gives exactly the correctly rounded IEEE double.
#include "platform/real.h"

#if QIRO_SOFT

#include <mpfr.h>

#include <cmath>
#include <cstdint>
#include <cstring>

namespace {

struct Registers {
    mpfr_t a, b, r;
    Registers()
    {
        mpfr_set_emin(-1073);
        mpfr_set_emax(1024);
        mpfr_init2(a, 53);
        mpfr_init2(b, 53);
        mpfr_init2(r, 53);
    }
    ~Registers()
    {
        mpfr_clear(a);
        mpfr_clear(b);
        mpfr_clear(r);
        mpfr_free_cache();
    }
};

Registers& regs()
{
    static Registers R;
    return R;
}

// A double has 53 bits and MPFR keeps them in one 64-bit limb here, so the
// conversions in and out are bit moves; the library's general conversions
// cost more than the arithmetic itself.
static_assert(GMP_NUMB_BITS == 64, "one limb holds a double's mantissa");

void setDouble(mpfr_ptr x, double d)
{
    uint64_t bits;
    std::memcpy(&bits, &d, sizeof bits);
    const int biased = static_cast<int>((bits >> 52) & 0x7FF);
    uint64_t mant = bits & ((uint64_t{1} << 52) - 1);
    if (biased == 0x7FF || (biased == 0 && mant == 0)) {
        mpfr_set_d(x, d, MPFR_RNDN);  // zero, infinity, NaN
        return;
    }
    int e = biased;
    if (biased == 0) {  // subnormal: bring the leading bit up
        int shift = __builtin_clzll(mant) - 11;
        mant <<= shift;
        e = 1 - shift;
    } else {
        mant |= uint64_t{1} << 52;
    }
    // d = mant * 2^(e - 1075) with mant in [2^52, 2^53); MPFR's form is
    // 0.limb * 2^exp with the limb's top bit set.
    x->_mpfr_d[0] = mant << 11;
    x->_mpfr_exp = e - 1022;
    x->_mpfr_sign = (bits >> 63) ? -1 : 1;
}

double getDouble(mpfr_srcptr x)
{
    if (!mpfr_regular_p(x)) return mpfr_get_d(x, MPFR_RNDN);
    // The value fits a double exactly (53 bits, subnormalized): scaling the
    // integer mantissa by a power of two is exact.
    const uint64_t mant = x->_mpfr_d[0] >> 11;
    const double m = static_cast<double>(mant);
    return std::ldexp(x->_mpfr_sign < 0 ? -m : m, static_cast<int>(x->_mpfr_exp) - 53);
}

using Unary = int (*)(mpfr_ptr, mpfr_srcptr, mpfr_rnd_t);
using Binary = int (*)(mpfr_ptr, mpfr_srcptr, mpfr_srcptr, mpfr_rnd_t);

// The operations already respect the exponent range; only a result in the
// subnormal range needs its precision cut to what a double holds there.
double finish(Registers& R, int t)
{
    if (mpfr_regular_p(R.r) && mpfr_get_exp(R.r) < -1020) mpfr_subnormalize(R.r, t, MPFR_RNDN);
    return getDouble(R.r);
}

double run1(Unary f, double x)
{
    Registers& R = regs();
    setDouble(R.a, x);
    return finish(R, f(R.r, R.a, MPFR_RNDN));
}

double run2(Binary f, double x, double y)
{
    Registers& R = regs();
    setDouble(R.a, x);
    setDouble(R.b, y);
    return finish(R, f(R.r, R.a, R.b, MPFR_RNDN));
}

int truncOp(mpfr_ptr r, mpfr_srcptr a, mpfr_rnd_t) { return mpfr_trunc(r, a); }

}  // namespace

namespace softfp {
bool conversionsExact(double d)
{
    Registers& R = regs();
    setDouble(R.a, d);
    mpfr_set_d(R.b, d, MPFR_RNDN);
    if (!mpfr_equal_p(R.a, R.b) && !(mpfr_nan_p(R.a) && mpfr_nan_p(R.b))) return false;
    double back = getDouble(R.b);
    return std::memcmp(&back, &d, sizeof d) == 0 || (std::isnan(back) && std::isnan(d));
}

double add(double a, double b) { return run2(mpfr_add, a, b); }
double sub(double a, double b) { return run2(mpfr_sub, a, b); }
double mul(double a, double b) { return run2(mpfr_mul, a, b); }
double div(double a, double b) { return run2(mpfr_div, a, b); }
double trunc(double a) { return run1(truncOp, a); }
double sqrt(double a) { return run1(mpfr_sqrt, a); }
double exp(double a) { return run1(mpfr_exp, a); }
double log(double a) { return run1(mpfr_log, a); }
double pow(double a, double b) { return run2(mpfr_pow, a, b); }
double sin(double a) { return run1(mpfr_sin, a); }
double cos(double a) { return run1(mpfr_cos, a); }
double tan(double a) { return run1(mpfr_tan, a); }
double sinh(double a) { return run1(mpfr_sinh, a); }
double cosh(double a) { return run1(mpfr_cosh, a); }
double tanh(double a) { return run1(mpfr_tanh, a); }
double asin(double a) { return run1(mpfr_asin, a); }
double acos(double a) { return run1(mpfr_acos, a); }
double atan(double a) { return run1(mpfr_atan, a); }
}  // namespace softfp

#endif
