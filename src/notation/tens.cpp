#include "notation/tens.h"

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>

namespace {

// Whole numbers of up to kLimbs 64-bit limbs, the lowest first: 10^345 has
// 1147 bits, and the quotient that gives the mantissa of 10^-345 needs 127
// more below them.
constexpr int kLimbs = 22;
using Limbs = std::array<uint64_t, kLimbs>;
static_assert(64 * kLimbs - 1 >= 127 + 1147);

constexpr uint64_t limbAt(const Limbs& x, int i)
{
    return i >= 0 && i < kLimbs ? x[static_cast<size_t>(i)] : 0;
}

constexpr int bitLengthOf(const Limbs& x)
{
    for (int i = kLimbs - 1; i >= 0; --i)
        if (x[static_cast<size_t>(i)] != 0)
            return 64 * i + static_cast<int>(std::bit_width(x[static_cast<size_t>(i)]));
    return 0;
}

// floor(x / 2^shift) mod 2^128, for shift >= 0.
constexpr unsigned __int128 bitsFrom(const Limbs& x, int shift)
{
    const int i = shift / 64, offset = shift % 64;
    auto word = [&](int k) {
        const uint64_t low = limbAt(x, k) >> offset;
        return offset == 0 ? low : low | (limbAt(x, k + 1) << (64 - offset));
    };
    return (static_cast<unsigned __int128>(word(i + 1)) << 64) | word(i);
}

constexpr void timesTen(Limbs& x)
{
    uint64_t carry = 0;
    for (uint64_t& limb : x) {
        const unsigned __int128 v = static_cast<unsigned __int128>(limb) * 10 + carry;
        limb = static_cast<uint64_t>(v);
        carry = static_cast<uint64_t>(v >> 64);
    }
}

// x = floor(x / 10).
constexpr void overTen(Limbs& x)
{
    uint64_t rest = 0;
    for (int i = kLimbs - 1; i >= 0; --i) {
        const unsigned __int128 v = (static_cast<unsigned __int128>(rest) << 64) | x[static_cast<size_t>(i)];
        x[static_cast<size_t>(i)] = static_cast<uint64_t>(v / 10);
        rest = static_cast<uint64_t>(v % 10);
    }
}

// 10^k is exact in the limbs and cut to its top 128 bits; 10^-k is
// floor(2^(127 + bits) / 10^k), bits the length of 10^k, taken from
// floor(2^F / 10^k) (F the limbs' top bit), which k divisions by 10 give
// exactly, as floors of whole quotients compose.
constexpr auto makeTable()
{
    std::array<TenPower, kTenHighest - kTenLowest + 1> table{};
    Limbs power{}, fraction{};
    power[0] = 1;
    fraction[kLimbs - 1] = uint64_t{1} << 63;
    constexpr int kFractionBits = 64 * kLimbs - 1;
    for (int k = 0; k <= kTenHighest; ++k) {
        const int bits = bitLengthOf(power);
        const int shift = bits - 128;
        TenPower& up = table[static_cast<size_t>(k - kTenLowest)];
        up.mant = shift >= 0 ? bitsFrom(power, shift) : bitsFrom(power, 0) << -shift;
        up.shift = shift;
        if (k > 0 && -k >= kTenLowest) {
            TenPower& down = table[static_cast<size_t>(-k - kTenLowest)];
            down.mant = bitsFrom(fraction, kFractionBits - 127 - bits);
            down.shift = -(127 + bits);
        }
        timesTen(power);
        overTen(fraction);
    }
    return table;
}

// Apart from the read-only data that every run reads: the kernel maps a
// program's file in windows of several pages around each first touch, and
// among that data the table would spread it over more of them.
[[gnu::section(".data.rel.ro.tens")]] constexpr std::array<TenPower, kTenHighest - kTenLowest + 1> kTable =
    makeTable();

}  // namespace

const TenPower& tenPower(int q) { return kTable[static_cast<size_t>(q - kTenLowest)]; }
