// The 128-bit arithmetic that the number reader and writer share: powers of
// ten as 128-bit mantissas for their exponent forms in base 10, and the
// length of a number in bits.
#pragma once

#include <bit>
#include <cstdint>

inline int bitLength(unsigned __int128 x)
{
    const auto high = static_cast<uint64_t>(x >> 64);
    return high != 0 ? 128 - std::countl_zero(high) : 64 - std::countl_zero(static_cast<uint64_t>(x));
}

// 10^q = mant * 2^shift with mant in [2^127, 2^128), cut short (so the true
// power lies below mant + 1 units), for q from kTenLowest to kTenHighest:
// enough to scale every double into [10^17, 10^19) and every 19-digit text
// with its exponent onto a double.
constexpr int kTenLowest = -345, kTenHighest = 345;
struct TenPower {
    unsigned __int128 mant;
    int shift;
};

// The table, worked out when the program is compiled.
const TenPower& tenPower(int q);
