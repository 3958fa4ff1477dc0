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

// Whole numbers are most of what a calculator reads, writes and factors.
// Their sums, differences and products below 2^53 are exact, so the integer
// unit computes them as the rounding would leave them, at a fraction of the
// cost; anything else goes to MPFR.
constexpr uint64_t kMantissaMask = (uint64_t{1} << 52) - 1;
constexpr int64_t kExactLimit = int64_t{1} << 53;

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

// x as a whole number of magnitude below 2^52; false for fractions, larger
// values, -0, infinities and NaN.
bool wholeValue(double x, int64_t& out)
{
    const uint64_t b = bitsOf(x);
    const int biased = static_cast<int>((b >> 52) & 0x7FF);
    if (biased == 0) {
        out = 0;
        return b == 0;  // +0 only: -0 keeps its sign through MPFR
    }
    if (biased < 1023 || biased > 1074) return false;
    const int fractionBits = 1075 - biased;
    const uint64_t mant = (b & kMantissaMask) | (uint64_t{1} << 52);
    if (mant & ((uint64_t{1} << fractionBits) - 1)) return false;
    const int64_t v = static_cast<int64_t>(mant >> fractionBits);
    out = (b >> 63) ? -v : v;
    return true;
}

// The double of a whole number of magnitude at most 2^53 (exact).
double fromWhole(int64_t v)
{
    if (v == 0) return 0.0;
    const uint64_t sign = v < 0 ? uint64_t{1} << 63 : 0;
    const uint64_t a = static_cast<uint64_t>(v < 0 ? -v : v);
    const int top = 63 - __builtin_clzll(a);
    const uint64_t mant = top <= 52 ? a << (52 - top) : a >> (top - 52);
    return fromBits(sign | (static_cast<uint64_t>(top + 1023) << 52) | (mant & kMantissaMask));
}

bool exact(int64_t r) { return r >= -kExactLimit && r <= kExactLimit; }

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

double add(double a, double b)
{
    // Adding +0 changes nothing, except that -0 + +0 is +0.
    if (bitsOf(a) == 0) return bitsOf(b) == uint64_t{1} << 63 ? 0.0 : b;
    if (bitsOf(b) == 0) return bitsOf(a) == uint64_t{1} << 63 ? 0.0 : a;
    int64_t x, y;
    if (wholeValue(a, x) && wholeValue(b, y)) return fromWhole(x + y);  // |x + y| < 2^53
    return run2(mpfr_add, a, b);
}

double sub(double a, double b)
{
    int64_t x, y;
    if (wholeValue(a, x) && wholeValue(b, y)) return fromWhole(x - y);
    return run2(mpfr_sub, a, b);
}

double mul(double a, double b)
{
    int64_t x, y, r;
    // A zero product takes its sign from the factors; leave it to MPFR.
    if (wholeValue(a, x) && wholeValue(b, y) && !__builtin_mul_overflow(x, y, &r) && r != 0 && exact(r))
        return fromWhole(r);
    return run2(mpfr_mul, a, b);
}
double div(double a, double b) { return run2(mpfr_div, a, b); }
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
