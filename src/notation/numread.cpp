#include "notation/numread.h"

#include <gmp.h>
#include <mpfr.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cassert>
#include <cmath>
#include <cstring>
#include <iterator>
#include <string>

#include "calc.h"
#include "notation/numwrite.h"
#include "notation/state.h"
#include "notation/tens.h"
#include "platform/ascii.h"
#include "platform/mathlib.h"
#include "platform/mpfr_range.h"
#include "platform/mpz.h"
#include "platform/real.h"
#include "report/messages.h"

// The reader first walks the grammar, testing every character with adigit
// (which prints the traces), and only notes where each run of digits lies.
// The value is then computed from those runs as the exact value of the
// digits in their base, rounded once to the nearest double (ties to even,
// subnormals included). This is a conversion, not arithmetic: both programs
// run the same integer code, so they read every text as the same double.
//
// Most texts are a few digits with a small exponent; they are done in 128-bit
// integers. Everything else goes through GMP, after the double range has been
// checked, so that a huge exponent costs nothing.

namespace {

bool isPrefixedBaseOk(Real b) { return (b >= 2 && b <= 36) || b == 60; }

// A whole base up to 36 as a number, 0 for any other.
uint64_t wholeBaseOf(Real base)
{
    const double b = toD(base);
    return b <= 36 && static_cast<double>(static_cast<uint64_t>(b)) == b ? static_cast<uint64_t>(b) : 0;
}

struct Run {
    const char* begin;
    const char* end;
    long length() const { return static_cast<long>(end - begin); }
};

// Exponents are saturated here; anything larger is far outside the double
// range for any non-zero mantissa of a text that fits in memory.
constexpr long kExponentCap = 1000000000000000L;  // 10^15

// ---------------------------------------------------------------------------
// Rounding an exact binary value to a double.

constexpr int kMinUnit = -1074;  // the place of the smallest subnormal

struct Rounded {
    double value;   // the magnitude, or infinity when beyond the largest double
    bool overflow;  // the value rounds beyond the largest double
};

// The double nearest to (m + d) * 2^e, where 0 <= d < 1 and d > 0 exactly when
// `sticky` is set. The caller keeps at least two bits below the last place of
// the result in m whenever `sticky` may be set, so the round bit is in m.
Rounded roundBinary(unsigned __int128 m, long e, bool sticky)
{
    if (m == 0) return {0.0, false};
    const long top = bitLength(m) - 1 + e;
    const long unit = top - 52 > kMinUnit ? top - 52 : kMinUnit;
    const long shift = unit - e;
    uint64_t q;
    if (shift <= 0) {
        q = static_cast<uint64_t>(m << -shift);
    } else if (shift >= 128) {
        q = 0;  // below half of the smallest subnormal
    } else {
        const unsigned __int128 one = 1;
        const unsigned __int128 rest = m & ((one << shift) - 1);
        const unsigned __int128 half = one << (shift - 1);
        q = static_cast<uint64_t>(m >> shift);
        if (rest > half || (rest == half && (sticky || (q & 1)))) ++q;
    }
    if (q == 0) return {0.0, false};
    // q is at most 2^53: a carry out of the 53 bits moves the exponent.
    long place = unit;
    if (q >> 53) {
        q >>= 1;
        ++place;
    }
    uint64_t bits;
    if (q >> 52) {
        const long biased = place + 52 + 1023;
        if (biased >= 2047) return {HUGE_VAL, true};
        bits = (static_cast<uint64_t>(biased) << 52) | (q & ((uint64_t{1} << 52) - 1));
    } else {
        bits = q;  // a subnormal: place is the smallest unit
    }
    return {std::bit_cast<double>(bits), false};
}

// ---------------------------------------------------------------------------
// The exact slow path.

// The double nearest to a / b * 2^e (a >= 0, b > 0). a and b are used up.
Rounded roundQuotient(mpz_t a, mpz_t b, long e)
{
    if (mpz_sgn(a) == 0) return {0.0, false};
    // The top bit of a / b lies at `estimate` or one place below it.
    const long estimate =
        static_cast<long>(mpz_sizeinbase(a, 2)) - static_cast<long>(mpz_sizeinbase(b, 2)) + e;
    // Keep three bits below the 53 of a normal result, two below a subnormal's.
    const long unit = estimate - 55 > kMinUnit - 2 ? estimate - 55 : kMinUnit - 2;
    const long shift = e - unit;
    if (shift >= 0)
        mpz_mul_2exp(a, a, static_cast<mp_bitcnt_t>(shift));
    else
        mpz_mul_2exp(b, b, static_cast<mp_bitcnt_t>(-shift));
    Mpz q, r;
    mpz_tdiv_qr(q.z, r.z, a, b);
    return roundBinary(mpz_get_ui(q.z), unit, mpz_sgn(r.z) != 0);
}

// A base as P * 2^-t with P a whole number: t is 0 for the whole bases, and
// a fractional base such as 16.5 is 33 * 2^-1.
struct ExactBase {
    uint64_t p;
    long t;
};

ExactBase exactBase(double b)
{
    if (b >= 2 && b <= 36 && b == std::floor(b)) return {static_cast<uint64_t>(b), 0};
    int exp2 = 0;
    double mant = std::frexp(b, &exp2);  // b = mant * 2^exp2, mant in [0.5, 1)
    auto p = static_cast<uint64_t>(std::ldexp(mant, 53));
    long t = 53 - exp2;
    const long zeros = std::min<long>(std::countr_zero(p), t);
    p >>= zeros;
    t -= zeros;
    if (t < 0) {
        p <<= -t;
        t = 0;
    }
    return {p, t};
}

// The significant digits of the integer and fraction runs: leading and
// trailing zeros are left out. `scale` is the power of the base by which the
// digits, read as a whole number, are to be multiplied.
struct Significand {
    std::string digits;  // digit characters
    long scale = 0;
};

Significand significand(const Run& whole, const Run& fraction)
{
    Significand s;
    const Run runs[2] = {whole, fraction};
    long pendingZeros = 0;
    for (const Run& run : runs) {
        for (const char* p = run.begin; p != run.end; ++p) {
            if (*p == '0') {
                if (!s.digits.empty()) ++pendingZeros;
                continue;
            }
            s.digits.append(static_cast<size_t>(pendingZeros), '0');
            pendingZeros = 0;
            s.digits.push_back(*p);
        }
    }
    // The digits stand for whole * base^fractionLength + fraction; dropped
    // trailing zeros raise the scale back.
    s.scale = pendingZeros - fraction.length();
    return s;
}

// The digits as a whole number in the base P * 2^-t, times 2^(t * (n - 1)).
void digitsValue(mpz_t out, const std::string& digits, const ExactBase& base)
{
    if (base.t == 0 && base.p <= 36) {
        mpz_set_str(out, digits.c_str(), static_cast<int>(base.p));
        return;
    }
    // Horner's rule over a common denominator 2^(t * (n - 1)).
    mpz_set_ui(out, 0);
    Mpz term;
    long i = 0;
    for (char ch : digits) {
        mpz_mul_ui(out, out, base.p);
        mpz_set_ui(term.z, static_cast<unsigned long>(digitValue(ch)));
        mpz_mul_2exp(term.z, term.z, static_cast<mp_bitcnt_t>(base.t * i));
        mpz_add(out, out, term.z);
        ++i;
    }
}

// The double nearest to num * base^k / den * 2^e, or the sure answer when
// the double range decides it. num >= 0 is used up.
Rounded roundScaled(mpz_t num, const ExactBase& base, long k, unsigned long den, long e)
{
    if (mpz_sgn(num) == 0) return {0.0, false};
    const double log2Base = std::log2(static_cast<double>(base.p)) - static_cast<double>(base.t);
    const double bits = static_cast<double>(mpz_sizeinbase(num, 2));
    // num lies in [2^(bits - 1), 2^bits); the margins of 2 cover the rounding
    // of this estimate many times over.
    const double low = bits - 1 + static_cast<double>(k) * log2Base - std::log2(static_cast<double>(den)) +
                       static_cast<double>(e);
    const double high = low + 1 + std::log2(static_cast<double>(den));
    if (low > 1026) return {HUGE_VAL, true};
    if (high < -1077) return {0.0, false};

    Mpz a, b, power;
    mpz_swap(a.z, num);
    mpz_set_ui(b.z, den);
    const unsigned long magnitude = static_cast<unsigned long>(k < 0 ? -k : k);
    mpz_ui_pow_ui(power.z, base.p, magnitude);
    if (k >= 0)
        mpz_mul(a.z, a.z, power.z);
    else
        mpz_mul(b.z, b.z, power.z);
    return roundQuotient(a.z, b.z, e - base.t * k);
}

// ---------------------------------------------------------------------------
// The fast path: a whole base, digits that fit 64 bits, a small exponent.

// base^k as a 64-bit number, or 0 when it does not fit.
uint64_t smallPower(uint64_t base, long k)
{
    uint64_t r = 1;
    for (long i = 0; i < k; ++i) {
        if (r > UINT64_MAX / base) return 0;
        r *= base;
    }
    return r;
}

// The powers of five below 2^63.
constexpr auto kFivePowers = [] {
    std::array<uint64_t, 28> table{};
    uint64_t v = 1;
    for (uint64_t& entry : table) {
        entry = v;
        v *= 5;
    }
    return table;
}();
static_assert(kFivePowers.back() < (uint64_t{1} << 63) && kFivePowers.back() > ((uint64_t{1} << 63) - 1) / 5,
              "every power of five below 2^63, and no more");
constexpr uint64_t kExactLimit = uint64_t{1} << 53;  // whole numbers up to it are exact doubles

// floor(hi:lo / d) and the remainder, for hi < d.
uint64_t divideWide(uint64_t hi, uint64_t lo, uint64_t d, uint64_t& rem)
{
#if defined(__x86_64__)
    uint64_t q;
    __asm__("divq %4" : "=a"(q), "=d"(rem) : "a"(lo), "d"(hi), "rm"(d) : "cc");
    return q;
#else
    const unsigned __int128 n = (static_cast<unsigned __int128>(hi) << 64) | lo;
    rem = static_cast<uint64_t>(n % d);
    return static_cast<uint64_t>(n / d);
#endif
}

// The double nearest to n / d * 2^e, for any n and any d >= 1 (d is 1 for
// a power-of-two base): n is moved up so that the numerator has 63 bits
// more than d, which keeps it below 2^64 * d (the one hardware division
// cannot overflow) and leaves a quotient of at least 62 bits.
double divideRounded(uint64_t n, uint64_t d, long e)
{
    assert(d >= 1);
    const int s = 64 + bitLength(d) - 1 - bitLength(n);
    assert(s >= 0 && s < 128);
    const unsigned __int128 top = static_cast<unsigned __int128>(n) << s;
    uint64_t rem = 0;
    const uint64_t q = divideWide(static_cast<uint64_t>(top >> 64), static_cast<uint64_t>(top), d, rem);
    return roundBinary(q, e - s, rem != 0).value;
}

// The powers of ten that are exact doubles.
constexpr double kTenPowersExact[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                      1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
// fastValue indexes the table by k only when 5^|k| is an exact double, so
// the table must reach exactly the last such k; 10^k then is exact too.
static_assert(kFivePowers[std::size(kTenPowersExact) - 1] <= kExactLimit &&
              kFivePowers[std::size(kTenPowersExact)] > kExactLimit);

// A sexagesimal text whose fields and seconds digits fit 64 bits and whose
// exponent is 0 or negative: ((3600 h + 60 m) 10^f + s) / (3600 10^(f - k)),
// with 3600 = 2^4 * 225. False when it does not fit.
bool fastSexagesimal(const Run fields[3], const Run& fraction, long k, double& out)
{
    uint64_t x = 0;
    auto gather = [&x](const Run& run) {
        for (const char* p = run.begin; p != run.end; ++p)
            if (__builtin_mul_overflow(x, 10, &x) || __builtin_add_overflow(x, uint64_t(*p - '0'), &x))
                return false;
        return true;
    };
    const long f = fraction.length();
    // 10^19 is the largest power of ten below 2^64.
    if (k > 0 || f > 19) return false;
    static_assert(kFivePowers.size() > 19);
    const uint64_t tenF = kFivePowers[static_cast<size_t>(f)] << f;
    uint64_t hours = 0, minutes = 0;
    if (!gather(fields[0])) return false;
    hours = x;
    x = 0;
    if (!gather(fields[1])) return false;
    minutes = x;
    x = 0;
    if (!gather(fields[2]) || !gather(fraction)) return false;
    uint64_t whole = 0;
    if (__builtin_mul_overflow(hours, 60, &whole) || __builtin_add_overflow(whole, minutes, &whole) ||
        __builtin_mul_overflow(whole, 60, &whole) || __builtin_mul_overflow(whole, tenF, &whole) ||
        __builtin_add_overflow(whole, x, &whole))
        return false;
    if (whole == 0) {
        out = 0;
        return true;
    }
    // 10^(f - k) = 5^(f - k) * 2^(f - k).
    const long tens = f - k;
    if (tens >= static_cast<long>(kFivePowers.size())) return false;
    uint64_t divisor = 0;
    if (__builtin_mul_overflow(kFivePowers[static_cast<size_t>(tens)], uint64_t{225}, &divisor) ||
        divisor >= (uint64_t{1} << 63))
        return false;
    out = divideRounded(whole, divisor, -4 - tens);
    return true;
}

// n * base^k for a whole base, when base^|k| fits 64 bits; false otherwise.
// Where n and the power are exact doubles, one correctly rounded multiply or
// divide gives the answer; else 128-bit integers hold the product or enough
// of the quotient to round it.
bool fastValue(uint64_t n, uint64_t base, long k, double& out)
{
    if (n == 0 || (k == 0 && n <= kExactLimit)) {
        out = static_cast<double>(n);  // exact
        return true;
    }
    const long magnitude = k < 0 ? -k : k;
    // base^k = odd^k * 2^(twos * k): the power of two only moves the point.
    const int twos = std::countr_zero(base);
    const uint64_t odd = base >> twos;
    uint64_t power;
    if (odd == 5) {
        if (magnitude >= static_cast<long>(std::size(kFivePowers))) return false;
        power = kFivePowers[magnitude];
    } else {
        if (magnitude > 64) return false;
        power = smallPower(odd, magnitude);
        if (power == 0) return false;
    }
    const long e = twos * k;
    if (e > 64 || e < -64) return false;
    if (n <= kExactLimit && power <= kExactLimit) {
        // base^|k| is an exact double too. For base 10, power is 5^|k|, so
        // the bound keeps the index within the table (asserted at its side).
        assert(base != 10 || magnitude < static_cast<long>(std::size(kTenPowersExact)));
        const Real whole = Real(static_cast<double>(n));
        const Real scale =
            base == 10 ? Real(kTenPowersExact[magnitude])
                       : Real(std::ldexp(static_cast<double>(power), static_cast<int>(e < 0 ? -e : e)));
        out = toD(k > 0 ? whole * scale : whole / scale);
        return true;
    }
    if (k > 0) {
        out = roundBinary(static_cast<unsigned __int128>(n) * power, e, false).value;
        return true;
    }
    out = divideRounded(n, power, e);
    return true;
}

// n * 10^k through the table of powers: the top 128 bits of n times the
// power's mantissa, rounded once. The mantissa and the product are cut
// short, so the true value lies less than 3 units of the last bit above
// them; false where the two ends of that range round apart (or beyond the
// doubles), which the exact path then decides.
bool tenTableValue(uint64_t n, long k, double& out)
{
    if (k < kTenLowest || k > kTenHighest) return false;
    using U128 = unsigned __int128;
    const TenPower& t = tenPower(static_cast<int>(k));
    const U128 low = static_cast<U128>(n) * static_cast<uint64_t>(t.mant);
    const U128 high = static_cast<U128>(n) * static_cast<uint64_t>(t.mant >> 64);
    const U128 middle = (low >> 64) + static_cast<uint64_t>(high);
    const uint64_t w0 = static_cast<uint64_t>(low), w1 = static_cast<uint64_t>(middle);
    const uint64_t w2 = static_cast<uint64_t>(high >> 64) + static_cast<uint64_t>(middle >> 64);
    U128 top = (static_cast<U128>(w1) << 64) | w0;
    long e = t.shift;
    if (w2 != 0) {
        const int zeros = std::countl_zero(w2);
        const uint64_t first = zeros ? (w2 << zeros) | (w1 >> (64 - zeros)) : w2;
        const uint64_t second = zeros ? (w1 << zeros) | (w0 >> (64 - zeros)) : w1;
        top = (static_cast<U128>(first) << 64) | second;
        e += 64 - zeros;
    }
    constexpr U128 kSlack = 3;
    // Subnormal results are left to the exact path: roundBinary takes few
    // bits below their last place.
    if (top > ~U128{0} - kSlack || e + 127 < -1022) return false;
    const Rounded below = roundBinary(top, e, false), above = roundBinary(top + kSlack, e, false);
    if (below.overflow || above.overflow || below.value != above.value) return false;
    out = below.value;
    return true;
}

// An exponent run as a whole number in a whole base, saturated at the cap.
long wholeExponent(const Run& run, uint64_t base)
{
    long v = 0;
    for (const char* p = run.begin; p != run.end; ++p) {
        v = v * static_cast<long>(base) + digitValue(*p);
        if (v >= kExponentCap) return kExponentCap;
    }
    return v;
}

// The natural logarithm of num * base^k / den, for the overflow report.
double logOf(const mpz_t num, const ExactBase& base, long k, unsigned long den, long e)
{
    long exp2 = 0;
    const double mant = mpz_get_d_2exp(&exp2, num);
    const double log2Base = std::log2(static_cast<double>(base.p)) - static_cast<double>(base.t);
    const double log2Value = std::log2(mant) + static_cast<double>(exp2) + static_cast<double>(k) * log2Base -
                             std::log2(static_cast<double>(den)) + static_cast<double>(e);
    return log2Value * std::log(2.0);
}

// Ziv's loop stops here; a value still undecided lies on a half-way point
// between two doubles (a power of an exact square, say), and is rounded as
// one, to even.
constexpr mpfr_prec_t kMostPrecision = 1 << 16;

// The double nearest to num * base^(k + z / 2^shift) / den * 2^e, for an
// exponent that is no whole number: the power of MPFR, correct to half a
// unit at the working precision, times the rest, to more bits each round
// until the rounding to a double is sure.
double roundFractionalPower(const mpz_t num, const ExactBase& base, long k, const mpz_t z, long shift,
                            unsigned long den, long e)
{
    // MPFR's widest exponent range while the value is computed: in the
    // double's range a power and its factors could overflow before the
    // product is back in range.
    const ExponentRange wide(mpfr_get_emin_min(), mpfr_get_emax_max());
    mpfr_t b, q, v;
    mpfr_init2(b, 64);
    mpfr_set_ui(b, static_cast<unsigned long>(base.p), MPFR_RNDN);
    mpfr_div_2ui(b, b, static_cast<unsigned long>(base.t), MPFR_RNDN);  // exact
    // Enough bits for z / 2^shift + k to be exact.
    const long zBits = static_cast<long>(mpz_sizeinbase(z, 2));
    mpfr_init2(q, std::max(zBits, shift + 64) + 64);
    mpfr_set_z(q, z, MPFR_RNDN);
    mpfr_div_2ui(q, q, static_cast<unsigned long>(shift), MPFR_RNDN);
    mpfr_add_si(q, q, k, MPFR_RNDN);
    mpfr_init2(v, 128);
    for (mpfr_prec_t precision = 128;; precision *= 2) {
        mpfr_set_prec(v, precision);
        // Three roundings of half a unit each: the error is below 2 units.
        mpfr_pow(v, b, q, MPFR_RNDN);
        mpfr_mul_z(v, v, num, MPFR_RNDN);
        mpfr_div_ui(v, v, den, MPFR_RNDN);
        mpfr_mul_2si(v, v, e, MPFR_RNDN);
        if (mpfr_can_round(v, precision - 2, MPFR_RNDN, MPFR_RNDZ, 53 + 1)) break;
        if (precision >= kMostPrecision) {
            mpfr_prec_round(v, 53 + 1, MPFR_RNDN);
            break;
        }
    }
    const double d = mpfr_get_d(v, MPFR_RNDN);
    mpfr_clears(b, q, v, static_cast<mpfr_ptr>(nullptr));
    return d;
}

// Only the runs that the text has are set: clearing them all would cost as
// much as reading a short number.
struct Parsed {
    Real base = 10;  // the base of the body (10 after a sexagesimal prefix)
    bool sexagesimal = false;
    Run fields[3];        // hours, minutes and seconds
    Run whole, fraction;  // the integer part and the fraction
    bool hasExponent = false;
    Run exponent{nullptr, nullptr};
    bool negative = false, negativeExponent = false;
};

// The value of the parsed text, without its sign. `c` receives the overflow
// report. Returns the double or the substitute of the report.
double valueOf(Calc& c, const Parsed& t)
{
    const double b = toD(t.base);
    const bool wholeBase = b == std::floor(b);
    const ExactBase base = exactBase(b);

    long exponent = 0;
    // In a fractional base the exponent's own digits may make a fraction:
    // fractionalExponent / 2^exponentShift, exactly.
    Mpz fractionalExponent;
    long exponentShift = 0;
    bool fractional = false;
    if (t.hasExponent) {
        if (wholeBase) {
            exponent = wholeExponent(t.exponent, base.p);
        } else if (t.exponent.length() > 0) {
            digitsValue(fractionalExponent.z, std::string(t.exponent.begin, t.exponent.end), base);
            exponentShift = base.t * (t.exponent.length() - 1);
            if (mpz_sgn(fractionalExponent.z) == 0 ||
                static_cast<long>(mpz_scan1(fractionalExponent.z, 0)) >= exponentShift) {
                Mpz whole;
                mpz_tdiv_q_2exp(whole.z, fractionalExponent.z, static_cast<mp_bitcnt_t>(exponentShift));
                exponent = mpz_cmp_si(whole.z, kExponentCap) < 0 ? mpz_get_si(whole.z) : kExponentCap;
            } else {
                fractional = true;
            }
        }
        if (t.negativeExponent) {
            exponent = -exponent;
            mpz_neg(fractionalExponent.z, fractionalExponent.z);
        }
    }

    // The value is num * base^scale / den * 2^e.
    Mpz num;
    unsigned long den = 1;
    long scale = 0, e = 0;
    if (t.sexagesimal) {
        // ((3600 h + 60 m) * 10^f + s) / 3600 * 10^-f, where s holds the
        // digits of the seconds and their f fraction digits.
        auto fieldValue = [](mpz_t out, const Run& run, const Run& more) {
            std::string digits;
            for (const Run& r : {run, more})
                for (const char* p = r.begin; p != r.end; ++p) digits.push_back(*p);
            if (digits.empty())
                mpz_set_ui(out, 0);
            else
                mpz_set_str(out, digits.c_str(), 10);
        };
        const Run none{nullptr, nullptr};
        Mpz field, power;
        fieldValue(num.z, t.fields[0], none);
        mpz_mul_ui(num.z, num.z, 60);
        fieldValue(field.z, t.fields[1], none);
        mpz_add(num.z, num.z, field.z);
        mpz_mul_ui(num.z, num.z, 60);
        mpz_ui_pow_ui(power.z, 10, static_cast<unsigned long>(t.fraction.length()));
        mpz_mul(num.z, num.z, power.z);
        fieldValue(field.z, t.fields[2], t.fraction);
        mpz_add(num.z, num.z, field.z);
        den = 3600;
        scale = exponent - t.fraction.length();
    } else {
        Significand s = significand(t.whole, t.fraction);
        if (s.digits.empty()) return 0.0;
        digitsValue(num.z, s.digits, base);
        e = -base.t * static_cast<long>(s.digits.size() - 1);
        scale = s.scale + exponent;
    }
    if (mpz_sgn(num.z) == 0) return 0.0;

    double lnValue = logOf(num.z, base, scale, den, e);  // before num is used up
    Rounded r;
    if (fractional) {
        long exp2 = 0;
        const double mant = mpz_get_d_2exp(&exp2, fractionalExponent.z);
        // Saturated at the cap of whole exponents, so that a huge one is
        // reported with a finite logarithm as it is in a whole base.
        const double cap = static_cast<double>(kExponentCap);
        const double power = std::clamp(
            std::ldexp(mant, static_cast<int>(std::clamp<long>(exp2 - exponentShift, -4000, 4000))), -cap,
            cap);
        lnValue += power * std::log(b);
        // The margins cover this estimate's rounding many times over, as
        // they do for roundScaled's.
        const double lnLargest = 1026 * std::log(2.0), lnSmallest = -1077 * std::log(2.0);
        if (lnValue > lnLargest)
            r = {HUGE_VAL, true};
        else if (lnValue < lnSmallest)
            r = {0.0, false};
        else {
            r.value = roundFractionalPower(num.z, base, scale, fractionalExponent.z, exponentShift, den, e);
            r.overflow = std::isinf(r.value);
        }
    } else {
        r = roundScaled(num.z, base, scale, den, e);
    }
    if (r.overflow) return toD(mathFailure(c, kOverflow, "exp", lnValue, kMaxDouble));
    return r.value;
}

// The common case, plain decimal digits with or without a fraction, in one
// pass: the value the general reading gives it, and the count of characters
// read. False for any other text, and where 64 bits do not hold the digits.
bool plainDecimal(const char* text, Real& value, int& used)
{
    if (!isDigit(text[0]) || (text[0] == '0' && (text[1] == 'b' || text[1] == 'B'))) return false;
    // At most 19 digits, which a 64-bit number holds.
    uint64_t n = 0;
    int digits = 0;
    const char* q = text;
    for (; isDigit(*q) && digits < 19; ++q, ++digits) n = n * 10 + static_cast<uint64_t>(*q - '0');
    long fraction = 0;
    if (*q == '.') {
        ++q;
        for (; isDigit(*q) && digits < 19; ++q, ++digits, ++fraction)
            n = n * 10 + static_cast<uint64_t>(*q - '0');
    }
    if (isDigit(*q) || *q == '.' || *q == 'e' || *q == 'E') return false;
    used = static_cast<int>(q - text);
    if (n <= kExactLimit && fraction < static_cast<long>(std::size(kTenPowersExact))) {
        // Both exact doubles: one correctly rounded division, as in
        // fastValue.
        const Real whole = Real(static_cast<double>(n));
        value = fraction ? whole / Real(kTenPowersExact[fraction]) : whole;
        return true;
    }
    double magnitude = 0;
    if (!fastValue(n, 10, -fraction, magnitude)) return false;
    value = Real(magnitude);
    return true;
}

// Walks the grammar of a number from p: the base's prefix, the sign, the
// digits of the whole part and the fraction (or the three fields of a
// sexagesimal text), the exponent; t receives where each run lies. Every
// character is tested by adigit, which traces it; without the trace the
// whole part and fraction in a whole base are tested from the table alone.
// p is left behind the number; false after a base prefix that names no
// base (reported).
bool walkNumber(Calc& c, const char*& p, Parsed& t)
{
    int16_t d = 0;
    auto digits = [&](Real base) {
        Run run{p, p};
        while (adigit(c, static_cast<unsigned char>(*p), base, d)) ++p;
        run.end = p;
        return run;
    };

    if (p[0] == '0' && (p[1] == 'B' || p[1] == 'b')) {
        p += 2;
        Real base = 0;
        while (adigit(c, static_cast<unsigned char>(*p), 10, d)) {
            base = base * 10 + d;
            ++p;
        }
        if (!isPrefixedBaseOk(base)) {
            calerror(c, msg::kBasePrefix, toD(base));
            return false;
        }
        t.base = base;
    } else if (*p == ':') {
        t.base = 60;
        ++p;
    } else if (*p == '#') {
        t.base = 16;
        ++p;
    } else if (*p == '`') {
        t.base = 8;
        ++p;
    }

    if (*p == '-') {
        t.negative = true;
        ++p;
    } else if (*p == '+') {
        ++p;
    }

    // The digits of the whole part (the three fields of a sexagesimal text)
    // and of the fraction.
    const uint64_t table = c.tracing(8) ? 0 : wholeBaseOf(t.base);
    auto significantDigits = [&]() {
        if (table == 0) return digits(t.base);
        Run run{p, p};
        while (kDigitValues[static_cast<unsigned char>(*p)] < table) ++p;
        run.end = p;
        return run;
    };
    if (t.base == 60) {
        t.sexagesimal = true;
        t.base = 10;
        for (int field = 0; field < 3; ++field) {
            t.fields[field] = digits(10);
            if (field < 2) {
                if (*p == ':')
                    ++p;
                else
                    calerror(c, msg::kSexagesimalSyntax);
            }
        }
    } else {
        t.whole = significantDigits();
    }
    t.fraction = Run{p, p};
    if (*p == '.') {
        ++p;
        t.fraction = t.sexagesimal ? digits(t.base) : significantDigits();
    }

    if (*p == 'e' || *p == 'E') {
        t.hasExponent = true;
        ++p;
        if (*p == '-') {
            t.negativeExponent = true;
            ++p;
        } else if (*p == '+') {
            ++p;
        }
        t.exponent = digits(t.base);
    }
    return true;
}

// The most digits of each base whose every number fits 64 bits: b^n <= 2^64.
constexpr auto kSafeDigits = [] {
    std::array<long, 37> table{};
    for (size_t b = 2; b < table.size(); ++b) {
        unsigned __int128 power = b;
        long n = 0;
        for (; power <= (static_cast<unsigned __int128>(1) << 64); power *= b) ++n;
        table[b] = n;
    }
    return table;
}();
static_assert(kSafeDigits[10] == 19 && kSafeDigits[2] == 64 && kSafeDigits[16] == 16);

// The value of the parsed text, without its sign, through the fast paths:
// the digits of a whole base as one 64-bit number with a small power of
// the base or base 10's table of powers, or the fields of a sexagesimal
// text in 64 bits. False where they do not fit or cannot decide.
bool fastMagnitude(const Parsed& t, double& magnitude)
{
    if (t.sexagesimal) {
        const long exponent = t.hasExponent ? wholeExponent(t.exponent, 10) : 0;
        return fastSexagesimal(t.fields, t.fraction, t.negativeExponent ? -exponent : exponent, magnitude);
    }
    const uint64_t base = wholeBaseOf(t.base);
    if (base == 0) return false;
    uint64_t n = 0;
    if (t.whole.length() + t.fraction.length() <= kSafeDigits[base]) {
        // Two digits a step, which halves the chain of multiplications.
        const uint64_t square = base * base;
        auto digit = [](char ch) { return uint64_t{kDigitValues[static_cast<unsigned char>(ch)]}; };
        for (const Run& run : {t.whole, t.fraction}) {
            const char* p = run.begin;
            for (; run.end - p >= 2; p += 2) n = n * square + (digit(p[0]) * base + digit(p[1]));
            if (p != run.end) n = n * base + digit(*p);
        }
    } else {
        for (const Run& run : {t.whole, t.fraction})
            for (const char* p = run.begin; p != run.end; ++p)
                if (__builtin_mul_overflow(n, base, &n) ||
                    __builtin_add_overflow(n, uint64_t{kDigitValues[static_cast<unsigned char>(*p)]}, &n))
                    return false;
    }
    long k = -t.fraction.length();
    if (t.hasExponent) {
        const long exponent = wholeExponent(t.exponent, base);
        k += t.negativeExponent ? -exponent : exponent;
    }
    return fastValue(n, base, k, magnitude) || (base == 10 && tenTableValue(n, k, magnitude));
}

}  // namespace

int adigit(Calc& c, unsigned char ch, Real base, int16_t& digit)
{
    const int value = kDigitValues[ch];
    if (value != kNoDigit && Real(value) < base) {
        digit = static_cast<int16_t>(value);
        tracef(c, 8, "adigit(%c=%d),", ch, value);
        return 1;
    }
    tracef(c, 8, "adigit(%c=No in base=%g)", ch, toD(base));
    return 0;
}

int a2d(Calc& c, Real& value, const char* text)
{
    tracef(c, 8, "a2d(");
    int used = 0;
    if (!c.tracing(8) && !c.numText.exactPaths.reading && c.opt.workInputBase == 10 &&
        plainDecimal(text, value, used))
        return used;
    Parsed t;
    t.base = c.opt.workInputBase;
    const char* p = text;
    if (!walkNumber(c, p, t)) {
        // The statement is abandoned; nothing of the number is used.
        value = 0;
        tracef(c, 8, "%g)", 0.0);
        return static_cast<int>(p - text);
    }
    double magnitude = 0;
    if (c.numText.exactPaths.reading || !fastMagnitude(t, magnitude)) magnitude = valueOf(c, t);
    const Real result = t.negative ? -Real(magnitude) : Real(magnitude);
    value = result;
    tracef(c, 8, "%g)", toD(result));
    return static_cast<int>(p - text);
}

void readDecimal(Calc& c) { c.opt.workInputBase = 10; }
