#include "platform/truefn.h"

#include <gmp.h>
#include <mpfr.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

namespace {

// MPFR's exponent range is process-wide; the arithmetic of both programs
// keeps it at the double's range. The computations here set what they need
// and put it back.
class ExponentRange {
public:
    ExponentRange(mpfr_exp_t lo, mpfr_exp_t hi) : lo_(mpfr_get_emin()), hi_(mpfr_get_emax())
    {
        mpfr_set_emin(lo);
        mpfr_set_emax(hi);
    }
    ExponentRange(const ExponentRange&) = delete;
    ExponentRange& operator=(const ExponentRange&) = delete;
    ~ExponentRange()
    {
        mpfr_set_emin(lo_);
        mpfr_set_emax(hi_);
    }

private:
    mpfr_exp_t lo_, hi_;
};

// An MPFR number that frees itself.
struct Number {
    mpfr_t v;
    explicit Number(mpfr_prec_t p) { mpfr_init2(v, p); }
    Number(const Number&) = delete;
    Number& operator=(const Number&) = delete;
    ~Number() { mpfr_clear(v); }
    operator mpfr_ptr() { return v; }  // NOLINT: used as MPFR's own type
};

constexpr double kInfinity = std::numeric_limits<double>::infinity();

bool isPowerOfTwo(double x)
{
    int e;
    return x != 0 && std::isfinite(x) && std::fabs(std::frexp(x, &e)) == 0.5;
}

// One MPFR function of one double, rounded directly to the double format:
// 53 bits in the double's exponent range, then cut to the bits a subnormal
// keeps. MPFR's own functions are correctly rounded, so this is the nearest
// double.
template <class F>
double direct(double x, F f)
{
    const ExponentRange range(-1073, 1024);
    Number a(53), r(53);
    mpfr_set_d(a, x, MPFR_RNDN);
    const int t = f(r, a);
    mpfr_subnormalize(r, t, MPFR_RNDN);
    return mpfr_get_d(r, MPFR_RNDN);
}

// The nearest double to a value that compute(r, p) approximates in
// precision p. compute returns how many of r's last bits may be wrong
// (|r - value| <= 2^(EXP(r) - p + lost)), or -1 when r is exact. When both
// ends of that interval round to the same double, so does the value;
// otherwise the precision rises. The values computed this way are
// irrational, so that ends; the highest precision is a backstop. The test
// needs no case of its own for subnormal results or for overflow: the
// rounding to double has them.
template <class F>
double rounded(F compute)
{
    const ExponentRange range(mpfr_get_emin_min(), mpfr_get_emax_max());
    constexpr mpfr_prec_t kStart = 96, kLimit = 1 << 14;
    for (mpfr_prec_t p = kStart;; p *= 2) {
        Number r(p);
        const int lost = compute(static_cast<mpfr_ptr>(r), p);
        const double d = mpfr_get_d(r, MPFR_RNDN);
        if (lost < 0 || !mpfr_regular_p(r) || p >= kLimit) return d;
        Number lo(p), hi(p);
        const mpfr_exp_t e = mpfr_get_exp(r) - p + lost;
        mpfr_set_ui_2exp(lo, 1, e, MPFR_RNDN);
        mpfr_add(hi, r, lo, MPFR_RNDU);
        mpfr_sub(lo, r, lo, MPFR_RNDD);
        const double a = mpfr_get_d(lo, MPFR_RNDN), b = mpfr_get_d(hi, MPFR_RNDN);
        if (std::bit_cast<uint64_t>(a) == std::bit_cast<uint64_t>(b)) return d;
    }
}

// The bits lost in f(z) when z is off by a few units, for a function whose
// condition number is about |z|.
int lostByMagnitude(mpfr_srcptr z, int base)
{
    const mpfr_exp_t e = mpfr_get_exp(z);
    return base + (e > 0 ? static_cast<int>(e) : 0);
}

// r = z * 180 / pi: a result in radians turned into degrees. Three more
// roundings, each of half a unit.
void toDegrees(mpfr_ptr r, mpfr_srcptr z, mpfr_prec_t p)
{
    Number pi(p);
    mpfr_const_pi(pi, MPFR_RNDN);
    mpfr_mul_ui(r, z, 180, MPFR_RNDN);
    mpfr_div(r, r, pi, MPFR_RNDN);
}

using Unary = int (*)(mpfr_ptr, mpfr_srcptr, mpfr_rnd_t);
using UnaryU = int (*)(mpfr_ptr, mpfr_srcptr, unsigned long, mpfr_rnd_t);

}  // namespace

namespace truefn {

double degrees(Circular f, double x)
{
    // The underlying function in degrees, reduced exactly by MPFR; the
    // exact values come out exact.
    UnaryU under = mpfr_cosu;
    if (f == Circular::kSin || f == Circular::kCsc) under = mpfr_sinu;
    if (f == Circular::kTan || f == Circular::kCot) under = mpfr_tanu;
    if (f == Circular::kCos || f == Circular::kSin || f == Circular::kTan)
        return direct(x, [&](mpfr_ptr r, mpfr_srcptr a) { return under(r, a, 360, MPFR_RNDN); });
    // 1 over it, one rounding of the true value: cos, sin and tan are
    // exact only where 1 over them is too (0, 1/2, 1 and their negatives,
    // and the poles of tan).
    return rounded([&](mpfr_ptr r, mpfr_prec_t) {
        Number a(53);
        mpfr_set_d(a, x, MPFR_RNDN);
        const int t = under(r, a, 360, MPFR_RNDN);
        if (mpfr_zero_p(r)) {
            mpfr_set_inf(r, 1);
            return -1;
        }
        const int u = mpfr_ui_div(r, 1, r, MPFR_RNDN);
        if (mpfr_zero_p(r)) mpfr_set_zero(r, 1);
        return t == 0 && u == 0 ? -1 : 2;
    });
}

namespace {

// In the order of the enumerations.
const Unary kCircularOfRadians[] = {mpfr_cos, mpfr_sin, mpfr_tan, mpfr_cot, mpfr_sec, mpfr_csc};
const Unary kHyperbolicOfRadians[] = {mpfr_cosh, mpfr_sinh, mpfr_tanh, mpfr_coth, mpfr_sech, mpfr_csch};

double directOfRadians(Unary g, double x)
{
    return direct(x, [&](mpfr_ptr r, mpfr_srcptr a) { return g(r, a, MPFR_RNDN); });
}

}  // namespace

double radians(Circular f, double x) { return directOfRadians(kCircularOfRadians[static_cast<int>(f)], x); }

double hyperbolicRadians(Hyperbolic f, double x)
{
    return directOfRadians(kHyperbolicOfRadians[static_cast<int>(f)], x);
}

double hyperbolicDegrees(Hyperbolic f, double x)
{
    const double sign = std::signbit(x) ? -1.0 : 1.0;
    if (x == 0) {
        if (f == Hyperbolic::kCosh || f == Hyperbolic::kSech) return 1;
        if (f == Hyperbolic::kSinh || f == Hyperbolic::kTanh) return x;
        return sign * kInfinity;  // the poles of coth and csch
    }
    // Beyond 2048 radians every one of them lies outside the double range
    // or rounds to its limit.
    if (std::fabs(x) > 2048 * 57.3) {
        switch (f) {
        case Hyperbolic::kCosh: return kInfinity;
        case Hyperbolic::kSinh: return sign * kInfinity;
        case Hyperbolic::kTanh:
        case Hyperbolic::kCoth: return sign;
        case Hyperbolic::kSech: return 0;
        case Hyperbolic::kCsch: return sign * 0.0;
        }
    }
    Unary g = mpfr_cosh;
    switch (f) {
    case Hyperbolic::kCosh: g = mpfr_cosh; break;
    case Hyperbolic::kSinh: g = mpfr_sinh; break;
    case Hyperbolic::kTanh: g = mpfr_tanh; break;
    case Hyperbolic::kCoth: g = mpfr_coth; break;
    case Hyperbolic::kSech: g = mpfr_sech; break;
    case Hyperbolic::kCsch: g = mpfr_csch; break;
    }
    return rounded([&](mpfr_ptr r, mpfr_prec_t p) {
        // z = x pi / 180 is off by under 3 units in its last place; tanh
        // and coth damp that, the others magnify it by about |z|.
        Number z(p);
        mpfr_const_pi(z, MPFR_RNDN);
        mpfr_mul_d(z, z, x, MPFR_RNDN);
        mpfr_div_ui(z, z, 180, MPFR_RNDN);
        g(r, z, MPFR_RNDN);
        const bool damped = f == Hyperbolic::kTanh || f == Hyperbolic::kCoth;
        return damped ? 4 : lostByMagnitude(z, 5);
    });
}

double inverse(Inverse f, double x, bool inDegrees)
{
    const double sign = std::signbit(x) ? -1.0 : 1.0;
    const double m = std::fabs(x);
    switch (f) {
    case Inverse::kAcos:
    case Inverse::kAsin:
    case Inverse::kAtan: {
        const UnaryU u = f == Inverse::kAcos ? mpfr_acosu : f == Inverse::kAsin ? mpfr_asinu : mpfr_atanu;
        const Unary g = f == Inverse::kAcos ? mpfr_acos : f == Inverse::kAsin ? mpfr_asin : mpfr_atan;
        return direct(x, [&](mpfr_ptr r, mpfr_srcptr a) {
            return inDegrees ? u(r, a, 360, MPFR_RNDN) : g(r, a, MPFR_RNDN);
        });
    }
    case Inverse::kAcot:
        // atan(1/x) is the angle of the point (|x|, sign of x): one rounding.
        return direct(m, [&](mpfr_ptr r, mpfr_srcptr a) {
            Number s(53);
            mpfr_set_d(s, sign, MPFR_RNDN);
            return inDegrees ? mpfr_atan2u(r, s, a, 360, MPFR_RNDN) : mpfr_atan2(r, s, a, MPFR_RNDN);
        });
    case Inverse::kAsec:
    case Inverse::kAcsc: {
        const bool cosine = f == Inverse::kAsec;
        if (isPowerOfTwo(x)) {
            // 1/x is exact (the exact angles 0, 30, 60, 90, 120, 180
            // degrees are among these).
            const UnaryU u = cosine ? mpfr_acosu : mpfr_asinu;
            const Unary g = cosine ? mpfr_acos : mpfr_asin;
            return direct(1 / x, [&](mpfr_ptr r, mpfr_srcptr a) {
                return inDegrees ? u(r, a, 360, MPFR_RNDN) : g(r, a, MPFR_RNDN);
            });
        }
        // acos(1/x) and asin(1/x) are the angles of the points
        // (sign, sqrt(x^2 - 1)) and (sqrt(x^2 - 1), sign): no rounded 1/x,
        // and (m - 1)(m + 1) does not cancel.
        return rounded([&](mpfr_ptr r, mpfr_prec_t p) {
            Number w(p), one(p), s(53);
            mpfr_set_d(w, m, MPFR_RNDN);
            mpfr_sub_ui(w, w, 1, MPFR_RNDN);
            mpfr_set_d(one, m, MPFR_RNDN);
            mpfr_add_ui(one, one, 1, MPFR_RNDN);
            mpfr_mul(w, w, one, MPFR_RNDN);
            mpfr_sqrt(w, w, MPFR_RNDN);
            mpfr_set_d(s, sign, MPFR_RNDN);
            mpfr_srcptr yy = cosine ? static_cast<mpfr_srcptr>(w) : static_cast<mpfr_srcptr>(s);
            mpfr_srcptr xx = cosine ? static_cast<mpfr_srcptr>(s) : static_cast<mpfr_srcptr>(w);
            if (inDegrees)
                mpfr_atan2u(r, yy, xx, 360, MPFR_RNDN);
            else
                mpfr_atan2(r, yy, xx, MPFR_RNDN);
            return 5;
        });
    }
    case Inverse::kAcosh:
    case Inverse::kAsinh:
    case Inverse::kAtanh: {
        const Unary g = f == Inverse::kAcosh ? mpfr_acosh : f == Inverse::kAsinh ? mpfr_asinh : mpfr_atanh;
        if (!inDegrees) return direct(m, [&](mpfr_ptr r, mpfr_srcptr a) { return g(r, a, MPFR_RNDN); });
        return rounded([&](mpfr_ptr r, mpfr_prec_t) {
            Number a(53);
            mpfr_set_d(a, m, MPFR_RNDN);
            if (g(r, a, MPFR_RNDN) == 0 && mpfr_zero_p(r)) return -1;
            toDegrees(r, r, mpfr_get_prec(r));
            return 4;
        });
    }
    case Inverse::kAcoth:
    case Inverse::kAsech:
    case Inverse::kAcsch:
        return rounded([&](mpfr_ptr r, mpfr_prec_t p) {
            Number a(p), b(p);
            mpfr_set_d(a, m, MPFR_RNDN);
            if (f == Inverse::kAcoth) {
                // atanh(1/m) = log1p(2 / (m - 1)) / 2, with no cancellation
                // near 1 or for large m.
                mpfr_sub_ui(a, a, 1, MPFR_RNDN);
                mpfr_ui_div(a, 2, a, MPFR_RNDN);
                mpfr_log1p(r, a, MPFR_RNDN);
                mpfr_div_2ui(r, r, 1, MPFR_RNDN);
            } else if (f == Inverse::kAsech) {
                // acosh(1/m) = log1p((1 - m + sqrt((1 - m)(1 + m))) / m):
                // positive terms only.
                if (m == 1) {
                    mpfr_set_zero(r, 1);
                    return -1;
                }
                mpfr_ui_sub(a, 1, a, MPFR_RNDN);
                mpfr_set_d(b, m, MPFR_RNDN);
                mpfr_add_ui(b, b, 1, MPFR_RNDN);
                mpfr_mul(b, b, a, MPFR_RNDN);
                mpfr_sqrt(b, b, MPFR_RNDN);
                mpfr_add(a, a, b, MPFR_RNDN);
                mpfr_div_d(a, a, m, MPFR_RNDN);
                mpfr_log1p(r, a, MPFR_RNDN);
            } else {
                // asinh(1/m): asinh damps the error of 1/m.
                mpfr_ui_div(a, 1, a, MPFR_RNDN);
                mpfr_asinh(r, a, MPFR_RNDN);
            }
            if (inDegrees) toDegrees(r, r, p);
            return inDegrees ? 8 : 5;
        });
    }
    return 0;
}

double factorialQuotient(unsigned n, unsigned k, unsigned j)
{
    mpz_t num, den;
    mpz_inits(num, den, nullptr);
    mpz_fac_ui(num, n);
    mpz_fac_ui(den, k);
    mpz_divexact(num, num, den);
    mpz_fac_ui(den, j);
    mpq_t q;
    mpq_init(q);
    mpq_set_num(q, num);
    mpq_set_den(q, den);
    mpq_canonicalize(q);
    double d;
    {
        const ExponentRange range(-1073, 1024);
        Number r(53);
        mpfr_set_q(r, q, MPFR_RNDN);
        d = mpfr_get_d(r, MPFR_RNDN);
    }
    mpq_clear(q);
    mpz_clears(num, den, nullptr);
    return d;
}

}  // namespace truefn
