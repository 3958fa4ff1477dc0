#include "notation/numwrite.h"

#include <gmp.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "calc.h"
#include "notation/state.h"
#include "notation/tens.h"
#include "platform/ascii.h"
#include "platform/mathlib.h"
#include "platform/mpz.h"
#include "platform/real.h"
#include "platform/scoped.h"
#include "report/messages.h"

char digitChar(int16_t value) { return static_cast<char>(value < 10 ? '0' + value : value + 55); }

namespace {

// Infinities and NaN have no digits; they get a word of their own.
const char* nonFiniteText(Real x)
{
    if (risnan(x)) return "NaN";
    return x < 0 ? "-Infinity" : "Infinity";
}

// The digit count for /F:0: the integer part of 146 / b - 2, at least 7.
int16_t automaticDigits(Calc& c, Real b)
{
    WriterBuffers& w = c.numText;
    if (!(w.digitsBase == b)) {
        Real automatic = rtrunc(146 / b - 2);
        w.digits = automatic < 7 ? int16_t{7} : static_cast<int16_t>(toD(automatic));
        w.digitsBase = b;
    }
    return w.digits;
}

// ---------------------------------------------------------------------------
// Digits in a whole base: every digit is the exact value rounded once.
//
// A double is m * 2^e exactly, and so is every seconds field of the
// sexagesimal form (the remainder of 3600 times the value). The writer
// either rounds that value at a place b^j, half away from zero, or, for
// automatic digits, looks for the text with the fewest significant digits
// whose value lies in the interval of numbers that read back as the double.
// Most values are done in 128-bit integers by one digit loop for both
// forms, a digit at a time from the top, testing at each place whether the
// text so far (or the next one up) already reads back: every value within
// the long limit down to 2^-118, and exponent form above the long limit up
// to 2^120. (That beat std::to_chars in base 10, which also gives correctly
// rounded shortest and fixed-precision texts, by half in fixed notation,
// and its tables would add 170 kB to the program.) Base 10 takes its
// exponent forms from a table of powers of ten first. GMP's integers do
// the rest, and are the exact path that c.numText.exactPaths.writing
// forces for tests: they find the shortest text by halving its digit
// count, a method of their own, so that the tests compare two.

// A positive value v * 2^e and the values around it that read back as
// the same number: (lo, hi) * 2^e, the ends included when `inclusive`.
struct Exact {
    Mpz v, lo, hi;
    long e = 0;
    bool inclusive = false;
};

// The text buffers hold the longest texts: the lead, the binary digits of
// 2^31, the largest binary exponent, the largest digit count.
static_assert(kNumLeft >= 5 + std::bit_width(uint64_t{2147483648}));
static_assert(kNumRight >= 1 + kMaxFracDigits + 2 + std::bit_width(1074u) + 1);
static_assert(kSexSize >= 5 + 10 + 1 + 2 + 1 + (2 + kMaxFracDigits + 2 + 3) + 1);

// The digits of a whole number N > 0 (its value N * b^place), the most
// significant first, as characters.
constexpr int kDigitsMax = 31 + kMaxFracDigits + 8;
struct Digits {
    char d[kDigitsMax + 2] = {};
    int length = 0;
    long place = 0;
};

// The parts of a double: |x| = m * 2^e, m below 2^53.
void splitDouble(double x, uint64_t& m, long& e)
{
    const uint64_t bits = std::bit_cast<uint64_t>(x) & ~(uint64_t{1} << 63);
    const long biased = static_cast<long>(bits >> 52);
    m = bits & ((uint64_t{1} << 52) - 1);
    if (biased == 0) {
        e = -1074;
    } else {
        m |= uint64_t{1} << 52;
        e = biased - 1075;
    }
}

void setU64(mpz_t z, uint64_t u) { mpz_import(z, 1, 1, sizeof u, 0, 0, &u); }

// The exact value of a double and the interval that rounds to it, where
// halfway ends go to the even mantissa. Below a power of two the gap to
// the next lower double is half as wide.
[[gnu::cold]] void exactDouble(double x, Exact& out)
{
    uint64_t m = 0;
    long e = 0;
    splitDouble(x, m, e);
    setU64(out.v.z, m);
    mpz_mul_2exp(out.v.z, out.v.z, 2);
    mpz_add_ui(out.hi.z, out.v.z, 2);
    const bool narrowBelow = m == (uint64_t{1} << 52) && e > -1074;
    mpz_sub_ui(out.lo.z, out.v.z, narrowBelow ? 1 : 2);
    out.e = e - 2;
    out.inclusive = (m & 1) == 0;
}

// The factors that put num * 2^e and candidates N * b^j over one whole
// denominator: num * toValue and N * toPlace.
[[gnu::cold]] void placeScales(unsigned b, long e, long j, mpz_t toValue, mpz_t toPlace)
{
    mpz_set_ui(toValue, 1);
    mpz_set_ui(toPlace, 1);
    if (e > 0)
        mpz_mul_2exp(toValue, toValue, static_cast<mp_bitcnt_t>(e));
    else
        mpz_mul_2exp(toPlace, toPlace, static_cast<mp_bitcnt_t>(-e));
    Mpz power;
    mpz_ui_pow_ui(power.z, b, static_cast<unsigned long>(j < 0 ? -j : j));
    if (j > 0)
        mpz_mul(toPlace, toPlace, power.z);
    else
        mpz_mul(toValue, toValue, power.z);
}

// The sign of v * 2^e - b^p.
[[gnu::cold]] int comparePower(const mpz_t v, long e, unsigned b, long p)
{
    Mpz toValue, toPlace, left;
    placeScales(b, e, p, toValue.z, toPlace.z);
    mpz_mul(left.z, v, toValue.z);
    return mpz_cmp(left.z, toPlace.z);
}

// log2 of the bases, for a first guess at a logarithm (written out, so
// that the writer needs nothing of the math library).
constexpr double kLog2Of[37] = {0.0,
                                0.0,
                                1.0,
                                1.584962500721156,
                                2.0,
                                2.321928094887362,
                                2.584962500721156,
                                2.807354922057604,
                                3.0,
                                3.169925001442312,
                                3.321928094887362,
                                3.4594316186372973,
                                3.584962500721156,
                                3.700439718141092,
                                3.807354922057604,
                                3.9068905956085187,
                                4.0,
                                4.087462841250339,
                                4.169925001442312,
                                4.247927513443585,
                                4.321928094887363,
                                4.392317422778761,
                                4.459431618637297,
                                4.523561956057013,
                                4.584962500721156,
                                4.643856189774724,
                                4.700439718141092,
                                4.754887502163468,
                                4.807354922057604,
                                4.857980995127572,
                                4.906890595608519,
                                4.954196310386875,
                                5.0,
                                5.044394119358453,
                                5.087462841250339,
                                5.129283016944966,
                                5.169925001442312};

// floor(log_b(v * 2^e)), exactly.
[[gnu::cold]] long floorLog(const mpz_t v, long e, unsigned b)
{
    // v * 2^e lies in [2^(top - 1), 2^top).
    const long top = static_cast<long>(mpz_sizeinbase(v, 2)) + e;
    const double guess = static_cast<double>(top - 1) / kLog2Of[b];
    long p = static_cast<long>(guess);
    if (static_cast<double>(p) > guess) --p;
    while (comparePower(v, e, b, p) < 0) --p;
    while (comparePower(v, e, b, p + 1) >= 0) ++p;
    return p;
}

[[gnu::cold]] void setDigits(const mpz_t n, unsigned b, long place, Digits& out)
{
    if (mpz_sizeinbase(n, static_cast<int>(b)) > static_cast<size_t>(kDigitsMax)) std::abort();
    mpz_get_str(out.d, -static_cast<int>(b), n);
    out.length = static_cast<int>(std::strlen(out.d));
    out.place = place;
}

// The value rounded at the place b^j, half away from zero.
[[gnu::cold]] void exactRounded(const Exact& x, unsigned b, long j, Digits& out)
{
    Mpz toValue, toPlace, num, q, r;
    placeScales(b, x.e, j, toValue.z, toPlace.z);
    mpz_mul(num.z, x.v.z, toValue.z);
    mpz_fdiv_qr(q.z, r.z, num.z, toPlace.z);
    mpz_mul_2exp(r.z, r.z, 1);
    if (mpz_cmp(r.z, toPlace.z) >= 0) mpz_add_ui(q.z, q.z, 1);
    setDigits(q.z, b, j, out);
}

// The text of n significant digits (a leading digit at b^p) that reads
// back, the nearer of the two around the value and then the one with an
// even last digit; false when no text of n digits does.
[[gnu::cold]] bool shortestOf(const Exact& x, unsigned b, long p, long n, Digits& out)
{
    const long j = p - n + 1;
    Mpz toValue, toPlace, num, lo, hi, low, r, high, cand;
    placeScales(b, x.e, j, toValue.z, toPlace.z);
    mpz_mul(num.z, x.v.z, toValue.z);
    mpz_mul(lo.z, x.lo.z, toValue.z);
    mpz_mul(hi.z, x.hi.z, toValue.z);
    mpz_fdiv_qr(low.z, r.z, num.z, toPlace.z);
    auto readsBack = [&](const mpz_t candidate) {
        mpz_mul(cand.z, candidate, toPlace.z);
        const int a = mpz_cmp(lo.z, cand.z), z = mpz_cmp(cand.z, hi.z);
        return x.inclusive ? a <= 0 && z <= 0 : a < 0 && z < 0;
    };
    mpz_add_ui(high.z, low.z, 1);
    const bool lowOk = readsBack(low.z);
    const bool highOk = mpz_sgn(r.z) != 0 && readsBack(high.z);
    if (!lowOk && !highOk) return false;
    bool useHigh = highOk;
    if (lowOk && highOk) {
        // Nearer: the remainder against the rest of the unit.
        mpz_mul_2exp(r.z, r.z, 1);
        const int side = mpz_cmp(r.z, toPlace.z);
        // Equally near: the one whose digit at b^j is even, the low one
        // when both are (0 after a carry in an odd base).
        useHigh = side > 0 || (side == 0 && mpz_fdiv_ui(low.z, b) % 2 != 0);
    }
    setDigits(useHigh ? high.z : low.z, b, j, out);
    return true;
}

// The shortest text that reads back with its last digit at b^minPlace or
// above; false when there is none. Reading back only gets easier with more
// digits, so the count is found by halving.
[[gnu::cold]] bool exactShortest(const Exact& x, unsigned b, long p, long minPlace, Digits& out)
{
    long high = p - minPlace + 1;
    if (high < 1 || !shortestOf(x, b, p, high, out)) return false;
    long low = 1;
    Digits trial;
    while (low < high) {
        const long mid = low + (high - low) / 2;
        if (shortestOf(x, b, p, mid, trial)) {
            high = mid;
            out = trial;
        } else {
            low = mid + 1;
        }
    }
    return true;
}

// Trailing zeros go into the place.
void trimZeros(Digits& d)
{
    while (d.length > 1 && d.d[d.length - 1] == '0') {
        --d.length;
        ++d.place;
    }
    if (d.length == 1 && d.d[0] == '0') d.place = 0;
    d.d[d.length] = '\0';
}

// What the writer decides about one value: the digits, and whether they
// are written with an exponent.
struct Written {
    Digits digits;
    bool exponentForm = false;
};

// The digits of an exact value in a whole base: the shortest text that
// reads back when automatic and no more than md fraction digits of it are
// needed, else the value rounded at the md-th fraction digit (of the
// mantissa, in exponent form). With `fixedOnly` no exponent form is used.
[[gnu::cold]] void exactDigits(const Exact& x, unsigned b, int md, bool automatic, bool fixedOnly, Written& w)
{
    const long p = floorLog(x.v.z, x.e, b);
    Mpz limit;
    mpz_set_ui(limit.z, kLongLimit);
    mpz_mul_2exp(limit.z, limit.z, static_cast<mp_bitcnt_t>(x.e < 0 ? -x.e : 0));
    Mpz scaled;
    mpz_mul_2exp(scaled.z, x.v.z, static_cast<mp_bitcnt_t>(x.e > 0 ? x.e : 0));
    const bool large = mpz_cmp(scaled.z, limit.z) > 0;
    w.exponentForm = !fixedOnly && (large || p < -md);
    const long minPlace = w.exponentForm ? p - md : -md;
    if (automatic && p >= minPlace && exactShortest(x, b, p, minPlace, w.digits)) return;
    exactRounded(x, b, minPlace, w.digits);
}

// ---- fixed notation in 128-bit integers ----

// The digits of n, written leftwards from left.
char* writeWhole(char* left, uint64_t n, unsigned b)
{
    if (b == 10) {
        // The usual base, divided by a constant: a multiplication instead
        // of a division a digit.
        do {
            *--left = static_cast<char>('0' + n % 10);
            n /= 10;
        } while (n != 0);
        return left;
    }
    do {
        *--left = digitChar(static_cast<int16_t>(n % b));
        n /= b;
    } while (n != 0);
    return left;
}

using U128 = unsigned __int128;

// A value whole + r / 2^s (r below 2^s) in fixed notation, with the values
// that read back as the same number within (r - below, r + above), the ends
// included when `inclusive`. Short enough for most results: s up to 120,
// which leaves room for a digit of the base in 128 bits.
template <class U>
struct FixedOf {
    uint64_t whole = 0;
    U r = 0, below = 0, above = 0;
    int s = 0;
    bool inclusive = false;
};
using Fixed = FixedOf<U128>;
constexpr int kFixedBitsMax = 120;
// Most results need no more than this: r times a digit of any base still
// fits in 64 bits, and the digits come twice as fast.
constexpr int kNarrowBitsMax = 58;
static_assert(UINT64_MAX / 36 >= uint64_t{1} << kNarrowBitsMax);

// The double as a Fixed, with the interval that rounds to it; false when it
// does not fit. `scale` multiplies value and interval (3600 for seconds).
bool fixedDouble(double mag, uint64_t scale, Fixed& f)
{
    uint64_t m = 0;
    long e = 0;
    splitDouble(mag, m, e);
    // Two more bits than the value needs hold the ends of its interval.
    const long s = (e < 0 ? -e : 0) + 2;
    if (s > kFixedBitsMax || mag > kLongLimit) return false;
    const U128 v = (static_cast<U128>(m) << (e > 0 ? e : 0) << 2) * scale;
    f.s = static_cast<int>(s);
    f.whole = static_cast<uint64_t>(v >> s);
    f.r = v & ((U128{1} << s) - 1);
    f.above = (U128{1} << (e - 1 + s)) * scale;
    f.below = m == (uint64_t{1} << 52) && e > -1074 ? f.above / 2 : f.above;
    f.inclusive = (m & 1) == 0;
    return true;
}

// Adds one unit to the last of digits[0, n) in base b, carrying; a carry
// out of the first makes a new leading 1.
void roundUp(char* digits, int& n, unsigned b)
{
    for (int i = n - 1; i >= 0; --i) {
        const int d = digitValue(digits[i]) + 1;
        if (d < static_cast<int>(b)) {
            digits[i] = digitChar(static_cast<int16_t>(d));
            return;
        }
        digits[i] = '0';
    }
    std::memmove(digits + 1, digits, static_cast<size_t>(n));
    digits[0] = '1';
    ++n;
}

// The digit loop of the 128-bit paths, for fixed notation and exponent form
// alike. digits[0, n) are the digits so far (at least one); `rest` is the
// part of the value below the last of them, `unit` is that digit's unit,
// and the values that read back as the same number lie within (rest -
// below, rest + above), the ends included when `inclusive`. next(rest,
// unit, below, above) gives the next digit and moves the four to its
// place. When automatic the digits stop at the first place where the text
// so far or the next one up reads back (the nearer of the two, then the one
// with an even last digit); else, or when `more` digits have found none,
// the last is rounded half away from zero. Gives the count of digits added.
template <class U, class Next>
int digitsFromTop(char* digits, int& n, U rest, U unit, U below, U above, bool inclusive, unsigned b,
                  bool automatic, int more, Next next)
{
    bool up = false;
    bool decided = false;
    int k = 0;
    for (;; ++k) {
        if (automatic) {
            const U gap = unit - rest;
            const bool lowOk = inclusive ? rest <= below : rest < below;
            const bool highOk = rest != 0 && (inclusive ? gap <= above : gap < above);
            if (lowOk || highOk) {
                up = highOk && (!lowOk || gap < rest || (gap == rest && digitValue(digits[n - 1]) % 2 != 0));
                decided = true;
                break;
            }
        }
        if (k == more) break;
        digits[n++] = digitChar(static_cast<int16_t>(next(rest, unit, below, above)));
    }
    if (!decided) up = rest >= unit - rest;
    if (up) roundUp(digits, n, b);
    return k;
}

// The digits of f in base b: the shortest that reads back when automatic
// (if md fraction digits are enough), else rounded at the md-th fraction
// digit, half away from zero. When the leading digit lies beyond the md-th
// fraction digit and `fixedOnly` is not set, exponent form and its md
// digits after the leading one; false when those are too many.
template <class U>
bool fixedDigitsOf(FixedOf<U> f, unsigned b, int md, bool automatic, bool fixedOnly, Digits& out,
                   bool& exponentForm)
{
    const U unit = U{1} << f.s, mask = unit - 1;
    // The last place: the md-th fraction digit, or in exponent form the
    // md-th digit after the leading one.
    int last = md;
    exponentForm = false;
    if (f.whole == 0 && !fixedOnly && f.r != 0) {
        U t = f.r;
        int zeros = 0;
        while ((t * b) >> f.s == 0) {
            t = (t * b) & mask;
            ++zeros;
        }
        if (zeros >= md) {
            exponentForm = true;
            last = zeros + 1 + md;
            if (last + 1 > kDigitsMax) return false;
        }
    }
    char digits[kDigitsMax + 2];
    int n = 0;
    {
        char* end = digits + sizeof digits;
        char* first = writeWhole(end, f.whole, b);
        while (first != end) digits[n++] = *first++;
    }
    // A fraction digit: the rest times the base, the unit kept.
    const int s = f.s;
    auto next = [b, s, mask](U& rest, U&, U& below, U& above) {
        rest *= b;
        const auto digit = static_cast<unsigned>(rest >> s);
        rest &= mask;
        below *= b;
        above *= b;
        return digit;
    };
    const int added =
        digitsFromTop(digits, n, f.r, unit, f.below, f.above, f.inclusive, b, automatic, last, next);
    int start = 0;
    while (start < n - 1 && digits[start] == '0') ++start;
    out.length = n - start;
    std::memcpy(out.d, digits + start, static_cast<size_t>(out.length));
    out.d[out.length] = '\0';
    out.place = -added;
    return true;
}

// fixedDigitsOf in 64 bits where the value allows. The ends of the interval
// need no more: in automatic mode the loop stops before they pass b * 2^s,
// and with a fixed count of digits they are not looked at.
bool fixedDigits(const Fixed& f, unsigned b, int md, bool automatic, bool fixedOnly, Digits& out,
                 bool& exponentForm)
{
    if (f.s <= kNarrowBitsMax && (f.below >> 64) == 0 && (f.above >> 64) == 0) {
        const FixedOf<uint64_t> narrow{f.whole,
                                       static_cast<uint64_t>(f.r),
                                       static_cast<uint64_t>(f.below),
                                       static_cast<uint64_t>(f.above),
                                       f.s,
                                       f.inclusive};
        return fixedDigitsOf(narrow, b, md, automatic, fixedOnly, out, exponentForm);
    }
    return fixedDigitsOf(f, b, md, automatic, fixedOnly, out, exponentForm);
}

// A value within the long limit through 128-bit integers; false when it
// needs more bits.
bool fixedInBase(double mag, unsigned b, int md, bool automatic, Written& w)
{
    Fixed f;
    if (!fixedDouble(mag, 1, f)) return false;
    return fixedDigits(f, b, md, automatic, false, w.digits, w.exponentForm);
}

// Exponent form of a value above the long limit through 128-bit integers:
// the value and its interval times b^k (k enough to make the last place a
// whole number) and times 2^s (to make them whole), digits taken from the
// top; false when something does not fit.
bool largeInBase(double mag, unsigned b, int md, bool automatic, Written& w)
{
    uint64_t m = 0;
    long e = 0;
    splitDouble(mag, m, e);
    if (!(mag > kLongLimit) || 64 - std::countl_zero(m) + e > 120) return false;
    const int s = static_cast<int>((e < 0 ? -e : 0) + 2);
    U128 v = static_cast<U128>(m) << (e > 0 ? e : 0) << 2;
    U128 above = U128{1} << (e - 1 + s);
    U128 below = m == (uint64_t{1} << 52) ? above / 2 : above;
    // units[t] = b^t * 2^s for t up to p + k, where p = floor(log_b(mag)) is
    // the last t whose unit is no more than v: the powers of b multiplied
    // up, which is faster than dividing the value down. v is below 2^122,
    // so its units stay well within the table.
    U128 units[140];
    units[0] = U128{1} << s;
    long p = 0;
    for (U128 next = 0; !__builtin_mul_overflow(units[p], U128{b}, &next) && next <= v;) units[++p] = next;
    const long minPlace = p - md;
    const long k = minPlace < 0 ? -minPlace : 0;
    if (p + k >= static_cast<long>(std::size(units))) return false;
    for (long t = p + 1; t <= p + k; ++t)
        if (__builtin_mul_overflow(units[t - 1], U128{b}, &units[t])) return false;
    U128 scale = 1;
    for (long t = 0; t < k; ++t)
        if (__builtin_mul_overflow(scale, U128{b}, &scale)) return false;
    if (__builtin_mul_overflow(v, scale, &v) || __builtin_mul_overflow(above, scale, &above)) return false;
    below *= scale;

    // A digit: the rest over the unit of the next place down.
    long t = p + k + 1;
    auto next = [&units, &t, b](U128& rest, U128& unit, U128&, U128&) {
        unit = units[--t];
        // Estimated from the top 63 bits of the larger of the two: the rest
        // is below b units, so a unit below the rest keeps 57 of them.
        const int shift = std::max(0, bitLength(rest | unit) - 63);
        auto digit = static_cast<unsigned>(static_cast<double>(static_cast<int64_t>(rest >> shift)) /
                                           static_cast<double>(static_cast<int64_t>(unit >> shift)));
        if (digit >= b) digit = b - 1;
        // The estimate is off by one at most; a product that overflows is
        // above the rest.
        auto exceeds = [&](unsigned times) {
            U128 product = 0;
            return __builtin_mul_overflow(unit, U128{times}, &product) || product > rest;
        };
        while (digit > 0 && exceeds(digit)) --digit;
        while (digit + 1 < b && !exceeds(digit + 1)) ++digit;
        rest -= unit * digit;
        return digit;
    };
    w.exponentForm = true;
    Digits& d = w.digits;
    U128 rest = v, unit = 0;
    d.length = 0;
    d.d[d.length++] = digitChar(static_cast<int16_t>(next(rest, unit, below, above)));
    const int added =
        digitsFromTop(d.d, d.length, rest, unit, below, above, (m & 1) == 0, b, automatic, md, next);
    d.d[d.length] = '\0';
    d.place = p - added;
    return true;
}

// ---- exponent form in base 10 through a table of powers ----
//
// Tried first for base 10's exponent forms (values above the long limit,
// and below the fixed range): a value v = m * 2^e is scaled by a power of
// ten read from a table of 128-bit mantissas: T = v * 10^-j0, with j0
// chosen so that T lies in [10^17, 10^19), in fixed point with 64 fraction
// bits. The table's mantissas are cut short and so is the product, so the
// true T lies within a few units of the last bit above the computed one;
// every decision (the place of the leading digit, a rounding, whether a
// text reads back) is taken only when it comes out the same anywhere in
// that range, and left to the 128-bit loop or GMP otherwise, which happens
// for texts that lie on or next to a halfway point or an end of the
// interval.

constexpr uint64_t kTens[20] = {1ULL,
                                10ULL,
                                100ULL,
                                1000ULL,
                                10000ULL,
                                100000ULL,
                                1000000ULL,
                                10000000ULL,
                                100000000ULL,
                                1000000000ULL,
                                10000000000ULL,
                                100000000000ULL,
                                1000000000000ULL,
                                10000000000000ULL,
                                100000000000000ULL,
                                1000000000000000ULL,
                                10000000000000000ULL,
                                100000000000000000ULL,
                                1000000000000000000ULL,
                                10000000000000000000ULL};

// x * 10^q * 2^e in fixed point with 64 fraction bits, cut short, for x
// below 2^56: the top of the 184-bit product of x and the table's mantissa.
// False when it does not fit 128 bits.
bool scaledByTen(uint64_t x, const TenPower& t, long e, U128& out)
{
    const U128 low = static_cast<U128>(x) * static_cast<uint64_t>(t.mant);
    const U128 high = static_cast<U128>(x) * static_cast<uint64_t>(t.mant >> 64);
    // The product is high * 2^64 + low: three words.
    const U128 middle = (low >> 64) + static_cast<uint64_t>(high);
    const uint64_t w0 = static_cast<uint64_t>(low);
    const uint64_t w1 = static_cast<uint64_t>(middle);
    const uint64_t w2 = static_cast<uint64_t>(high >> 64) + static_cast<uint64_t>(middle >> 64);
    const long shift = -(t.shift + e + 64);  // bits to drop
    if (shift <= 0 || shift >= 128) return false;
    if (shift >= 64) {
        const int s = static_cast<int>(shift - 64);
        const U128 top = (static_cast<U128>(w2) << 64) | w1;
        out = top >> s;
        return true;
    }
    const int s = static_cast<int>(shift);
    if ((w2 >> s) != 0) return false;
    const U128 top = (static_cast<U128>(w2) << 64) | w1;
    out = (top << (64 - s)) | (w0 >> s);
    return true;
}

// The digits of mag in exponent form in base 10 with md fraction digits of
// the mantissa (the shortest that reads back when automatic); false when
// the value is in fixed notation, md is beyond the table's reach, or the
// cut-short arithmetic cannot decide.
bool exponentInTen(double mag, int md, bool automatic, Written& w)
{
    if (md > 17) return false;
    uint64_t m = 0;
    long e = 0;
    splitDouble(mag, m, e);
    // floor(log10(2^top)) estimates p = floor(log10(mag)) from above, at most
    // one too high: 78913 / 2^18 is log10(2) to within 2^-20.
    const long top = 64 - std::countl_zero(m) + e;
    const long pHigh = (top * 78913) >> 18;
    const long j0 = pHigh - 18;
    if (-j0 < kTenLowest || -j0 > kTenHighest) return false;
    const TenPower& power = tenPower(static_cast<int>(-j0));
    // T and the unit of the interval's ends, G = 2^(e - 2) * 10^-j0.
    U128 t = 0, g = 0;
    if (!scaledByTen(4 * m, power, e - 2, t) || !scaledByTen(1, power, e - 2, g)) return false;
    // How far above the computed numbers the true ones may lie, in units of
    // 2^-64: the table's cut and the product's.
    constexpr U128 kSlack = 4;
    const U128 one = U128{1} << 64;
    const U128 tenTo18 = static_cast<U128>(kTens[18]) << 64;
    if ((t < tenTo18 && t + kSlack >= tenTo18) || t >= static_cast<U128>(kTens[19]) << 64) return false;
    const long p = t >= tenTo18 ? pHigh : pHigh - 1;
    if (!(mag > kLongLimit || p < -md)) return false;
    const U128 above = 2 * g, below = m == (uint64_t{1} << 52) && e > -1074 ? g : 2 * g;
    const uint64_t whole = static_cast<uint64_t>(t >> 64);
    const U128 fraction = t & (one - 1);

    // n significant digits: the candidates N and N + 1 at the unit 10^d of
    // T, and the remainder of T above N. False when undecided.
    struct Choice {
        uint64_t n;
        long place;
    };
    auto unitOf = [&](long n) { return static_cast<int>(p - j0 + 1 - n); };
    auto split = [&](int d, uint64_t& low, U128& rest) {
        low = whole / kTens[d];
        rest = (static_cast<U128>(whole % kTens[d]) << 64) | fraction;
        // Undecided where the true T might pass the next multiple.
        return rest + kSlack < static_cast<U128>(kTens[d]) << 64;
    };
    // 1 reads back, 0 does not, -1 undecided (an end that is in the
    // interval or not, as the last bit of the mantissa says, lies in the
    // undecided band).
    auto readsBack = [&](U128 c) {
        const U128 hiLow = t + above, hiHigh = t + above + 3 * kSlack;
        const U128 loLow = t - below - 3 * kSlack, loHigh = t + kSlack - below;
        int upper = c < hiLow ? 1 : (c >= hiHigh ? 0 : -1);
        int lower = c >= loHigh ? 1 : (c <= loLow ? 0 : -1);
        if (upper == 0 || lower == 0) return 0;
        if (upper < 0 || lower < 0) return -1;
        return 1;
    };
    // The choice at n digits: 1 found, 0 none reads back, -1 undecided.
    auto shortestAt = [&](long n, Choice& out) {
        const int d = unitOf(n);
        uint64_t low = 0;
        U128 rest = 0;
        if (!split(d, low, rest) || rest < kSlack) return -1;
        const U128 unit = static_cast<U128>(kTens[d]) << 64;
        const U128 lowC = t - rest;
        const int lowOk = readsBack(lowC);
        const int highOk = readsBack(lowC + unit);
        if (lowOk < 0 || highOk < 0) return -1;
        if (!lowOk && !highOk) return 0;
        bool useHigh = highOk;
        if (lowOk && highOk) {
            if (2 * rest > unit)
                useHigh = true;
            else if (2 * (rest + kSlack) <= unit)
                useHigh = false;
            else
                return -1;
        }
        out = {useHigh ? low + 1 : low, d + j0};
        return 1;
    };
    Choice choice{};
    bool found = false;
    if (automatic) {
        const int most = shortestAt(md + 1, choice);
        if (most < 0) return false;
        if (most > 0) {
            found = true;
            long lo = 1, hi = md + 1;
            while (lo < hi) {
                const long mid = lo + (hi - lo) / 2;
                Choice trial{};
                const int r = shortestAt(mid, trial);
                if (r < 0) return false;
                if (r > 0) {
                    hi = mid;
                    choice = trial;
                } else {
                    lo = mid + 1;
                }
            }
        }
    }
    if (!found) {
        const int d = unitOf(md + 1);
        uint64_t low = 0;
        U128 rest = 0;
        if (!split(d, low, rest)) return false;
        const U128 unit = static_cast<U128>(kTens[d]) << 64;
        bool up = false;
        if (2 * rest >= unit)
            up = true;
        else if (2 * (rest + kSlack) <= unit)
            up = false;
        else
            return false;
        choice = {up ? low + 1 : low, d + j0};
    }
    Digits& out = w.digits;
    char text[24];
    char* last = text + sizeof text;
    char* first = writeWhole(last, choice.n, 10);
    out.length = static_cast<int>(last - first);
    std::memcpy(out.d, first, static_cast<size_t>(out.length));
    out.d[out.length] = '\0';
    out.place = choice.place;
    w.exponentForm = true;
    return true;
}

// ---- the text ----

// The digits laid out around the split point: integer digits leftwards,
// the fraction and the exponent rightwards. Returns the first character;
// `end` receives the NUL and `ex` the exponent written.
char* layOut(Written& w, unsigned b, char* split, char*& end, long& ex)
{
    Digits& d = w.digits;
    trimZeros(d);
    const bool zero = d.length == 1 && d.d[0] == '0';
    ex = w.exponentForm && !zero ? d.place + d.length - 1 : 0;
    // The digits' value is 0.d * b^point.
    const long point = d.place + d.length - ex;
    char* left = split;
    char* right = split;
    if (point <= 0) {
        *--left = '0';
    } else {
        for (long i = d.length; i < point; ++i) *--left = '0';
        const long whole = point < d.length ? point : d.length;
        left -= whole;
        std::memcpy(left, d.d, static_cast<size_t>(whole));
    }
    if (point < d.length) {
        *right++ = '.';
        for (long i = point; i < 0; ++i) *right++ = '0';
        const long first = point < 0 ? 0 : point;
        std::memcpy(right, d.d + first, static_cast<size_t>(d.length - first));
        right += d.length - first;
    }
    if (ex != 0) {
        *right++ = 'e';
        *right++ = ex < 0 ? '-' : '+';
        char digits[24];
        char* last = digits + sizeof digits;
        char* first = writeWhole(last, static_cast<uint64_t>(ex < 0 ? -ex : ex), b);
        while (first != last) *right++ = *first++;
    }
    *right = '\0';
    end = right;
    return left;
}

// The whole part of laid-out digits (with their exponent ex) and, when
// `withFraction`, the value of the fraction, as the trace shows them.
void partsOf(const Digits& d, long ex, unsigned b, bool withFraction, uint64_t& number, double& fraction)
{
    const long point = d.place + d.length - ex;
    number = 0;
    fraction = 0;
    for (long i = 0; i < point && i < d.length; ++i)
        number = number * b + static_cast<uint64_t>(digitValue(d.d[i]));
    for (long i = d.length; i < point; ++i) number *= b;
    if (!withFraction) return;
    double place = 1;
    for (long i = point; i < d.length; ++i) {
        place /= b;
        if (i >= 0) fraction += digitValue(d.d[i]) * place;
    }
}

void traceInternals(Calc& c, uint64_t number, double fraction, long ex, double b, int md)
{
    if (!c.tracing(0)) return;
    // Half a unit of the last digit allowed.
    double half = 0.5;
    for (int i = 0; i < md; ++i) half /= b;
    tracef(c, 0, "Number=%ld, Value=%g, Exp=%d, Base=%d, Md=%d, Round=%g.\n", static_cast<long>(number),
           fraction, static_cast<int>(ex), static_cast<int>(b), md, half);
}

// The length of trimmed digits laid out without an exponent.
long fixedLength(const Digits& d)
{
    if (d.length == 1 && d.d[0] == '0') return 1;
    const long point = d.place + d.length;
    if (point <= 0) return 2 - point + d.length;
    return point >= d.length ? point : d.length + 1;
}

// Where digits without an exponent are laid out: the usual split point, or
// for a text longer than its sides hold (in the bases without an exponent)
// a split in the wide buffer that leaves room for the lead.
char* splitFor(WriterBuffers& buffers, const Digits& d, size_t leadLength)
{
    const long point = d.place + d.length;
    const long whole = point > 1 ? point : 1;
    if (static_cast<long>(leadLength) + whole <= kNumLeft && fixedLength(d) - whole < kNumRight)
        return buffers.number + kNumLeft;
    return buffers.wide + leadLength + whole;
}

const char* wholeBase(Calc& c, double x, unsigned b);

// A value whose digits without an exponent would not fit a line: its text
// in base 10, with the prefix that makes it read the same in any base.
[[gnu::cold]] const char* decimalPrefixed(Calc& c, double x)
{
    const Scoped prefixed(c.opt.showBasePrefix, int16_t{1});
    return wholeBase(c, x, 10);
}

// The letter e is a digit of the bases above 14, and there the reader takes
// no exponent.
constexpr unsigned kLastExponentBase = 14;

// d2a in a whole base 2 to 36.
const char* wholeBase(Calc& c, double x, unsigned b)
{
    const bool negative = std::signbit(x) && x != 0;
    const double mag = std::fabs(x);
    const bool automatic = c.opt.fracDigits == 0;
    const int md = automatic ? automaticDigits(c, b) : c.opt.fracDigits;
    char lead[kNumberLeadSize];
    const size_t leadLength = numberLead(b, c.opt.showBasePrefix != 0, negative, lead);
    auto finish = [&](char* left) {
        left -= leadLength;
        std::memcpy(left, lead, leadLength);
        return left;
    };

    // A whole number within the long limit is its digits.
    if (mag <= kLongLimit && mag == std::trunc(mag) && !c.numText.exactPaths.writing && !c.tracing(0)) {
        char* split = c.numText.number + kNumLeft;
        *split = '\0';
        return finish(writeWhole(split, static_cast<uint64_t>(mag), b));
    }

    Written w;
    if (mag == 0) {
        w.digits.d[0] = '0';
        w.digits.length = 1;
    } else if (c.numText.exactPaths.writing || (!fixedInBase(mag, b, md, automatic, w) &&
                                                !(b == 10 && exponentInTen(mag, md, automatic, w)) &&
                                                !largeInBase(mag, b, md, automatic, w))) {
        Exact exact;
        exactDouble(mag, exact);
        exactDigits(exact, b, md, automatic, false, w);
    }
    char* split = c.numText.number + kNumLeft;
    if (w.exponentForm && b > kLastExponentBase) {
        // The same digits, all of them before or after the point.
        w.exponentForm = false;
        trimZeros(w.digits);
        if (static_cast<long>(leadLength) + fixedLength(w.digits) > kFixedTextMax)
            return decimalPrefixed(c, x);
        split = splitFor(c.numText, w.digits, leadLength);
    }
    char* end = nullptr;
    long ex = 0;
    char* left = layOut(w, b, split, end, ex);
    if (c.tracing(0)) {
        uint64_t number = 0;
        double fraction = 0;
        partsOf(w.digits, ex, b, true, number, fraction);
        traceInternals(c, number, fraction, ex, b, md);
    }
    return finish(left);
}

// A GMP rational that frees itself.
struct Mpq {
    mpq_t q;
    Mpq() { mpq_init(q); }
    ~Mpq() { mpq_clear(q); }
    Mpq(const Mpq&) = delete;
    Mpq& operator=(const Mpq&) = delete;
};

// b^k for a rational b in lowest terms, which its powers stay in.
void powerOf(mpq_t out, const mpq_t b, long k)
{
    const auto n = static_cast<unsigned long>(k < 0 ? -k : k);
    mpz_pow_ui(mpq_numref(out), mpq_numref(b), n);
    mpz_pow_ui(mpq_denref(out), mpq_denref(b), n);
    if (k < 0) mpq_inv(out, out);
}

// floor(log_b(x)) for x > 0 and b > 1, from a first guess in doubles.
long floorLogOf(const mpq_t x, const mpq_t b, double guess)
{
    long p = static_cast<long>(std::floor(guess));
    Mpq power;
    powerOf(power.q, b, p);
    while (mpq_cmp(power.q, x) > 0) {
        --p;
        mpq_div(power.q, power.q, b);
    }
    mpq_mul(power.q, power.q, b);
    while (mpq_cmp(power.q, x) <= 0) {
        ++p;
        mpq_mul(power.q, power.q, b);
    }
    return p;
}

// The digits of mag in a base that is no whole number, exact: mag and half
// a unit of the last place written, its digits taken greedily from the
// highest power of the base down, which is how the reader adds them up
// again. The last place is the md-th fraction digit, or the md-th after the
// leading one beyond the long limit and where the leading digit lies beyond
// the md-th fraction digit.
[[gnu::cold]] void greedyDigits(double mag, double b, int md, Digits& out)
{
    Mpq x, base, power, rest, step;
    mpq_set_d(x.q, mag);
    mpq_set_d(base.q, b);
    const double logBase = std::log2(b);
    const long p = floorLogOf(x.q, base.q, std::log2(mag) / logBase);
    const long last = mag > kLongLimit || p < -md ? p - md : -md;
    powerOf(step.q, base.q, last);
    mpq_div_2exp(step.q, step.q, 1);
    mpq_add(rest.q, x.q, step.q);
    const long top = floorLogOf(rest.q, base.q, static_cast<double>(p));
    powerOf(power.q, base.q, top);
    Mpz digit;
    out.length = 0;
    for (long place = top; place >= last; --place) {
        mpq_div(step.q, rest.q, power.q);
        mpz_fdiv_q(digit.z, mpq_numref(step.q), mpq_denref(step.q));
        out.d[out.length++] = digitChar(static_cast<int16_t>(mpz_get_ui(digit.z)));
        mpz_mul(mpq_numref(step.q), mpq_numref(power.q), digit.z);
        mpz_set(mpq_denref(step.q), mpq_denref(power.q));
        mpq_sub(rest.q, rest.q, step.q);
        mpq_div(power.q, power.q, base.q);
    }
    out.d[out.length] = '\0';
    out.place = last;
}

// d2a in a base such as 16.5: digits as the reader reads them back, never
// an exponent (whose digits in such a base seldom make a whole number), and
// no prefix, which names whole bases only.
[[gnu::cold]] const char* fractionalBase(Calc& c, double x, double b)
{
    const bool negative = std::signbit(x) && x != 0;
    const double mag = std::fabs(x);
    const int md = c.opt.fracDigits == 0 ? automaticDigits(c, b) : c.opt.fracDigits;
    Written w;
    if (mag == 0) {
        w.digits.d[0] = '0';
        w.digits.length = 1;
    } else {
        greedyDigits(mag, b, md, w.digits);
    }
    trimZeros(w.digits);
    const size_t leadLength = negative ? 1 : 0;
    if (static_cast<long>(leadLength) + fixedLength(w.digits) > kFixedTextMax) return decimalPrefixed(c, x);
    char* end = nullptr;
    long ex = 0;
    char* left = layOut(w, 10, splitFor(c.numText, w.digits, leadLength), end, ex);
    const double whole = std::trunc(mag);
    traceInternals(c, static_cast<uint64_t>(std::fmin(whole, 4294967295.0)), mag - whole, 0, b, md);
    if (negative) *--left = '-';
    return left;
}

// The three fields of a sexagesimal text: the hours and minutes, and the
// digits of the seconds (which may still round up to 60).
struct Fields {
    unsigned long hours = 0, minutes = 0;
    Written w;
    double seconds = 0;  // for the trace
};

// The fields from 128-bit integers; false when the value does not fit or
// its seconds need exponent form.
bool fastFields(double mag, int md, bool automatic, Fields& out)
{
    Fixed f;
    if (!fixedDouble(mag, 3600, f)) return false;
    out.hours = static_cast<unsigned long>(f.whole / 3600);
    out.minutes = static_cast<unsigned long>(f.whole % 3600 / 60);
    f.whole %= 60;
    out.seconds = static_cast<double>(f.whole) + std::ldexp(static_cast<double>(f.r), -f.s);
    // With hours or minutes before them the seconds keep to fixed notation:
    // the reader scales the whole value by an exponent.
    return fixedDigits(f, 10, md, automatic, out.hours != 0 || out.minutes != 0, out.w.digits,
                       out.w.exponentForm);
}

// The fields from GMP's integers: 3600 times the value and its interval,
// less the whole hours and minutes.
[[gnu::cold]] void exactFields(double mag, int md, bool automatic, Fields& out)
{
    Exact seconds;
    exactDouble(mag, seconds);
    if (seconds.e > 0) {
        for (mpz_ptr z : {seconds.v.z, seconds.lo.z, seconds.hi.z})
            mpz_mul_2exp(z, z, static_cast<mp_bitcnt_t>(seconds.e));
        seconds.e = 0;
    }
    Mpz unit, whole;
    for (mpz_ptr z : {seconds.v.z, seconds.lo.z, seconds.hi.z}) mpz_mul_ui(z, z, 3600);
    mpz_set_ui(unit.z, 3600);
    mpz_mul_2exp(unit.z, unit.z, static_cast<mp_bitcnt_t>(-seconds.e));
    mpz_fdiv_q(whole.z, seconds.v.z, unit.z);
    out.hours = mpz_get_ui(whole.z);
    mpz_mul(whole.z, whole.z, unit.z);
    for (mpz_ptr z : {seconds.v.z, seconds.lo.z, seconds.hi.z}) mpz_sub(z, z, whole.z);
    mpz_divexact_ui(unit.z, unit.z, 60);
    mpz_fdiv_q(whole.z, seconds.v.z, unit.z);
    out.minutes = mpz_get_ui(whole.z);
    mpz_mul(whole.z, whole.z, unit.z);
    for (mpz_ptr z : {seconds.v.z, seconds.lo.z, seconds.hi.z}) mpz_sub(z, z, whole.z);
    long exp2 = 0;
    out.seconds = std::ldexp(mpz_get_d_2exp(&exp2, seconds.v.z), static_cast<int>(exp2 + seconds.e));

    const bool zeroReadsBack = seconds.inclusive ? mpz_sgn(seconds.lo.z) <= 0 : mpz_sgn(seconds.lo.z) < 0;
    if (mpz_sgn(seconds.v.z) == 0 || (automatic && zeroReadsBack)) {
        out.w.digits.d[0] = '0';
        out.w.digits.length = 1;
        out.w.digits.place = 0;
        return;
    }
    exactDigits(seconds, 10, md, automatic, out.hours != 0 || out.minutes != 0, out.w);
}

}  // namespace

size_t numberLead(Real b, bool showBasePrefix, bool negative, char* out)
{
    size_t n = 0;
    if (b == 60) {
        // Sexagesimal notation: the mark, then the sign.
        if (showBasePrefix) {
            for (const char ch : {'0', 'b', '6', '0'}) out[n++] = ch;
        } else {
            out[n++] = ':';
        }
        out[n++] = negative ? '-' : '+';
        return n;
    }
    if (showBasePrefix) {
        const Real tens = rtrunc(b / 10);
        const Real units = rtrunc(b - 10 * tens);
        out[n++] = '0';
        out[n++] = 'b';
        out[n++] = static_cast<char>('0' + static_cast<int>(toD(tens)) % 10);
        out[n++] = static_cast<char>('0' + static_cast<int>(toD(units)) % 10);
        out[n++] = negative ? '-' : '+';
        return n;
    }
    if (negative) out[n++] = '-';
    if (b == 8) out[n++] = '`';
    if (b == 16) out[n++] = '#';
    return n;
}

const char* d2a(Calc& c, Real x)
{
    tracef(c, 8, "d2a(%g) ", toD(x));
    const Real b = c.opt.workOutputBase;
    if (b == 60) return sexagesimal(c, x);
    if (!risfinite(x)) return nonFiniteText(x);
    if (b >= 2 && b <= 36 && rtrunc(b) == b) return wholeBase(c, toD(x), static_cast<unsigned>(toD(b)));
    return fractionalBase(c, toD(x), toD(b));
}

const char* sexagesimal(Calc& c, Real x)
{
    tracef(c, 8, "sexagesimal(%g) ", toD(x));
    char* out = c.numText.sexa;
    out[0] = '\0';
    bool negative = x < 0;
    Real mag = negative ? -x : x;
    // An infinity is beyond the long limit like any other huge value.
    if (mag > kLongLimit) {
        calerror(c, msg::kNoSexagesimal, toD(mag));
        return out;
    }
    if (risnan(x)) return nonFiniteText(x);
    const bool automatic = c.opt.fracDigits == 0;
    // Automatic seconds are no finer than the automatic digits of the hours
    // in base 10: 3600 seconds an hour take between 3 and 4 of them.
    const int md = automatic ? automaticDigits(c, 10) - 4 : c.opt.fracDigits;

    Fields fields;
    if (toD(mag) == 0) {
        fields.w.digits.d[0] = '0';
        fields.w.digits.length = 1;
    } else if (c.numText.exactPaths.writing || !fastFields(toD(mag), md, automatic, fields)) {
        exactFields(toD(mag), md, automatic, fields);
    }
    unsigned long hours = fields.hours, minutes = fields.minutes;
    char text[kNumLeft + kNumRight];
    char* end = nullptr;
    uint64_t number = 0;
    double fraction = 0;
    long ex = 0;
    char* secondsText = layOut(fields.w, 10, text + kNumLeft, end, ex);
    partsOf(fields.w.digits, ex, 10, c.tracing(0), number, fraction);
    if (number >= 60) {
        // Rounded up to a whole minute.
        secondsText = text + kNumLeft - 1;
        secondsText[0] = '0';
        secondsText[1] = '\0';
        number = 0;
        if (++minutes == 60) {
            minutes = 0;
            ++hours;
        }
    }

    char lead[kNumberLeadSize + 1];
    lead[numberLead(60, c.opt.showBasePrefix != 0, negative, lead)] = '\0';
    size_t n = 0;
    auto append = [&](const char* s) {
        size_t len = std::strlen(s);
        if (len > kSexSize - 1 - n) len = kSexSize - 1 - n;
        std::memcpy(out + n, s, len);
        n += len;
        out[n] = '\0';
    };
    char field[24];
    auto appendWhole = [&](unsigned long v) {
        tracef(c, 8, "d2a(%g) ", static_cast<double>(v));
        traceInternals(c, v, 0, 0, 10, md);
        char* last = field + sizeof field - 1;
        *last = '\0';
        append(writeWhole(last, v, 10));
    };
    append(lead);
    appendWhole(hours);
    append(":");
    appendWhole(minutes);
    append(":");
    tracef(c, 8, "d2a(%g) ", fields.seconds);
    traceInternals(c, number, fraction, ex, 10, md);
    append(secondsText);
    return out;
}
