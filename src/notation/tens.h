// Powers of ten as 128-bit mantissas, for the number reader's and writer's
// exponent forms in base 10.
#pragma once

// 10^q = mant * 2^shift with mant in [2^127, 2^128), cut short (so the true
// power lies below mant + 1 units), for q from kTenLowest to kTenHighest:
// enough to scale every double into [10^17, 10^19) and every 19-digit text
// with its exponent onto a double.
constexpr int kTenLowest = -345, kTenHighest = 345;
struct TenPower {
    unsigned __int128 mant;
    int shift;
};

// The table, made at its first use and kept to the end.
const TenPower& tenPower(int q);
