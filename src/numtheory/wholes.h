// Arithmetic of whole numbers shared by the operators, the function library
// and the factoriser.
#pragma once

#include <cstdint>

#include "platform/real.h"

// The greatest common divisor; gcd64(a, 0) is a.
constexpr uint64_t gcd64(uint64_t a, uint64_t b)
{
    while (b) {
        const uint64_t r = a % b;
        a = b;
        b = r;
    }
    return a;
}
static_assert(gcd64(12, 18) == 6 && gcd64(7, 0) == 7 && gcd64(0, 7) == 7 && gcd64(0, 0) == 0);
static_assert(gcd64(uint64_t{1} << 63, uint64_t{3} << 62) == uint64_t{1} << 62);

// The least common multiple of the magnitudes a and b, exact: below 2^128
// for any two 64-bit numbers. That of 0 and anything is 0.
constexpr unsigned __int128 lcm64(uint64_t a, uint64_t b)
{
    const uint64_t divisor = gcd64(a, b);
    // Dividing first keeps the product within 128 bits; with both 0 the
    // quotient would be 0/0.
    if (divisor == 0) return 0;
    return static_cast<unsigned __int128>(a / divisor) * b;
}
static_assert(lcm64(4, 6) == 12 && lcm64(5, 0) == 0 && lcm64(0, 0) == 0);
static_assert(lcm64(UINT64_MAX, UINT64_MAX - 1) ==
              static_cast<unsigned __int128>(UINT64_MAX) * (UINT64_MAX - 1));

// The operands the logical operators take as 32-bit patterns: from the long
// limit's negative to the long limit, bounds included, as the conversion of
// the operators keeps them. -2^31 has a pattern too, but its negation has
// none, so it is left out like every value beyond.
constexpr bool inLongRange(double x) { return x >= -kLongLimit && x <= kLongLimit; }
static_assert(inLongRange(-2147483647.0) && !inLongRange(-2147483648.0) && !inLongRange(2147483647.5));

// The largest magnitude GCD and LCM take exactly: 2^63.
constexpr double kWholeLimit = 9223372036854775808.0;
static_assert(kWholeLimit == static_cast<double>(uint64_t{1} << 63));

// The inverse of an odd number modulo 2^32: the start is right to 5 bits
// and each Newton step doubles the bits that are right.
constexpr uint32_t inverseModWord(uint32_t odd)
{
    uint32_t inv = (3 * odd) ^ 2;
    for (int i = 0; i < 3; ++i) inv *= 2 - odd * inv;
    return inv;
}
static_assert(inverseModWord(3) * 3 == 1 && inverseModWord(0x7FFFFFFF) * 0x7FFFFFFFu == 1);
