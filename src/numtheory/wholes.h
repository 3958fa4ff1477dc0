// Arithmetic of unsigned 32-bit whole numbers shared by the function
// library and the factoriser.
#pragma once

#include <cstdint>

// The greatest common divisor; gcd32(a, 0) is a.
constexpr uint32_t gcd32(uint32_t a, uint32_t b)
{
    while (b) {
        const uint32_t r = a % b;
        a = b;
        b = r;
    }
    return a;
}

// The inverse of an odd number modulo 2^32: the start is right to 5 bits
// and each Newton step doubles the bits that are right.
constexpr uint32_t inverseModWord(uint32_t odd)
{
    uint32_t inv = (3 * odd) ^ 2;
    for (int i = 0; i < 3; ++i) inv *= 2 - odd * inv;
    return inv;
}
static_assert(inverseModWord(3) * 3 == 1 && inverseModWord(0x7FFFFFFF) * 0x7FFFFFFFu == 1);
