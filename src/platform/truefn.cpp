#include "platform/truefn.h"

#include <gmp.h>
#include <mpfr.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include "platform/mpfr_range.h"

namespace {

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

// r = f(x pi / 180) in precision p, and the bits that may be wrong.
int hyperbolicOfDegrees(Hyperbolic f, double x, mpfr_ptr r, mpfr_prec_t p)
{
    // z = x pi / 180 is off by under 3 units in its last place; tanh
    // and coth damp that, the others magnify it by about |z|.
    Number z(p);
    mpfr_const_pi(z, MPFR_RNDN);
    mpfr_mul_d(z, z, x, MPFR_RNDN);
    mpfr_div_ui(z, z, 180, MPFR_RNDN);
    kHyperbolicOfRadians[static_cast<int>(f)](r, z, MPFR_RNDN);
    const bool damped = f == Hyperbolic::kTanh || f == Hyperbolic::kCoth;
    return damped ? 4 : lostByMagnitude(z, 5);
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
    return rounded([&](mpfr_ptr r, mpfr_prec_t p) { return hyperbolicOfDegrees(f, x, r, p); });
}

namespace {

// r = acos(1/x) (cosine) or asin(1/x) for |x| >= 1 in precision p, in
// degrees or radians, and the bits that may be wrong.
int arcOfReciprocal(bool cosine, double x, bool inDegrees, mpfr_ptr r, mpfr_prec_t p)
{
    // acos(1/x) and asin(1/x) are the angles of the points
    // (sign, sqrt(x^2 - 1)) and (sqrt(x^2 - 1), sign): no rounded 1/x,
    // and (m - 1)(m + 1) does not cancel.
    const double m = std::fabs(x);
    Number w(p), one(p), s(53);
    mpfr_set_d(w, m, MPFR_RNDN);
    mpfr_sub_ui(w, w, 1, MPFR_RNDN);
    mpfr_set_d(one, m, MPFR_RNDN);
    mpfr_add_ui(one, one, 1, MPFR_RNDN);
    mpfr_mul(w, w, one, MPFR_RNDN);
    mpfr_sqrt(w, w, MPFR_RNDN);
    mpfr_set_d(s, std::signbit(x) ? -1.0 : 1.0, MPFR_RNDN);
    mpfr_srcptr yy = cosine ? static_cast<mpfr_srcptr>(w) : static_cast<mpfr_srcptr>(s);
    mpfr_srcptr xx = cosine ? static_cast<mpfr_srcptr>(s) : static_cast<mpfr_srcptr>(w);
    if (inDegrees)
        mpfr_atan2u(r, yy, xx, 360, MPFR_RNDN);
    else
        mpfr_atan2(r, yy, xx, MPFR_RNDN);
    return 5;
}

// r = acoth, asech or acsch of m (the plain function of 1/m) in precision
// p, and the bits that may be wrong (-1 when exact).
int inverseHyperbolicOfReciprocal(Inverse f, double m, bool inDegrees, mpfr_ptr r, mpfr_prec_t p)
{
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
}

}  // namespace

// ACOS, ASIN or ATAN of a into r, in degrees (a full turn of 360) or in
// radians; MPFR's ternary value.
int circularInverse(Inverse f, mpfr_ptr r, mpfr_srcptr a, bool inDegrees)
{
    if (f == Inverse::kAcos) return inDegrees ? mpfr_acosu(r, a, 360, MPFR_RNDN) : mpfr_acos(r, a, MPFR_RNDN);
    if (f == Inverse::kAsin) return inDegrees ? mpfr_asinu(r, a, 360, MPFR_RNDN) : mpfr_asin(r, a, MPFR_RNDN);
    return inDegrees ? mpfr_atanu(r, a, 360, MPFR_RNDN) : mpfr_atan(r, a, MPFR_RNDN);
}

double inverse(Inverse f, double x, bool inDegrees)
{
    const double sign = std::signbit(x) ? -1.0 : 1.0;
    const double m = std::fabs(x);
    switch (f) {
    case Inverse::kAcos:
    case Inverse::kAsin:
    case Inverse::kAtan:
        return direct(x, [&](mpfr_ptr r, mpfr_srcptr a) { return circularInverse(f, r, a, inDegrees); });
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
        return rounded(
            [&](mpfr_ptr r, mpfr_prec_t p) { return arcOfReciprocal(cosine, x, inDegrees, r, p); });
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
        return rounded(
            [&](mpfr_ptr r, mpfr_prec_t p) { return inverseHyperbolicOfReciprocal(f, m, inDegrees, r, p); });
    }
    return 0;
}

namespace {

// r = r^n for n up to 3, given the bits of r that may be wrong (-1: none);
// returns those of the power. r = v(1 + e) with |e| < 2^(lost + 1 - p)
// becomes v^n (1 + n e) and one more rounding: 3 more bits cover both.
int raised(mpfr_ptr r, unsigned n, int lost)
{
    const int t = mpfr_pow_ui(r, r, n, MPFR_RNDN);
    if (lost < 0) return t == 0 ? -1 : 0;
    return lost + 3;
}

// The double nearest to an integer; an infinity beyond the double range.
double nearest(mpz_srcptr z)
{
    const ExponentRange range(-1073, 1024);
    Number r(53);
    mpfr_set_z(r, z, MPFR_RNDN);
    return mpfr_get_d(r, MPFR_RNDN);
}

// A factorial count beyond this many factors on its smaller side is beyond
// the double range: C(n, s) >= 2^s for s <= n / 2.
constexpr unsigned long kMostFactors = 1100;

// The count n! / (k! j!) of arrangements as its parts: n, the larger M and
// the smaller m of k and j; n! / (M! m!) has n - M factors over m!.
struct Count {
    mpz_t n, big, small;
    Count(double a, double b, bool choosing)
    {
        mpz_inits(n, big, small, nullptr);
        // The whole parts; below 1 that is 0, whose factorial is 1 too.
        mpz_set_d(n, a);
        mpq_t d, e;
        mpq_inits(d, e, nullptr);
        mpq_set_d(d, a);
        mpq_set_d(e, b);
        mpq_sub(d, d, e);
        mpz_fdiv_q(big, mpq_numref(d), mpq_denref(d));
        mpq_clears(d, e, nullptr);
        if (choosing) mpz_set_d(small, b);
        if (mpz_cmp(big, small) < 0) mpz_swap(big, small);
    }
    Count(const Count&) = delete;
    Count& operator=(const Count&) = delete;
    ~Count() { mpz_clears(n, big, small, nullptr); }
    // Whether the count is certainly beyond the double range without
    // computing it: n! / (M! m!) >= C(n, n - M).
    bool surelyHuge() const
    {
        mpz_t t;
        mpz_init(t);
        mpz_sub(t, n, big);
        const bool huge = mpz_cmp_ui(t, kMostFactors) > 0 && mpz_cmp_ui(big, kMostFactors) > 0;
        mpz_clear(t);
        return huge;
    }
};

}  // namespace

double circularPower(Circular f, double x, bool inDegrees, unsigned n)
{
    const int k = static_cast<int>(f);
    return rounded([&](mpfr_ptr r, mpfr_prec_t) {
        Number a(53);
        mpfr_set_d(a, x, MPFR_RNDN);
        int t;
        int lost = 0;
        if (!inDegrees) {
            t = kCircularOfRadians[k](r, a, MPFR_RNDN);
        } else {
            // The partner of a reciprocal: tan for cot, cos for sec, sin for csc.
            const int partner = k < 3 ? k : (k + 2) % 3;
            const UnaryU under = partner == 0 ? mpfr_cosu : partner == 1 ? mpfr_sinu : mpfr_tanu;
            t = under(r, a, 360, MPFR_RNDN);
            if (k >= 3) {
                t |= mpfr_ui_div(r, 1, r, MPFR_RNDN);
                lost = 1;
            }
        }
        return raised(r, n, t == 0 ? -1 : lost);
    });
}

double hyperbolicPower(Hyperbolic f, double x, bool inDegrees, unsigned n)
{
    // Where every one of them is 0, +-1 or beyond the range (as above), its
    // powers are exact.
    if (std::fabs(x) > (inDegrees ? 2048 * 57.3 : 2048)) {
        const double v = inDegrees ? hyperbolicDegrees(f, x) : hyperbolicRadians(f, x);
        return n == 2 ? v * v : v * v * v;
    }
    return rounded([&](mpfr_ptr r, mpfr_prec_t p) {
        if (inDegrees) return raised(r, n, hyperbolicOfDegrees(f, x, r, p));
        Number a(53);
        mpfr_set_d(a, x, MPFR_RNDN);
        const int t = kHyperbolicOfRadians[static_cast<int>(f)](r, a, MPFR_RNDN);
        return raised(r, n, t == 0 ? -1 : 0);
    });
}

double inversePower(Inverse f, double x, bool inDegrees, unsigned n)
{
    return rounded([&](mpfr_ptr r, mpfr_prec_t p) {
        Number a(53);
        mpfr_set_d(a, x, MPFR_RNDN);
        int lost = 0;
        switch (f) {
        case Inverse::kAcos:
        case Inverse::kAsin:
        case Inverse::kAtan: lost = circularInverse(f, r, a, inDegrees) == 0 ? -1 : 0; break;
        case Inverse::kAcot: {
            // The angle of the point (|x|, sign of x), as above.
            Number s(53);
            mpfr_set_d(s, std::signbit(x) ? -1.0 : 1.0, MPFR_RNDN);
            mpfr_abs(a, a, MPFR_RNDN);
            if (inDegrees)
                mpfr_atan2u(r, s, a, 360, MPFR_RNDN);
            else
                mpfr_atan2(r, s, a, MPFR_RNDN);
            break;
        }
        case Inverse::kAsec:
        case Inverse::kAcsc: lost = arcOfReciprocal(f == Inverse::kAsec, x, inDegrees, r, p); break;
        case Inverse::kAcosh:
        case Inverse::kAsinh:
        case Inverse::kAtanh: {
            const Unary g = f == Inverse::kAcosh   ? mpfr_acosh
                            : f == Inverse::kAsinh ? mpfr_asinh
                                                   : mpfr_atanh;
            lost = g(r, a, MPFR_RNDN) == 0 ? -1 : 0;
            if (inDegrees && !mpfr_zero_p(r)) {
                toDegrees(r, r, p);
                lost = 4;
            }
            break;
        }
        default: lost = inverseHyperbolicOfReciprocal(f, x, inDegrees, r, p); break;
        }
        return raised(r, n, lost);
    });
}

double radiansToDegrees(double x)
{
    return rounded([&](mpfr_ptr r, mpfr_prec_t p) {
        Number a(53);
        mpfr_set_d(a, x, MPFR_RNDN);
        toDegrees(r, a, p);
        return 2;
    });
}

double degreesToRadians(double x)
{
    return rounded([&](mpfr_ptr r, mpfr_prec_t p) {
        Number pi(p);
        mpfr_const_pi(pi, MPFR_RNDN);
        mpfr_mul_d(r, pi, x, MPFR_RNDN);
        mpfr_div_ui(r, r, 180, MPFR_RNDN);
        return 2;
    });
}

double factorial(unsigned n)
{
    static const auto table = [] {
        std::array<double, 171> t{};
        mpz_t f;
        mpz_init_set_ui(f, 1);
        for (unsigned i = 0; i < t.size(); ++i) {
            if (i > 1) mpz_mul_ui(f, f, i);
            t[i] = nearest(f);
        }
        mpz_clear(f);
        return t;
    }();
    if (n >= table.size()) return kInfinity;
    return table[n];
}

double arrangements(double a, double b, bool choosing)
{
    const Count q(a, b, choosing);
    if (q.surelyHuge()) return kInfinity;
    // The factors M + 1 ... n one by one, until the product is beyond the
    // range even over m!.
    mpz_t p, i, under;
    mpz_inits(p, i, under, nullptr);
    mpz_fac_ui(under, mpz_get_ui(q.small));
    const size_t limit = mpz_sizeinbase(under, 2) + 1026;
    mpz_set_ui(p, 1);
    bool huge = false;
    for (mpz_add_ui(i, q.big, 1); mpz_cmp(i, q.n) <= 0 && !huge; mpz_add_ui(i, i, 1)) {
        mpz_mul(p, p, i);
        huge = mpz_sizeinbase(p, 2) > limit;
    }
    double d = kInfinity;
    if (!huge) {
        mpz_divexact(p, p, under);
        d = nearest(p);
    }
    mpz_clears(p, i, under, nullptr);
    return d;
}

double logArrangements(double a, double b, bool choosing)
{
    const Count q(a, b, choosing);
    // ln n! - ln M! - ln m!, in a precision that keeps the difference of
    // the first two (each up to about 2^1034) to 60 bits.
    const ExponentRange range(mpfr_get_emin_min(), mpfr_get_emax_max());
    constexpr mpfr_prec_t kPrecision = 1100;
    Number r(kPrecision), t(kPrecision);
    const auto lnFactorial = [&](mpfr_ptr out, mpz_srcptr z) {
        mpfr_set_z(out, z, MPFR_RNDN);
        mpfr_add_ui(out, out, 1, MPFR_RNDN);
        mpfr_lngamma(out, out, MPFR_RNDN);
    };
    lnFactorial(r, q.n);
    lnFactorial(t, q.big);
    mpfr_sub(r, r, t, MPFR_RNDN);
    lnFactorial(t, q.small);
    mpfr_sub(r, r, t, MPFR_RNDN);
    return mpfr_get_d(r, MPFR_RNDN);
}

}  // namespace truefn
