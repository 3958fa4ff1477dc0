#include "notation/numwrite.h"

#include <cstdint>
#include <cstring>

#include "calc.h"
#include "platform/mathlib.h"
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

// The base's logarithm and the rounding term depend only on the base and the
// digit count, which rarely change between calls.
Real logOfBase(Calc& c, Real b)
{
    WriterBuffers& w = c.numText;
    if (!(w.logBase == b)) {
        w.logOfBase = m_log(c, b);
        w.logBase = b;
    }
    return w.logOfBase;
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

Real roundingTerm(Calc& c, Real b, int16_t md)
{
    WriterBuffers& w = c.numText;
    if (!(w.roundBase == b) || w.roundDigits != md) {
        w.round = Real(0.501) * m_pow(c, b, -md);
        w.roundBase = b;
        w.roundDigits = md;
    }
    return w.round;
}

// Whether a magnitude below 1 is too small for fixed notation with md
// fraction digits: trunc(log(mag) / log(b)) < -md, which is mag below
// b^-(md + 1) but for the rounding of the logarithms. Further than a
// millionth from that bound (thousands of times more than those roundings
// can move it) comparing the magnitude with the bound decides the same;
// only nearer than that do the logarithms have to.
bool belowFixed(Calc& c, Real mag, Real b, int16_t md)
{
    WriterBuffers& w = c.numText;
    if (md >= 0 && b >= 2) {
        if (!(w.boundBase == b) || w.boundDigits != md) {
            const Real bound = m_pow(c, b, -(md + 1));
            w.boundLow = bound * Real(0.999999);
            w.boundHigh = bound * Real(1.000001);
            w.boundBase = b;
            w.boundDigits = md;
        }
        // A bound in the subnormal range has too few digits to compare with.
        if (w.boundLow >= Real(2.2250738585072014e-308)) {
            if (mag < w.boundLow) return true;
            if (mag > w.boundHigh) return false;
        }
    }
    return rtrunc(m_log(c, mag) / logOfBase(c, b)) < -md;
}

#if QIRO_SOFT
// The fraction digits of value in base b as the loop in d2a makes them
// (value = value * b rounded to a double, the digit its whole part, which is
// taken off exactly), with the rounding of the product done here on the
// integer mantissa, which is the same IEEE rounding the number type does,
// at a fraction of its cost. False (and nothing written) when value or the
// base is not one it covers: value a normal double in (0, 1), b whole.
bool fractionDigits(Real value, Real b, int16_t& md, char*& right)
{
    const double v = toD(value), base = toD(b);
    if (!(v > 0x1p-900 && v < 1) || !(base >= 2 && base <= 36) || base != static_cast<int>(base))
        return false;
    const uint64_t ibase = static_cast<uint64_t>(base);
    uint64_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    // value = m * 2^-t
    uint64_t m = (bits & ((uint64_t{1} << 52) - 1)) | (uint64_t{1} << 52);
    int t = 1075 - static_cast<int>(bits >> 52);
    while (m != 0 && md > 0) {
        uint64_t p = m * ibase;  // below 2^59: exact
        const int length = 64 - __builtin_clzll(p);
        if (length > 53) {
            const int drop = length - 53;
            const uint64_t rest = p & ((uint64_t{1} << drop) - 1), half = uint64_t{1} << (drop - 1);
            p >>= drop;
            if (rest > half || (rest == half && (p & 1))) ++p;
            t -= drop;
        }
        // p * 2^-t is below the base: t is at least 47.
        const uint64_t digit = t < 64 ? p >> t : 0;
        m = t < 64 ? p & ((uint64_t{1} << t) - 1) : p;
        *right++ = digitChar(static_cast<int16_t>(digit));
        --md;
    }
    return true;
}
#else
bool fractionDigits(Real, Real, int16_t&, char*&) { return false; }
#endif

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

    int16_t md = c.opt.fracDigits;
    if (md == 0) md = automaticDigits(c, b);

    // A whole number in base 10 within the long limit is its digits: the
    // rounding below adds less than a half to a fraction of 0 and writes no
    // fraction digits for it, so the general way comes to the same.
    if (b == 10 && md > 0 && !c.opt.showBasePrefix && !c.tracing(0)) {
        const Real whole = x < 0 ? -x : x;
        if (whole <= kLongLimit && rtrunc(whole) == whole) {
            char* left = c.numText.number + kNumLeft;
            *left = '\0';
            uint32_t number = static_cast<uint32_t>(toD(whole));
            do {
                *--left = static_cast<char>('0' + number % 10);
                number /= 10;
            } while (number != 0);
            if (x < 0) *--left = '-';
            return left;
        }
    }

    bool negative = x < 0;
    Real mag = negative ? -x : x;
    int16_t ex = 0;
    if (mag > kLongLimit) {
        while (mag >= b) {
            mag = mag / b;
            ++ex;
        }
    }
    // At 1 and above the logarithm's truncation is never negative.
    const bool tooSmall = mag != 0 && mag < 1 ? belowFixed(c, mag, b, md) : Real(0) < -md;
    if (tooSmall) {
        while (mag < 1) {
            mag = mag * b;
            --ex;
        }
    }

    Real whole = rtrunc(mag);
    Real value = mag - whole;
    Real round = roundingTerm(c, b, md);
    // The rounding term goes onto the fraction alone: added to the whole
    // magnitude it could round up to the next double, which for whole numbers
    // near the precision's end is a full unit of the last digit and shows as
    // a stray digit (16777216 in base 16 as #1000000.0000001).
    // A whole number has no fraction digits: the rounding term alone never
    // makes one, and the zeros it would write are removed again.
    const bool wholeNumber = value == 0;
    value = value + round;
    if (value >= 1) {
        whole = whole + 1;
        value = value - 1;
    }
    uint32_t number = static_cast<uint32_t>(toD(whole));
    const uint32_t ibase = static_cast<uint32_t>(toD(rtrunc(b)));

    tracef(c, 0, "Number=%ld, Value=%g, Exp=%d, Base=%d, Md=%d, Round=%g.\n", static_cast<long>(number),
           toD(value), ex, static_cast<int>(ibase), md, toD(round));

    char* split = c.numText.number + kNumLeft;
    char* left = split;
    if (number == 0) {
        *--left = '0';
    } else if (ibase == 10) {
        // The usual base, divided by a constant: a multiplication instead of
        // a division a digit.
        while (number >= 1) {
            *--left = static_cast<char>('0' + number % 10);
            number /= 10;
        }
    } else {
        while (number >= 1) {
            *--left = digitChar(static_cast<int16_t>(number % ibase));
            number /= ibase;
        }
    }
    char lead[kNumberLeadSize];
    const size_t leadLength = numberLead(b, c.opt.showBasePrefix != 0, negative, lead);
    left -= leadLength;
    std::memcpy(left, lead, leadLength);

    char* right = split;
    if (value != 0 && !wholeNumber) {
        *right++ = '.';
        if (!fractionDigits(value, b, md, right)) {
            while (value != 0 && md > 0) {
                value = value * b;
                Real digit = rtrunc(value);
                *right++ = digitChar(static_cast<int16_t>(toD(digit)));
                value = value - digit;
                --md;
            }
        }
        while (right > split && right[-1] == '0') --right;
        if (right > split && right[-1] == '.') --right;
    }

    if (ex != 0) {
        *right++ = 'e';
        if (ex < 0) {
            *right++ = '-';
            ex = static_cast<int16_t>(-ex);
        } else {
            *right++ = '+';
        }
        Real t = Real(ex) + Real(0.0000001);
        int count = 0;
        while (t >= 1) {
            t = t / b;
            ++count;
        }
        while (count-- > 0) {
            t = t * b;
            Real digit = rtrunc(t);
            *right++ = digitChar(static_cast<int16_t>(toD(digit)));
            t = t - digit;
        }
    }
    *right = '\0';
    return left;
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
    char lead[kNumberLeadSize + 1];
    lead[numberLead(60, c.opt.showBasePrefix != 0, negative, lead)] = '\0';
    Real hours = rtrunc(mag);
    Real inMinutes = (mag - hours) * 60;
    Real minutes = rtrunc(inMinutes);
    Real seconds = (inMinutes - minutes) * 60;

    // The three fields are decimal numbers without prefixes of their own.
    const Scoped base(c.opt.workOutputBase, 10);
    const Scoped prefix(c.opt.showBasePrefix, 0);

    size_t n = 0;
    auto append = [&](const char* s) {
        size_t len = std::strlen(s);
        if (len > kSexSize - 1 - n) len = kSexSize - 1 - n;
        std::memcpy(out + n, s, len);
        n += len;
        out[n] = '\0';
    };
    append(lead);
    append(d2a(c, hours));
    append(":");
    append(d2a(c, minutes));
    append(":");
    append(d2a(c, seconds));
    return out;
}
