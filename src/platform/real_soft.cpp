// Software arithmetic for the qiro program: every operation is computed by
// MPFR at 53 bits in the binary64 exponent range, then subnormalized, which
// gives exactly the correctly rounded IEEE double.
#include "platform/real.h"

#if QIRO_SOFT

#include <mpfr.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <utility>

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
    if (biased == 0 && mant == 0) {
        mpfr_set_zero(x, (bits >> 63) ? -1 : 1);
        return;
    }
    if (biased == 0x7FF) {
        mpfr_set_d(x, d, MPFR_RNDN);  // infinity, NaN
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
    uint64_t mant = x->_mpfr_d[0] >> 11;  // 53 bits, the top one set
    const uint64_t sign = x->_mpfr_sign < 0 ? uint64_t{1} << 63 : 0;
    const long e = static_cast<long>(x->_mpfr_exp);  // value = 0.mant * 2^e
    uint64_t bits;
    if (e >= -1021) {
        bits = sign | (static_cast<uint64_t>(e + 1022) << 52) | (mant & ((uint64_t{1} << 52) - 1));
    } else {
        // Subnormal: the mantissa moves right; the bits it loses are 0.
        mant >>= (-1021 - e);
        bits = sign | mant;
    }
    double d;
    std::memcpy(&d, &bits, sizeof d);
    return d;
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

constexpr uint64_t kMantissaMask = (uint64_t{1} << 52) - 1;
constexpr uint64_t kHiddenBit = uint64_t{1} << 52;
constexpr uint64_t kSignBit = uint64_t{1} << 63;
constexpr int kMaxNormal = 2046;  // the largest biased exponent of a finite double

uint64_t bitsOf(double d)
{
    uint64_t b;
    std::memcpy(&b, &d, sizeof b);
    return b;
}

double fromBits(uint64_t b)
{
    double d;
    std::memcpy(&d, &b, sizeof d);
    return d;
}

// The four operations of IEEE binary64 with rounding to nearest, ties to
// even, in the integer unit. They cover operands and results in the normal
// range (and the zeros that are plain to get right); everything else
// (subnormals, infinities, NaN, overflow, underflow) is left to MPFR, which
// the callers then use. A double is sign, biased exponent e in 1..2046 and
// 53-bit mantissa m with the top bit set, worth m * 2^(e - 1075).

int biasedExponent(uint64_t b) { return static_cast<int>((b >> 52) & 0x7FF); }
bool isNormal(int e) { return static_cast<unsigned>(e - 1) < kMaxNormal; }
uint64_t mantissaOf(uint64_t b) { return (b & kMantissaMask) | kHiddenBit; }
bool isZero(uint64_t b) { return (b << 1) == 0; }

// Rounds m, whose top bit is bit 52 + extra, to 53 bits (the bits below the
// kept ones are exact, or their lowest one is set for anything lost further
// down) and packs it with the sign and biased exponent e, the exponent of the
// unrounded value. False when the result is not a normal double.
bool roundPack(uint64_t sign, int e, uint64_t m, int extra, double& out)
{
    if (e < 1) return false;  // below the normal range: MPFR rounds it as a subnormal
    const uint64_t rest = m & ((uint64_t{1} << extra) - 1);
    const uint64_t half = uint64_t{1} << (extra - 1);
    uint64_t q = m >> extra;
    if (rest > half || (rest == half && (q & 1))) {
        if (++q >> 53) {
            q >>= 1;
            ++e;
        }
    }
    if (e > kMaxNormal) return false;
    out = fromBits(sign | (static_cast<uint64_t>(e) << 52) | (q & kMantissaMask));
    return true;
}

constexpr int kGuardBits = 10;  // below the 53 kept bits in sums and quotients

bool addNormal(uint64_t ba, uint64_t bb, double& out)
{
    if ((ba & ~kSignBit) < (bb & ~kSignBit)) std::swap(ba, bb);  // |a| >= |b|
    const int ea = biasedExponent(ba), eb = biasedExponent(bb);
    if (!isNormal(ea) || !isNormal(eb)) return false;
    const uint64_t ma = mantissaOf(ba) << kGuardBits;  // top bit 62
    uint64_t mb = mantissaOf(bb) << kGuardBits;
    const int shift = ea - eb;
    if (shift >= 63) {
        mb = 1;  // below every guard bit, but not nothing
    } else if (shift > 0) {
        const bool lost = (mb << (64 - shift)) != 0;
        mb = (mb >> shift) | (lost ? 1 : 0);
    }
    int e = ea;
    uint64_t m;
    if (((ba ^ bb) & kSignBit) == 0) {
        m = ma + mb;
        if (m >> 63) {
            m = (m >> 1) | (m & 1);
            ++e;
        }
    } else {
        m = ma - mb;
        if (m == 0) {
            out = 0.0;  // an exact zero difference is +0
            return true;
        }
        const int lead = __builtin_clzll(m) - 1;
        m <<= lead;
        e -= lead;
    }
    return roundPack(ba & kSignBit, e, m, kGuardBits, out);
}

bool mulNormal(uint64_t ba, uint64_t bb, double& out)
{
    const int ea = biasedExponent(ba), eb = biasedExponent(bb);
    const uint64_t sign = (ba ^ bb) & kSignBit;
    if (!isNormal(ea) || !isNormal(eb)) {
        // Zero times a finite number is a zero with the sign of the product.
        if ((isZero(ba) && eb != 0x7FF) || (isZero(bb) && ea != 0x7FF)) {
            out = fromBits(sign);
            return true;
        }
        return false;
    }
    // The 106-bit product of two mantissas lies in [2^104, 2^106).
    const unsigned __int128 p = static_cast<unsigned __int128>(mantissaOf(ba)) * mantissaOf(bb);
    int e = ea + eb - 1023;
    int drop = 52;
    if (p >> 105) {
        ++e;
        ++drop;
    }
    const uint64_t kept = static_cast<uint64_t>(p >> drop);  // 53 bits
    const uint64_t lost = static_cast<uint64_t>(p) & ((uint64_t{1} << drop) - 1);
    // Two guard bits carry the rounding: the first lost bit, and whether
    // anything else was.
    const uint64_t half = uint64_t{1} << (drop - 1);
    const uint64_t guard = (lost >= half ? 2 : 0) | ((lost & (half - 1)) != 0 ? 1 : 0);
    return roundPack(sign, e, (kept << 2) | guard, 2, out);
}

bool divNormal(uint64_t ba, uint64_t bb, double& out)
{
    const int ea = biasedExponent(ba), eb = biasedExponent(bb);
    const uint64_t sign = (ba ^ bb) & kSignBit;
    if (!isNormal(eb)) return false;
    if (!isNormal(ea)) {
        if (!isZero(ba)) return false;
        out = fromBits(sign);  // zero divided by a normal number
        return true;
    }
    // The quotient of the mantissas lies in (1/2, 2): with 62 bits more in
    // the dividend it has 62 or 63 bits, the remainder tells whether it is
    // exact.
    const uint64_t mb = mantissaOf(bb);
    const unsigned __int128 n = static_cast<unsigned __int128>(mantissaOf(ba)) << 62;
    uint64_t q = static_cast<uint64_t>(n / mb);
    const bool inexact = static_cast<uint64_t>(n % mb) != 0;
    int e = ea - eb + 1023;
    if (!(q >> 62)) {
        q <<= 1;
        --e;
    }
    return roundPack(sign, e, q | (inexact ? 1 : 0), kGuardBits, out);
}

// x^n for a normal x and whole n from 1 to kMaxPowerFast: the mantissa's
// power is formed exactly in a little multi-word integer and rounded once,
// so the result is correctly rounded whatever n is (repeated multiplication
// of doubles would round at every step). False when the result is not a
// normal double; exact tells whether it needed no rounding.
constexpr int kMaxPowerFast = 64;

bool powWhole(uint64_t bx, int n, double& out, bool& exact)
{
    const int ex = biasedExponent(bx);
    if (!isNormal(ex)) return false;
    uint64_t m = mantissaOf(bx);
    const int zeros = __builtin_ctzll(m);
    m >>= zeros;
    // value = m^n * 2^(n * scale)
    const long scale = static_cast<long>(ex) - 1075 + zeros;
    constexpr int kWords = (kMaxPowerFast * 53) / 64 + 2;
    uint64_t w[kWords] = {m};
    int used = 1;
    for (int k = 1; k < n; ++k) {
        uint64_t carry = 0;
        for (int i = 0; i < used; ++i) {
            const unsigned __int128 t = static_cast<unsigned __int128>(w[i]) * m + carry;
            w[i] = static_cast<uint64_t>(t);
            carry = static_cast<uint64_t>(t >> 64);
        }
        if (carry) w[used++] = carry;
    }
    // The top 53 bits and the first bit below them (when there is one), and
    // whether any other bit is set.
    const int topBit = 64 * (used - 1) + 63 - __builtin_clzll(w[used - 1]);
    const int low = topBit - 53;  // the guard bit's position
    uint64_t window;              // bits low .. low + 63
    if (low < 0) {
        window = w[0] << -low;
    } else {
        const int word = low / 64, bit = low % 64;
        window = w[word] >> bit;
        if (bit && word + 1 < used) window |= w[word + 1] << (64 - bit);
    }
    bool sticky = false;
    if (low > 0) {
        for (int i = 0; i < low / 64; ++i) sticky = sticky || w[i] != 0;
        sticky = sticky || (w[low / 64] & ((uint64_t{1} << (low % 64)) - 1)) != 0;
    }
    const uint64_t kept = (window >> 1) & ((uint64_t{1} << 53) - 1);
    const long e = topBit + n * scale + 1023;
    if (e < 1 || e > kMaxNormal) return false;
    const uint64_t sign = ((bx & kSignBit) && (n & 1)) ? kSignBit : 0;
    const uint64_t extended = (kept << 2) | ((window & 1) << 1) | (sticky ? 1 : 0);
    exact = (extended & 3) == 0;
    return roundPack(sign, static_cast<int>(e), extended, 2, out);
}

// y as a whole number of magnitude up to kMaxPowerFast, else 0.
int smallWholeExponent(double y)
{
    if (!(y >= -kMaxPowerFast && y <= kMaxPowerFast)) return 0;
    const int n = static_cast<int>(y);
    return n == y ? n : 0;
}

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

double viaMpfr(char op, double a, double b)
{
    switch (op) {
    case '+':
        return run2(mpfr_add, a, b);
    case '-':
        return run2(mpfr_sub, a, b);
    case '*':
        return run2(mpfr_mul, a, b);
    case '/':
        return run2(mpfr_div, a, b);
    default:
        return run2(mpfr_pow, a, b);
    }
}

double add(double a, double b)
{
    double r;
    const uint64_t ba = bitsOf(a), bb = bitsOf(b);
    if (addNormal(ba, bb, r)) return r;
    // Adding a zero changes nothing, except that -0 + +0 is +0.
    if (isZero(ba) && (!isZero(bb) || ba == 0)) return isZero(bb) ? 0.0 : b;
    if (isZero(bb)) return isZero(ba) ? fromBits(ba & bb) : a;
    return run2(mpfr_add, a, b);
}

double sub(double a, double b)
{
    // a - b is a + -b, signed zeros included; NaN keeps MPFR's own rule.
    double r;
    if (addNormal(bitsOf(a), bitsOf(b) ^ kSignBit, r)) return r;
    return run2(mpfr_sub, a, b);
}

double mul(double a, double b)
{
    double r;
    if (mulNormal(bitsOf(a), bitsOf(b), r)) return r;
    return run2(mpfr_mul, a, b);
}

double div(double a, double b)
{
    double r;
    if (divNormal(bitsOf(a), bitsOf(b), r)) return r;
    return run2(mpfr_div, a, b);
}

// Truncation only clears the fraction bits: a bit operation, no rounding.
double trunc(double a)
{
    const uint64_t b = bitsOf(a);
    const int biased = static_cast<int>((b >> 52) & 0x7FF);
    if (biased >= 1075) return a;                                 // whole already, or inf/NaN
    if (biased < 1023) return fromBits(b & (uint64_t{1} << 63));  // below 1: a signed zero
    const int fractionBits = 1075 - biased;
    return fromBits(b & ~((uint64_t{1} << fractionBits) - 1));
}
double sqrt(double a) { return run1(mpfr_sqrt, a); }
double exp(double a) { return run1(mpfr_exp, a); }
double log(double a) { return run1(mpfr_log, a); }
double pow(double a, double b)
{
    double r;
    bool exact;
    const int n = smallWholeExponent(b);
    if (n > 0 && powWhole(bitsOf(a), n, r, exact)) return r;
    // 1 / x^n rounds only once where x^n is exact.
    if (n < 0 && powWhole(bitsOf(a), -n, r, exact) && exact) return div(1.0, r);
    return run2(mpfr_pow, a, b);
}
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
