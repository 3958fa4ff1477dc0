// Software arithmetic for the qiro program: every operation gives the
// correctly rounded IEEE double. The common cases are computed in the
// integer unit: + - * / of normal doubles with a normal result, whole
// powers and truncation exactly, EXP, LOG, SIN and COS of ordinary
// arguments in fixed point where an error bound proves the rounding.
// Whatever those paths decline (subnormals, infinities, NaN, overflow, an
// approximation too near a half-way point, the other functions) MPFR
// computes at 53 bits in the binary64 exponent range, then subnormalized,
// which gives exactly the correctly rounded double as well.
#include "platform/real.h"
#include "platform/truefn.h"

#if QIRO_SOFT

#include <mpfr.h>

#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <utility>

namespace {

// The conversions below write MPFR's fields directly (the library has no
// faster way in). What they assume of them, the compiler checks: the
// fields, their types and their place in the record. What their values
// mean (a mantissa 0.limb with its top bit set, an exponent of two, a sign
// of +1 or -1) the tests check against the library's own conversions
// (directConversions), rather than every start of the program.
static_assert(MPFR_VERSION_MAJOR == 4, "the record's layout as MPFR 4 has it");
static_assert(std::is_same_v<decltype(__mpfr_struct::_mpfr_prec), mpfr_prec_t>);
static_assert(std::is_same_v<decltype(__mpfr_struct::_mpfr_sign), mpfr_sign_t>);
static_assert(std::is_same_v<decltype(__mpfr_struct::_mpfr_exp), mpfr_exp_t>);
static_assert(std::is_same_v<decltype(__mpfr_struct::_mpfr_d), mp_limb_t*>);
static_assert(std::is_signed_v<mpfr_sign_t> && std::is_signed_v<mpfr_exp_t> && sizeof(mpfr_exp_t) >= 4,
              "signs and exponents of a double fit");
static_assert(offsetof(__mpfr_struct, _mpfr_prec) < offsetof(__mpfr_struct, _mpfr_sign) &&
                  offsetof(__mpfr_struct, _mpfr_sign) < offsetof(__mpfr_struct, _mpfr_exp) &&
                  offsetof(__mpfr_struct, _mpfr_exp) < offsetof(__mpfr_struct, _mpfr_d) &&
                  sizeof(__mpfr_struct) == offsetof(__mpfr_struct, _mpfr_d) + sizeof(mp_limb_t*),
              "the four fields in their order, nothing after the limbs");

void setDouble(mpfr_ptr x, double d);
double getDouble(mpfr_srcptr x);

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
    bool conversionsAgree();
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

// The bit moves against the library's conversions, on doubles that set
// every field differently: signs, exponents far apart, subnormals.
bool Registers::conversionsAgree()
{
    for (double d :
         {1.0, -0.75, 3.0, 0.1, -1.7976931348623157e308, 2.2250738585072014e-308, 5e-324, -1e-310}) {
        setDouble(a, d);
        mpfr_set_d(b, d, MPFR_RNDN);
        if (!mpfr_equal_p(a, b) || getDouble(b) != d) return false;
    }
    return true;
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

// exp, log, sin and cos of ordinary arguments in fixed point: the value is
// approximated in 128-bit words with a known bound on its error, and when
// the approximation and its bound round to the same double, that double is
// the correctly rounded result, the one MPFR gives. Otherwise (when the
// value lies within the bound of a half-way point between two doubles, which
// hardly ever happens, or for arguments outside the ranges below) MPFR
// computes it as before.
using u128 = unsigned __int128;
using i128 = __int128;

constexpr u128 word128(uint64_t hi, uint64_t lo) { return (static_cast<u128>(hi) << 64) | lo; }
// ln 2 and pi/2 with 124 bits after the point, and the 64 bits after those.
constexpr u128 kLn2Q124 = word128(0x0b17217f7d1cf79aULL, 0xbc9e3b39803f2f6aULL);
constexpr uint64_t kLn2Q188 = 0xf40f343267298b62ULL;
constexpr u128 kLn2Q128 = word128(0xb17217f7d1cf79abULL, 0xc9e3b39803f2f6afULL);
constexpr u128 kHalfPiQ124 = word128(0x1921fb54442d1846ULL, 0x9898cc51701b839aULL);
constexpr uint64_t kHalfPiQ188 = 0x252049c1114cf98eULL;
// 1 / ln 2 and 2 / pi with 32 bits after the point: they only choose the
// multiple of ln 2 or pi/2 to take off.
constexpr int64_t kInvLn2Q32 = 6196328018;
constexpr int64_t kTwoByPiQ32 = 2734261102;

// The high 128 bits of a 256-bit product: a truncation, less than one unit
// below the exact value.
u128 mulhi(u128 a, u128 b)
{
    const uint64_t a1 = static_cast<uint64_t>(a >> 64), a0 = static_cast<uint64_t>(a);
    const uint64_t b1 = static_cast<uint64_t>(b >> 64), b0 = static_cast<uint64_t>(b);
    const u128 p00 = static_cast<u128>(a0) * b0, p01 = static_cast<u128>(a0) * b1;
    const u128 p10 = static_cast<u128>(a1) * b0, p11 = static_cast<u128>(a1) * b1;
    const u128 mid = (p00 >> 64) + static_cast<uint64_t>(p01) + static_cast<uint64_t>(p10);
    return p11 + (p01 >> 64) + (p10 >> 64) + (mid >> 64);
}

int leadingZeros(u128 v)
{
    const uint64_t hi = static_cast<uint64_t>(v >> 64);
    return hi ? __builtin_clzll(hi) : 64 + __builtin_clzll(static_cast<uint64_t>(v));
}

// The double nearest to v * 2^scale (with the sign), where v may be off by
// up to err units of its last place. False when that is not certain, or
// when the result is no normal double.
bool roundApproximation(uint64_t sign, u128 v, int scale, u128 err, double& out)
{
    if (v == 0) return false;
    const int lead = leadingZeros(v);
    if (lead > 56) return false;  // too few bits to tell
    v <<= lead;
    err <<= lead;
    constexpr u128 kHalf = static_cast<u128>(1) << 74;  // half a unit in the last kept place
    const u128 rest = v & ((kHalf << 1) - 1);
    const u128 fromHalf = rest > kHalf ? rest - kHalf : kHalf - rest;
    if (err >= kHalf / 4 || fromHalf <= err) return false;
    uint64_t q = static_cast<uint64_t>(v >> 75);  // 53 bits, the top one set
    int e = 127 + scale - lead + 1023;
    if (rest > kHalf && ++q >> 53) {
        q >>= 1;
        ++e;
    }
    if (e < 1 || e > kMaxNormal) return false;
    out = fromBits(sign | (static_cast<uint64_t>(e) << 52) | (q & kMantissaMask));
    return true;
}

// |x| * 2^shift as a whole number taken modulo 2^128 (shift may be
// negative: the bits below the point are dropped).
u128 fixedBits(uint64_t bx, int shift)
{
    const u128 m = mantissaOf(bx);
    const int s = biasedExponent(bx) - 1075 + shift;
    if (s >= 128) return 0;
    return s >= 0 ? m << s : (s > -64 ? m >> -s : 0);
}

// x - k * c in 124-bit fixed point modulo 2^4, read as a signed number,
// for the constant c given to 188 bits; the error is below 2 units.
i128 reduce(uint64_t bx, int64_t k, u128 cQ124, uint64_t cQ188)
{
    u128 x = fixedBits(bx, 124);
    if (bx & kSignBit) x = -x;
    const uint64_t n = static_cast<uint64_t>(k < 0 ? -k : k);
    u128 kc = static_cast<u128>(n) * cQ124 + ((static_cast<u128>(n) * cQ188) >> 64);
    if (k < 0) kc = -kc;
    return static_cast<i128>(x - kc);
}

// The nearest whole number to x * c, for c with 32 bits after the point
// and |x| < 2^30.
int64_t nearestMultiple(uint64_t bx, int64_t cQ32)
{
    const i128 x = static_cast<i128>(fixedBits(bx, 32));
    const i128 p = x * cQ32 + (static_cast<i128>(1) << 63);
    const int64_t k = static_cast<int64_t>(p >> 64);
    return (bx & kSignBit) ? -k : k;
}

// Coefficients 2^126 / d for a table of divisors d (truncated: less than a
// unit off).
template <int N>
struct Coefficients {
    u128 c[N] = {};
    constexpr explicit Coefficients(int kind)
    {
        u128 d = 1;  // k! for exp, (2k+1)! for sin, (2k)! for cos, 2k+1 for atanh
        for (int k = 0; k < N; ++k) {
            if (kind == 0 && k > 0) d *= static_cast<u128>(k);
            if (kind == 1 && k > 0) d *= static_cast<u128>(2 * k) * static_cast<u128>(2 * k + 1);
            if (kind == 2 && k > 0) d *= static_cast<u128>(2 * k - 1) * static_cast<u128>(2 * k);
            if (kind == 3) d = 2 * static_cast<u128>(k) + 1;
            c[k] = (static_cast<u128>(1) << 126) / d;
        }
    }
};
// Enough terms that the first one left out is below 2^-130 on the ranges
// used (|r| <= 0.35 for exp, |r| <= 0.79 for sin and cos, z^2 <= 0.03 for
// atanh).
constexpr Coefficients<28> kExpTerms(0);
constexpr Coefficients<17> kSinTerms(1);
constexpr Coefficients<17> kCosTerms(2);
constexpr Coefficients<26> kAtanhTerms(3);

// sum of c[k] * (sign * t)^k by Horner's rule, t with 128 bits after the
// point; every term is smaller than the one before, so an alternating sum
// stays positive. The result has 126 bits after the point and an error of
// at most N units.
template <int N>
u128 horner(const Coefficients<N>& terms, u128 t, bool alternate)
{
    u128 s = terms.c[N - 1];
    for (int k = N - 2; k >= 0; --k) s = alternate ? terms.c[k] - mulhi(s, t) : terms.c[k] + mulhi(s, t);
    return s;
}

bool expFixed(double a, double& out)
{
    const uint64_t bx = bitsOf(a);
    const int e = biasedExponent(bx);
    // 2^-60 <= |x| < 708: the result is a normal double.
    if (e < 1023 - 60 || !(a > -708 && a < 708)) return false;
    // x = k ln 2 + r with |r| <= 0.35, exp(x) = 2^k exp(r).
    const int64_t k = nearestMultiple(bx, kInvLn2Q32);
    const i128 r = reduce(bx, k, kLn2Q124, kLn2Q188);
    const u128 mag = static_cast<u128>(r < 0 ? -r : r);
    if (mag >= (static_cast<u128>(1) << 124) / 100 * 36) return false;
    // The error of r (2 units at 2^-124) moves exp(r) < 1.42 by under
    // 2^-121.5, the sum's own error is 28 units at 2^-126: 64 units cover both.
    const u128 s = horner(kExpTerms, mag << 4, r < 0);
    return roundApproximation(0, s, static_cast<int>(k) - 126, 64, out);
}

bool logFixed(double a, double& out)
{
    const uint64_t bx = bitsOf(a);
    const int be = biasedExponent(bx);
    if ((bx & kSignBit) || !isNormal(be) || bx == bitsOf(1.0)) return false;
    // x = 2^k m with m in [0.707, 1.414); log x = k ln 2 + 2 atanh(z),
    // z = (m - 1) / (m + 1) = d / s with |z| < 0.172.
    const uint64_t mant = mantissaOf(bx);
    int k = be - 1023;
    uint64_t one = uint64_t{1} << 52;
    if (mant > 0x16A09E667F3BCDULL) {  // above sqrt(2) * 2^52
        ++k;
        one <<= 1;
    }
    const bool negative = mant < one;
    const uint64_t d = negative ? one - mant : mant - one;
    const uint64_t s = one + mant;
    // z with 128 bits after the point, by long division: under a unit off.
    const u128 high = (static_cast<u128>(d) << 64) / s;
    const u128 rem = (static_cast<u128>(d) << 64) % s;
    const u128 z = (high << 64) | static_cast<uint64_t>((rem << 64) / s);
    // atanh z = z * sum z^2k / (2k + 1): 2 units at 2^-126 for z and z^2,
    // 26 for the sum; log m = 2 atanh z has 125 bits after the point.
    const u128 sum = horner(kAtanhTerms, mulhi(z, z), false);
    const u128 logm = mulhi(z, sum);  // 126 bits after the point
    if (k == 0) return roundApproximation(negative ? kSignBit : 0, logm, -125, 32, out);
    // k ln 2 and log m with 116 bits after the point, the larger part first.
    const uint64_t n = static_cast<uint64_t>(k < 0 ? -k : k);
    const u128 kln2 = ((static_cast<u128>(n) * static_cast<uint64_t>(kLn2Q128 >> 64)) << 52) +
                      ((static_cast<u128>(n) * static_cast<uint64_t>(kLn2Q128)) >> 12);
    const u128 part = logm >> 9;
    // |k ln 2| >= 0.69 > |log m|: the sign is k's. Each part is off by
    // less than 2 units at 2^-116.
    const u128 total = (k < 0) == negative ? kln2 + part : kln2 - part;
    return roundApproximation(k < 0 ? kSignBit : 0, total, -116, 8, out);
}

// sin x (cosine false) or cos x (cosine true) for 2^-26 <= |x| < 2^20.
bool sinCosFixed(double a, bool cosine, double& out)
{
    const uint64_t bx = bitsOf(a);
    const int e = biasedExponent(bx);
    if (e < 1023 - 26 || e >= 1023 + 20) return false;
    // x = k pi/2 + r with |r| <= 0.79; the quadrant k mod 4 picks the
    // function of r and its sign.
    const int64_t k = nearestMultiple(bx, kTwoByPiQ32);
    const i128 r = reduce(bx, k, kHalfPiQ124, kHalfPiQ188);
    const u128 mag = static_cast<u128>(r < 0 ? -r : r);
    if (mag >= (static_cast<u128>(1) << 124) / 100 * 80) return false;
    const int quadrant = static_cast<int>((static_cast<uint64_t>(k) + (cosine ? 1 : 0)) & 3);
    const u128 r128 = mag << 4;
    const u128 r2 = mulhi(r128, r128);
    // sin(x + k pi/2) is sin x, cos x, -sin x, -cos x for k = 0, 1, 2, 3
    // and cos x is sin(x + pi/2).
    bool negative = quadrant >= 2;
    u128 v;
    if (quadrant & 1) {
        v = horner(kCosTerms, r2, true);
    } else {
        v = mulhi(r128, horner(kSinTerms, r2, true));
        if (r < 0) negative = !negative;
    }
    // r's error (2 units at 2^-124) moves either value by under 2^-122.9,
    // r^2 and the sum add 19 units at 2^-126: 64 units cover all.
    return roundApproximation(negative ? kSignBit : 0, v, -126, 64, out);
}

}  // namespace

namespace softfp {
bool directConversions() { return regs().conversionsAgree(); }

bool conversionsExact(double d)
{
    Registers& R = regs();
    setDouble(R.a, d);
    mpfr_set_d(R.b, d, MPFR_RNDN);
    if (!mpfr_equal_p(R.a, R.b) && !(mpfr_nan_p(R.a) && mpfr_nan_p(R.b))) return false;
    double back = getDouble(R.b);
    return std::bit_cast<uint64_t>(back) == std::bit_cast<uint64_t>(d) || (std::isnan(back) && std::isnan(d));
}

double viaMpfr(char op, double a, double b)
{
    switch (op) {
    case '+': return run2(mpfr_add, a, b);
    case '-': return run2(mpfr_sub, a, b);
    case '*': return run2(mpfr_mul, a, b);
    case '/': return run2(mpfr_div, a, b);
    case 'E': return run1(mpfr_exp, a);
    case 'L': return run1(mpfr_log, a);
    case 'S': return run1(mpfr_sin, a);
    case 'C': return run1(mpfr_cos, a);
    default: return run2(mpfr_pow, a, b);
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
double exp(double a)
{
    double r;
    return expFixed(a, r) ? r : run1(mpfr_exp, a);
}
double log(double a)
{
    double r;
    return logFixed(a, r) ? r : run1(mpfr_log, a);
}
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
double sin(double a)
{
    double r;
    return sinCosFixed(a, false, r) ? r : run1(mpfr_sin, a);
}
double cos(double a)
{
    double r;
    return sinCosFixed(a, true, r) ? r : run1(mpfr_cos, a);
}
double tan(double a) { return run1(mpfr_tan, a); }
double sinh(double a) { return run1(mpfr_sinh, a); }
double cosh(double a) { return run1(mpfr_cosh, a); }
double tanh(double a) { return run1(mpfr_tanh, a); }
double asin(double a) { return run1(mpfr_asin, a); }
double acos(double a) { return run1(mpfr_acos, a); }
double atan(double a) { return run1(mpfr_atan, a); }
double asinh(double a) { return run1(mpfr_asinh, a); }
double acosh(double a) { return run1(mpfr_acosh, a); }
double atanh(double a) { return run1(mpfr_atanh, a); }
double log10(double a) { return run1(mpfr_log10, a); }
double log2(double a) { return run1(mpfr_log2, a); }
}  // namespace softfp

Real rdegrees(int f, Real x) { return truefn::degrees(static_cast<truefn::Circular>(f), x.bits()); }
Real rdegreesInverse(int f, Real x)
{
    return truefn::inverse(static_cast<truefn::Inverse>(f), x.bits(), true);
}

#endif
