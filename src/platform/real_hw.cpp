// Corrections to the C library's arithmetic for the qiro87 program, where
// its result can differ from the correctly rounded one that the software
// arithmetic of qiro gives.
#include "platform/real.h"
#include "platform/truefn.h"

#if !QIRO_SOFT

#include <mpfr.h>

#include <cfloat>
#include <cstdint>
#include <cstring>

namespace {

// A whole number of up to 8192 bits, least significant limb first.
constexpr int kLimbs = 129;
constexpr long kMaxWholeExponent = 4096;

struct Big {
    uint64_t d[kLimbs];
    int n = 0;  // limbs in use; the top one is not 0
};

// p *= m; false when the product would outgrow the limbs.
bool multiply(Big& p, uint64_t m)
{
    unsigned __int128 carry = 0;
    for (int i = 0; i < p.n; ++i) {
        const unsigned __int128 t = static_cast<unsigned __int128>(p.d[i]) * m + carry;
        p.d[i] = static_cast<uint64_t>(t);
        carry = t >> 64;
    }
    if (carry) {
        if (p.n == kLimbs) return false;
        p.d[p.n++] = static_cast<uint64_t>(carry);
    }
    return true;
}

long bitLength(const Big& p) { return (p.n - 1) * 64L + (64 - __builtin_clzll(p.d[p.n - 1])); }

bool bitAt(const Big& p, long i) { return i >= 0 && i < p.n * 64L && ((p.d[i / 64] >> (i % 64)) & 1); }

bool anyBitBelow(const Big& p, long i)
{
    for (long w = 0; w < i / 64 && w < p.n; ++w)
        if (p.d[w]) return true;
    return i / 64 < p.n && (i % 64) && (p.d[i / 64] & ((uint64_t{1} << (i % 64)) - 1));
}

// The count bits (at most 64) of p from bit lo upwards.
uint64_t bitsFrom(const Big& p, long lo, long count)
{
    uint64_t r = 0;
    for (long i = count - 1; i >= 0; --i) r = (r << 1) | (bitAt(p, lo + i) ? 1 : 0);
    return r;
}

bool lessThan(const Big& a, const Big& b)
{
    if (a.n != b.n) return a.n < b.n;
    for (int i = a.n - 1; i >= 0; --i)
        if (a.d[i] != b.d[i]) return a.d[i] < b.d[i];
    return false;
}

void subtract(Big& a, const Big& b)  // a -= b, with a >= b
{
    uint64_t borrow = 0;
    for (int i = 0; i < a.n; ++i) {
        const uint64_t bi = i < b.n ? b.d[i] : 0;
        const uint64_t t = a.d[i] - bi - borrow;
        borrow = (a.d[i] < bi || (a.d[i] == bi && borrow)) ? 1 : 0;
        a.d[i] = t;
    }
    while (a.n > 0 && a.d[a.n - 1] == 0) --a.n;
}

void doubleIt(Big& a)  // a *= 2; the caller leaves room for the carry
{
    uint64_t carry = 0;
    for (int i = 0; i < a.n; ++i) {
        const uint64_t top = a.d[i] >> 63;
        a.d[i] = (a.d[i] << 1) | carry;
        carry = top;
    }
    if (carry) a.d[a.n++] = carry;
}

// The double nearest to (p + a little more, when sticky) * 2^scale, ties to
// even, with subnormal results and overflow to infinity as IEEE has them.
double roundScaled(const Big& p, long scale, bool sticky)
{
    const long length = bitLength(p);
    long keep = length + scale + 1074;  // the bits at or above 2^-1074
    if (keep > 53) keep = 53;
    const long drop = length - keep;
    if (drop <= 0) return std::ldexp(static_cast<double>(p.d[0]), static_cast<int>(scale));
    uint64_t q = keep > 0 ? bitsFrom(p, drop, keep) : 0;
    if (bitAt(p, drop - 1) && (sticky || anyBitBelow(p, drop - 1) || (q & 1))) ++q;
    long exponent = scale + drop;
    if (exponent > 2048) exponent = 2048;
    return std::ldexp(static_cast<double>(q), static_cast<int>(exponent));
}

// x^k for a whole k other than 0 from the exact value of |x|^|k|; false when
// that value has too many bits.
bool wholePower(double x, long k, double& result)
{
    // |x| = m * 2^e with m odd.
    int e = 0;
    const double f = std::frexp(std::fabs(x), &e);
    uint64_t m = static_cast<uint64_t>(std::ldexp(f, 53));
    e -= 53;
    while ((m & 1) == 0) {
        m >>= 1;
        ++e;
    }
    const long n = k < 0 ? -k : k;
    Big p;
    p.d[0] = 1;
    p.n = 1;
    for (long i = 0; i < n; ++i)
        if (!multiply(p, m)) return false;
    double r;
    if (k > 0) {
        r = roundScaled(p, e * n, false);
    } else {
        // 2^-(e*n) / p: the quotient to 56 bits and whether a remainder is left.
        const long length = bitLength(p);
        if (length >= (kLimbs - 1) * 64L) return false;
        Big rem;
        rem.n = static_cast<int>(length / 64 + 1);
        for (int i = 0; i < rem.n; ++i) rem.d[i] = 0;
        rem.d[length / 64] = uint64_t{1} << (length % 64);
        subtract(rem, p);  // 2^length > p, so the first quotient bit is 1
        uint64_t q = 1;
        for (int i = 0; i < 55; ++i) {
            doubleIt(rem);
            q <<= 1;
            if (!lessThan(rem, p)) {
                subtract(rem, p);
                q |= 1;
            }
        }
        Big quotient;
        quotient.d[0] = q;
        quotient.n = 1;
        r = roundScaled(quotient, -e * n - length - 55, rem.n != 0);
    }
    result = (x < 0 && (n & 1)) ? -r : r;
    return true;
}

// How far the C library's extended-precision functions may lie from the
// exact value, in units of the last place of their result. Over millions of
// arguments they stay within 3; the rest is margin.
constexpr long double kMaxError = 16;
static_assert(LDBL_MANT_DIG >= 64, "the extended format keeps bits beyond a double's 53");
// One unit in the last place of an extended result, in units of the last
// place of the double it rounds to.
constexpr long double kExtendedUlp = 1.0L / (1ULL << (LDBL_MANT_DIG - 53));

// The exact results, the doubles qiro's software arithmetic gives: MPFR at
// 53 bits in the binary64 exponent range, subnormalized. Only the rare
// results that the extended precision cannot round with certainty come here.
struct Exact {
    mpfr_t a, b, r;
    Exact()
    {
        mpfr_set_emin(-1073);
        mpfr_set_emax(1024);
        mpfr_init2(a, 53);
        mpfr_init2(b, 53);
        mpfr_init2(r, 53);
    }
    ~Exact()
    {
        mpfr_clear(a);
        mpfr_clear(b);
        mpfr_clear(r);
        mpfr_free_cache();
    }
};

Exact& exact()
{
    static Exact E;
    return E;
}

using Unary = int (*)(mpfr_ptr, mpfr_srcptr, mpfr_rnd_t);

double finish(Exact& E, int ternary)
{
    mpfr_subnormalize(E.r, ternary, MPFR_RNDN);
    return mpfr_get_d(E.r, MPFR_RNDN);
}

double exactly(Unary f, double x)
{
    Exact& E = exact();
    mpfr_set_d(E.a, x, MPFR_RNDN);
    return finish(E, f(E.r, E.a, MPFR_RNDN));
}

double exactPow(double x, double y)
{
    Exact& E = exact();
    mpfr_set_d(E.a, x, MPFR_RNDN);
    mpfr_set_d(E.b, y, MPFR_RNDN);
    return finish(E, mpfr_pow(E.r, E.a, E.b, MPFR_RNDN));
}

// The extended result rounded to double, or the exact result where the
// extended one is too close to a rounding boundary to be trusted.
double rounded(long double r, Unary f, double x)
{
    return hwfp::mayRoundWrong(r) ? exactly(f, x) : static_cast<double>(r);
}

// sin x, or cos x, in extended precision. The C library reduces every
// argument beyond pi/4 by its general method, which costs as much as the
// rest of a statement. Below 2^20 three parts of pi/2 do it: k < 2^20, so
// k C1 and k C2 (44 bits each) are exact, x - k C1 is exact (the two lie
// within a factor of 2), and the two later steps round off at most a unit
// of the remainder's last place, while the parts leave out k 2^-156. That
// holds the remainder within 2 units of its last place unless it is tiny,
// near a multiple of pi/2: that case goes to the library.
long double sinOrCos(double x, bool cosine)
{
    const long double ax = x;
    if (!(std::fabs(x) > 0.7854 && std::fabs(x) < 0x1p20)) return cosine ? std::cos(ax) : std::sin(ax);
    constexpr long double kTwoOverPi = 0xa2f9836e4e44152ap-64L;
    constexpr long double kC1 = 0xc90fdaa221700000p-63L;
    constexpr long double kC2 = -0xe7b9676733b00000p-108L;
    constexpr long double kC3 = 0xb80dc1cd129024e1p-155L;
    // rint gives the whole number nearbyint does; nearbyint also keeps the
    // inexact flag clear, which nothing here reads, by saving and restoring
    // the floating-point environment, which cost 4% of the time of a file
    // of mixed statements.
    const long double k = std::rint(ax * kTwoOverPi);
    const long double r = ((ax - k * kC1) - k * kC2) - k * kC3;
    if (std::fabs(r) < 0x1p-60L) return cosine ? std::cos(ax) : std::sin(ax);
    // x = k pi/2 + r: the quadrant k mod 4 picks the function and the sign;
    // cos x is sin(x + pi/2).
    const unsigned quadrant = (static_cast<unsigned>(static_cast<long long>(k)) + (cosine ? 1 : 0)) & 3;
    const long double v = quadrant & 1 ? std::cos(r) : std::sin(r);
    return quadrant & 2 ? -v : v;
}

}  // namespace

namespace hwfp {

bool mayRoundWrong(long double r)
{
    // Zero, infinities and NaN are what the exact computation gives too.
    if (r == 0 || !std::isfinite(r)) return false;
    // Below 2^-1022 a double keeps fewer than 53 bits, and near 2^1024 the
    // rounding meets overflow: both rare enough to leave to the exact way.
    const long double magnitude = std::fabs(r);
    if (magnitude < 0x1p-1022L || magnitude >= 0x1.fffffffffffffp1023L) return true;
    const double d = static_cast<double>(r);  // the nearest double
    uint64_t bits;
    std::memcpy(&bits, &d, sizeof bits);
    // d's unit in the last place, 2^(biased exponent - 1075), as a double;
    // where d is a power of two reached from below, the unit of r's binade.
    const uint64_t biased = (bits >> 52) & 0x7FF;
    uint64_t ulpBits = biased > 52 ? (biased - 52) << 52 : uint64_t{1} << (biased - 1);
    double ulp;
    std::memcpy(&ulp, &ulpBits, sizeof ulp);
    long double unit = ulp;
    if ((bits & ((uint64_t{1} << 52) - 1)) == 0 && magnitude < std::fabs(static_cast<long double>(d)))
        unit /= 2;
    // r - d is exact: the bits that rounding dropped, at most half a unit.
    // Within the error bound of that half the rounding may go either way.
    const long double dropped = std::fabs(r - static_cast<long double>(d));
    return dropped >= unit * (0.5L - kMaxError * kExtendedUlp);
}

double exp(double x) { return rounded(std::exp(static_cast<long double>(x)), mpfr_exp, x); }
double log(double x) { return rounded(std::log(static_cast<long double>(x)), mpfr_log, x); }
double sin(double x) { return rounded(sinOrCos(x, false), mpfr_sin, x); }
double cos(double x) { return rounded(sinOrCos(x, true), mpfr_cos, x); }
double tan(double x) { return rounded(std::tan(static_cast<long double>(x)), mpfr_tan, x); }
double sinh(double x) { return rounded(std::sinh(static_cast<long double>(x)), mpfr_sinh, x); }
double cosh(double x) { return rounded(std::cosh(static_cast<long double>(x)), mpfr_cosh, x); }
double tanh(double x) { return rounded(std::tanh(static_cast<long double>(x)), mpfr_tanh, x); }
double asin(double x) { return rounded(std::asin(static_cast<long double>(x)), mpfr_asin, x); }
double acos(double x) { return rounded(std::acos(static_cast<long double>(x)), mpfr_acos, x); }
double atan(double x) { return rounded(std::atan(static_cast<long double>(x)), mpfr_atan, x); }
double asinh(double x) { return rounded(std::asinh(static_cast<long double>(x)), mpfr_asinh, x); }
double acosh(double x) { return rounded(std::acosh(static_cast<long double>(x)), mpfr_acosh, x); }
double atanh(double x) { return rounded(std::atanh(static_cast<long double>(x)), mpfr_atanh, x); }
double log10(double x) { return rounded(std::log10(static_cast<long double>(x)), mpfr_log10, x); }
double log2(double x) { return rounded(std::log2(static_cast<long double>(x)), mpfr_log2, x); }

double degrees(int f, double x)
{
    const auto exactWay = [&] { return truefn::degrees(static_cast<truefn::Circular>(f), x); };
    // The exact values lie at multiples of 15 degrees (and only there: a
    // rational angle in degrees has a rational sine only at multiples of
    // 30, a rational tangent only at multiples of 45).
    if (!std::isfinite(x) || std::fmod(x, 15) == 0) return exactWay();
    // x = 90 q + d with |d| <= 45, both steps exact: fmod is, and d is a
    // multiple of the unit of r's last place smaller than r.
    const double r = std::fmod(x, 360);
    const double q = std::nearbyint(r / 90);
    const double d = r - 90 * q;
    const int quadrant = (static_cast<int>(q) % 4 + 4) % 4;
    // d pi / 180 is off by under 2 units of its last place; on |d| <= 45
    // the functions magnify that by at most pi/2.
    constexpr long double kRadPerDeg = 0.0174532925199432957692369076848861271L;
    const long double t = static_cast<long double>(d) * kRadPerDeg;
    long double v;
    if (f == 2 || f == 3) {
        v = quadrant % 2 == 0 ? std::tan(t) : -1 / std::tan(t);
    } else {
        // sin(90 q + d) by the quadrant, and cos(y) is sin(y + 90).
        const int k = (quadrant + (f == 0 || f == 4 ? 1 : 0)) % 4;
        v = k % 2 == 0 ? std::sin(t) : std::cos(t);
        if (k >= 2) v = -v;
    }
    // The reciprocals: one more rounding of half a unit.
    if (f >= 3) v = 1 / v;
    return mayRoundWrong(v) ? exactWay() : static_cast<double>(v);
}

double degreesInverse(int f, double x)
{
    const long double y = x;
    long double v;
    switch (f) {
    case 0: v = std::acos(y); break;
    case 1: v = std::asin(y); break;
    case 2: v = std::atan(y); break;
    default: v = std::atan2(y < 0 ? -1.0L : 1.0L, std::fabs(y)); break;  // atan(1/x)
    }
    constexpr long double kDegPerRad = 57.2957795130823208767981548141051703L;
    v *= kDegPerRad;
    if (!mayRoundWrong(v)) return static_cast<double>(v);
    return truefn::inverse(static_cast<truefn::Inverse>(f), x, true);
}

double pow(double x, double y)
{
    if (x != 0 && std::isfinite(x) && y != 0 && std::fabs(y) <= kMaxWholeExponent && y == std::trunc(y)) {
        // Far beyond the double range the library's infinity or 0 is exact.
        const double magnitude = y * std::log2(std::fabs(x));
        double r;
        if (magnitude < 1100 && magnitude > -1200 && wholePower(x, static_cast<long>(y), r)) return r;
    }
    // Extended precision, rounded once as for the other functions.
    const long double r = std::pow(static_cast<long double>(x), static_cast<long double>(y));
    return mayRoundWrong(r) ? exactPow(x, y) : static_cast<double>(r);
}

}  // namespace hwfp

#endif
