// Software arithmetic for the qiro program: every operation is computed by
// MPFR at 53 bits in the binary64 exponent range, then subnormalized, which
// gives exactly the correctly rounded IEEE double.
#include "platform/real.h"

#if QIRO_SOFT

#include <mpfr.h>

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

using Unary = int (*)(mpfr_ptr, mpfr_srcptr, mpfr_rnd_t);
using Binary = int (*)(mpfr_ptr, mpfr_srcptr, mpfr_srcptr, mpfr_rnd_t);

// The operations already respect the exponent range; only a result in the
// subnormal range needs its precision cut to what a double holds there.
double finish(Registers& R, int t)
{
    if (mpfr_regular_p(R.r) && mpfr_get_exp(R.r) < -1020) mpfr_subnormalize(R.r, t, MPFR_RNDN);
    return mpfr_get_d(R.r, MPFR_RNDN);
}

double run1(Unary f, double x)
{
    Registers& R = regs();
    mpfr_set_d(R.a, x, MPFR_RNDN);
    return finish(R, f(R.r, R.a, MPFR_RNDN));
}

double run2(Binary f, double x, double y)
{
    Registers& R = regs();
    mpfr_set_d(R.a, x, MPFR_RNDN);
    mpfr_set_d(R.b, y, MPFR_RNDN);
    return finish(R, f(R.r, R.a, R.b, MPFR_RNDN));
}

int truncOp(mpfr_ptr r, mpfr_srcptr a, mpfr_rnd_t) { return mpfr_trunc(r, a); }

}  // namespace

namespace softfp {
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
