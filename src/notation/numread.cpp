#include "notation/numread.h"

#include "calc.h"

namespace {
bool isPrefixedBaseOk(Real b) { return (b >= 2 && b <= 36) || b == 60; }
}  // namespace

int adigit(Calc& c, unsigned char ch, Real base, int16_t& digit)
{
    unsigned char u = (ch >= 'a' && ch <= 'z') ? static_cast<unsigned char>(ch - 32) : ch;
    int value = -1;
    if (u >= '0' && u <= '9')
        value = u - '0';
    else if (u >= 'A' && u <= 'Z')
        value = u - 'A' + 10;
    if (value >= 0 && Real(value) < base) {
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
    const char* p = text;
    Real base = c.opt.workInputBase;
    Real sign = 1, expSign = 1;
    Real integer = 0, fraction = 0, exponent = 0, divisor = 1;
    int16_t d = 0;

    if (p[0] == '0' && (p[1] == 'B' || p[1] == 'b')) {
        p += 2;
        base = 0;
        while (adigit(c, static_cast<unsigned char>(*p), 10, d)) {
            base = base * 10 + d;
            ++p;
        }
        if (!isPrefixedBaseOk(base)) {
            calerror(c, "?Base Prefix (%g) must be [2..36] or 60.\n", toD(base));
            // The statement is abandoned; nothing of the number is used.
            value = 0;
            tracef(c, 8, "%g)", 0.0);
            return static_cast<int>(p - text);
        }
    } else if (*p == ':') {
        base = 60;
        ++p;
    } else if (*p == '#') {
        base = 16;
        ++p;
    } else if (*p == '`') {
        base = 8;
        ++p;
    }

    if (*p == '-') {
        sign = -1;
        ++p;
    } else if (*p == '+') {
        ++p;
    }

    if (base == 60) {
        base = 10;
        for (int field = 0; field < 3; ++field) {
            Real f = 0;
            while (adigit(c, static_cast<unsigned char>(*p), 10, d)) {
                f = f * 10 + d;
                ++p;
            }
            integer = integer + f / divisor;
            if (divisor < 3600) divisor = divisor * 60;
            if (field < 2) {
                if (*p == ':')
                    ++p;
                else
                    calerror(c, "?Illegal sexagesimal syntax.\n");
            }
        }
    } else {
        while (adigit(c, static_cast<unsigned char>(*p), base, d)) {
            integer = integer * base + d;
            ++p;
        }
    }

    if (*p == '.') {
        Real place = 1 / base;
        ++p;
        while (adigit(c, static_cast<unsigned char>(*p), base, d)) {
            fraction = fraction + d * place;
            place = place / base;
            ++p;
        }
        fraction = fraction / divisor;
    }

    Real magnitude = (integer + fraction) * sign;

    if (*p == 'e' || *p == 'E') {
        ++p;
        if (*p == '-') {
            expSign = -1;
            ++p;
        } else if (*p == '+') {
            ++p;
        }
        while (adigit(c, static_cast<unsigned char>(*p), base, d)) {
            exponent = exponent * base + d;
            ++p;
        }
    }

    Real result = magnitude;
    if (exponent != 0) result = m_pow(c, base, expSign * exponent) * magnitude;
    value = result;
    tracef(c, 8, "%g)", toD(result));
    return static_cast<int>(p - text);
}
