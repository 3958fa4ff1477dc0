// A segmented sieve of Eratosthenes: the primes of a range of whole numbers
// up to 2^31 - 1, handed out one segment at a time. It knows nothing of the
// calculator: PRIMES lists what it hands out, and FACTOR's trial table is
// made of its first primes.
//
// The sieve keeps one byte for each 30 numbers: bit i of byte k stands for
// 30k + kResidue[i], the numbers prime to 2, 3 and 5. A segment is 96 KiB,
// sieved by the small primes in blocks of 32 KiB that fit the first-level
// cache and by the others over the whole segment, which fits the second.
// Each segment starts from patterns with the multiples of 7 to 47 removed;
// the larger primes cross off only their multiples q*m with m prime to 30,
// eight to a turn of the wheel.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>

namespace sieve {

// The largest number the sieve takes.
constexpr uint32_t kLimit = 2147483647;

constexpr uint32_t kNumbersPerByte = 30;
constexpr uint32_t kResidue[9] = {1, 7, 11, 13, 17, 19, 23, 29, 31};

// The segment geometry: the bytes of a segment and of a block, and the
// numbers they cover.
constexpr uint32_t kSegmentBytes = 3u << 15;
constexpr uint32_t kBlockBytes = 1u << 15;
constexpr uint32_t kSegmentNumbers = kNumbersPerByte * kSegmentBytes;
constexpr uint32_t kBlockNumbers = kNumbersPerByte * kBlockBytes;
static_assert(kSegmentBytes % kBlockBytes == 0 && kSegmentBytes % 8 == 0);
constexpr uint32_t kSegmentWords = kSegmentBytes / 8;

// The primes below this cross off their multiples a block at a time.
constexpr uint32_t kSmallPrimeLimit = 2048;

// The primes from 7 to 47 meet nearly every byte, so their multiples are
// removed from patterns of bytes that repeat every product of a group (1
// fills a group of two); the patterns are that many bytes long.
constexpr uint32_t kPresieved[][3] = {{7, 11, 13}, {17, 19, 23}, {29, 31, 1}, {37, 41, 1}, {43, 47, 1}};
constexpr size_t kPatterns = std::size(kPresieved);
constexpr uint32_t patternBytes(size_t group)
{
    return kPresieved[group][0] * kPresieved[group][1] * kPresieved[group][2];
}
constexpr uint32_t kFirstCrossedPrime = 53;

// A word of 8 bytes covers 240 numbers; kWordOffset gives bit b's number
// less the word's first.
constexpr uint32_t kNumbersPerWord = 8 * kNumbersPerByte;
constexpr auto kWordOffset = [] {
    std::array<uint8_t, 64> t{};
    for (uint32_t b = 0; b < 64; ++b) t[b] = static_cast<uint8_t>(30 * (b / 8) + kResidue[b % 8]);
    return t;
}();

// Some words of a segment: bit b of word i is set when base + 240 i +
// kWordOffset[b] is a prime from 7 on in the range asked for.
struct Words {
    uint64_t* word;
    uint32_t count;
    uint32_t base;
};

// Clears the bits that stand for numbers outside lo ... hi and gives the
// words that hold the rest (a count of 0 when there are none).
Words clip(Words words, uint32_t lo, uint32_t hi);

// The number of primes in the words.
uint32_t countPrimes(const Words& words);

// Calls f(p) for each prime p of the words, in increasing order.
template <typename F>
inline void forEachPrime(const Words& words, F&& f)
{
    for (uint32_t w = 0; w < words.count; ++w) {
        uint64_t word = words.word[w];
        const uint32_t base = words.base + kNumbersPerWord * w;
        while (word) {
            f(base + kWordOffset[static_cast<size_t>(__builtin_ctzll(word))]);
            word &= word - 1;
        }
    }
}

// The odd primes below kSmallPrimesEnd, 3 ... 46499: every prime up to the
// root of kLimit (the sieve's crossing primes, FACTOR's trial divisors) and
// a few past it. Their count is known when the program is compiled; the
// table itself is made by the sieve, on its first use.
constexpr uint32_t kSmallPrimesEnd = 46500;
constexpr uint32_t oddPrimesBelow(uint32_t end)
{
    std::array<bool, kSmallPrimesEnd> composite{};
    uint32_t count = 0;
    for (uint32_t n = 3; n < end; n += 2) {
        if (composite[n]) continue;
        ++count;
        for (uint32_t m = n * n; m < end; m += 2 * n) composite[m] = true;
    }
    return count;
}
constexpr uint32_t kSmallPrimeCount = oddPrimesBelow(kSmallPrimesEnd);
using SmallPrimes = std::array<uint16_t, kSmallPrimeCount>;
const SmallPrimes& smallOddPrimes();

// A crossing prime's place in the sieve: q = 30a + kResidue[c], its next
// multiple in byte next, on spoke w.
struct Crossing {
    uint32_t next;
    uint16_t a;
    uint8_t c;
    uint8_t w;
};

// The segments of the sieve over a range, in increasing order.
class Segments {
public:
    // Ready to sieve the numbers from lo to hi (hi at most kLimit); false
    // when memory is short. The first segment starts at the byte of lo.
    bool start(uint32_t lo, uint32_t hi);

    // Sieves the next segment and gives its primes from lo to hi; false
    // when the segments are past hi.
    bool next(Words& primes);

    // The same into the kSegmentWords words at bits, which the sieve only
    // writes while it makes the segment.
    bool next(Words& primes, uint64_t* bits);

    // Makes the segment that starts at byte first (from the byte of lo to
    // that of hi) the next one.
    void seek(uint32_t first);

    // The numbers the last segment covered: from first() to before end().
    uint64_t first() const { return kNumbersPerByte * uint64_t{firstByte_}; }
    uint64_t end() const { return first() + kSegmentNumbers; }

private:
    friend const SmallPrimes& smallOddPrimes();
    bool start(uint32_t lo, uint32_t hi, const uint16_t* crossing, size_t count);
    void run(uint8_t* bits);

    std::unique_ptr<uint64_t[]> bits_;
    std::unique_ptr<Crossing[]> next_;
    size_t count_ = 0;    // the crossing primes
    size_t started_ = 0;  // those whose square the segments have reached
    uint32_t lo_ = 0, hi_ = 0;
    // The byte of the last segment, of the next, and of hi.
    uint32_t firstByte_ = 0, nextByte_ = 0, lastByte_ = 0;
    bool done_ = true;
};

}  // namespace sieve
