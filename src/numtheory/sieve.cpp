#include "numtheory/sieve.h"

#include <cstdlib>
#include <cstring>
#include <new>

namespace sieve {

namespace {

constexpr int spokeOf(uint32_t r)
{
    for (int i = 0; i < 8; ++i)
        if (kResidue[i] == r) return i;
    return -1;
}

// The multiples q*m that the sieve crosses off are those with m prime to
// 30, from q*q on: m steps through the spokes of the wheel, the residues
// 1, 7, 11, ... 29 modulo 30, and for a prime q = 30a + kResidue[c] the
// byte and the bit of q*m on spoke w of a turn that starts at byte B are
// B + a * (kResidue[w] - 1) + kSpokeByte[c][w] and kSpokeMask[c][w]; the
// next turn starts q bytes on. kSpokeStep[c][w] is the byte from spoke w
// to the next, less a times the gap between them.
struct SpokeTables {
    uint8_t byte[8][8];
    uint8_t mask[8][8];
    uint8_t step[8][8];
};
constexpr SpokeTables kSpoke = [] {
    SpokeTables t{};
    for (int c = 0; c < 8; ++c)
        for (int w = 0; w < 8; ++w) {
            const uint32_t r = kResidue[c];
            t.byte[c][w] = static_cast<uint8_t>(r * kResidue[w] / 30);
            t.mask[c][w] = static_cast<uint8_t>(~(1u << spokeOf(r * kResidue[w] % 30)));
            t.step[c][w] = static_cast<uint8_t>(r * kResidue[w + 1] / 30 - r * kResidue[w] / 30);
        }
    return t;
}();
constexpr uint32_t kGap[8] = {6, 4, 2, 4, 2, 4, 6, 2};

// For each residue modulo 30, what takes it to the next residue on a spoke
// (itself if it is one), and that spoke.
struct ToSpoke {
    uint8_t add;
    uint8_t spoke;
};
constexpr auto kToSpoke = [] {
    std::array<ToSpoke, 30> t{};
    for (int r = 0; r < 30; ++r) {
        int add = 0;
        while (spokeOf(static_cast<uint32_t>((r + add) % 30)) < 0) ++add;
        t[static_cast<size_t>(r)] = {static_cast<uint8_t>(add),
                                     static_cast<uint8_t>(spokeOf(static_cast<uint32_t>((r + add) % 30)))};
    }
    return t;
}();

constexpr uint32_t kPatternBytes = [] {
    uint32_t n = 0;
    for (size_t g = 0; g < kPatterns; ++g) n += patternBytes(g);
    return n;
}();

// The patterns, one after the other: a bit is set where the number is
// prime to every prime of the group. The compiler makes them.
constexpr auto kPattern = [] {
    std::array<uint8_t, kPatternBytes> t{};
    uint32_t at = 0;
    for (size_t g = 0; g < kPatterns; ++g) {
        const uint32_t period = patternBytes(g);
        for (uint32_t k = 0; k < period; ++k) t[at + k] = 0xFF;
        for (uint32_t q : kPresieved[g]) {
            if (q == 1) continue;
            for (uint32_t n = q; n < 30 * period; n += 2 * q) {
                const int spoke = spokeOf(n % 30);
                if (spoke >= 0) t[at + n / 30] &= static_cast<uint8_t>(~(1u << spoke));
            }
        }
        at += period;
    }
    return t;
}();

// Crosses off the multiples of one prime of class C in the len bytes from
// s, whose first byte is j bytes before the prime's next; gives the byte
// past the segment where the prime goes on.
template <int C>
uint32_t crossClass(uint8_t* s, uint32_t len, uint32_t j, uint32_t& spoke, uint32_t a)
{
    constexpr const uint8_t* byte = kSpoke.byte[C];
    constexpr const uint8_t* mask = kSpoke.mask[C];
    constexpr const uint8_t* step = kSpoke.step[C];
    uint32_t w = spoke;
    // One at a time to the start of a turn, whole turns of eight
    // multiples, then the rest one at a time.
    while (w != 0 && j < len) {
        s[j] &= mask[w];
        j += a * kGap[w] + step[w];
        w = (w + 1) % 8;
    }
    const uint32_t last = a * 28 + byte[7];
    if (w == 0 && j + last < len) {
        const uint32_t q = 30 * a + kResidue[C];
        const uint32_t o1 = a * 6 + byte[1], o2 = a * 10 + byte[2], o3 = a * 12 + byte[3];
        const uint32_t o4 = a * 16 + byte[4], o5 = a * 18 + byte[5], o6 = a * 22 + byte[6];
        uint8_t* p = s + j;
        uint8_t* const stop = s + (len - last);
        while (p < stop) {
            p[0] &= mask[0];
            p[o1] &= mask[1];
            p[o2] &= mask[2];
            p[o3] &= mask[3];
            p[o4] &= mask[4];
            p[o5] &= mask[5];
            p[o6] &= mask[6];
            p[last] &= mask[7];
            p += q;
        }
        j = static_cast<uint32_t>(p - s);
    }
    while (j < len) {
        s[j] &= mask[w];
        j += a * kGap[w] + step[w];
        w = (w + 1) % 8;
    }
    spoke = w;
    return j;
}

// dst[i] &= src[i] for n bytes, a word at a time.
inline void andBytes(uint8_t* dst, const uint8_t* src, uint32_t n)
{
    uint32_t i = 0;
    for (; i + 8 <= n; i += 8) {
        uint64_t d, s;
        std::memcpy(&d, dst + i, 8);
        std::memcpy(&s, src + i, 8);
        d &= s;
        std::memcpy(dst + i, &d, 8);
    }
    for (; i < n; ++i) dst[i] &= src[i];
}

uint32_t primeOf(const Crossing& x) { return 30 * uint32_t{x.a} + kResidue[x.c]; }
uint64_t squareOf(const Crossing& x) { return uint64_t{primeOf(x)} * primeOf(x); }

// Crosses off the multiples of a prime in the len bytes from byte first,
// held at s.
inline void cross(uint8_t* s, uint32_t first, uint32_t len, Crossing& x)
{
    uint32_t j = x.next - first;
    if (j >= len) return;
    uint32_t w = x.w;
    switch (x.c) {
    case 0: j = crossClass<0>(s, len, j, w, x.a); break;
    case 1: j = crossClass<1>(s, len, j, w, x.a); break;
    case 2: j = crossClass<2>(s, len, j, w, x.a); break;
    case 3: j = crossClass<3>(s, len, j, w, x.a); break;
    case 4: j = crossClass<4>(s, len, j, w, x.a); break;
    case 5: j = crossClass<5>(s, len, j, w, x.a); break;
    case 6: j = crossClass<6>(s, len, j, w, x.a); break;
    default: j = crossClass<7>(s, len, j, w, x.a); break;
    }
    x.next = first + j;
    x.w = static_cast<uint8_t>(w);
}

// std::popcount is a library call on the baseline x86-64 target, which has
// no population count instruction.
inline uint32_t bitCount(uint64_t x)
{
    x = x - ((x >> 1) & 0x5555555555555555u);
    x = (x & 0x3333333333333333u) + ((x >> 2) & 0x3333333333333333u);
    x = (x + (x >> 4)) & 0x0F0F0F0F0F0F0F0Fu;
    return static_cast<uint32_t>((x * 0x0101010101010101u) >> 56);
}

}  // namespace

Words clip(Words words, uint32_t lo, uint32_t hi)
{
    const uint64_t start = words.base;
    const uint64_t end = start + uint64_t{kNumbersPerWord} * words.count;
    const uint64_t from64 = lo < start ? start : lo;
    const uint64_t to64 = hi >= end ? end - 1 : hi;
    if (words.count == 0 || from64 > to64) return {words.word, 0, words.base};
    const uint32_t from = static_cast<uint32_t>(from64 - start);
    const uint32_t to = static_cast<uint32_t>(to64 - start);
    const uint32_t wLo = from / kNumbersPerWord;
    const uint32_t wHi = to / kNumbersPerWord;
    for (uint32_t b = 0; b < 64; ++b) {
        const uint64_t bit = uint64_t{1} << b;
        if (kNumbersPerWord * wLo + kWordOffset[b] < from) words.word[wLo] &= ~bit;
        if (kNumbersPerWord * wHi + kWordOffset[b] > to) words.word[wHi] &= ~bit;
    }
    return {words.word + wLo, wHi - wLo + 1, words.base + kNumbersPerWord * wLo};
}

uint32_t countPrimes(const Words& words)
{
    uint32_t n = 0;
    for (uint32_t w = 0; w < words.count; ++w) n += bitCount(words.word[w]);
    return n;
}

bool Segments::start(uint32_t lo, uint32_t hi)
{
    const SmallPrimes& small = smallOddPrimes();
    return start(lo, hi, small.data(), small.size());
}

bool Segments::start(uint32_t lo, uint32_t hi, const uint16_t* crossing, size_t count)
{
    size_t skip = 0;
    while (skip < count && crossing[skip] < kFirstCrossedPrime) ++skip;
    // The primes whose square passes hi cross off nothing in the range.
    size_t end = skip;
    while (end < count && uint64_t{crossing[end]} * crossing[end] <= hi) ++end;
    count_ = end - skip;
    started_ = 0;
    bits_.reset(new (std::nothrow) uint64_t[kSegmentBytes / 8]);
    next_.reset(new (std::nothrow) Crossing[count_]);
    if (!bits_ || !next_) return false;
    lo_ = lo;
    hi_ = hi;
    lastByte_ = hi / kNumbersPerByte;
    // The sieve hands out the primes from 7 on.
    done_ = hi < 7 || lo > hi;
    for (size_t i = 0; i < count_; ++i) {
        const uint32_t q = crossing[skip + i];
        next_[i] = {0, static_cast<uint16_t>(q / 30), static_cast<uint8_t>(spokeOf(q % 30)), 0};
    }
    seek(lo / kNumbersPerByte);
    return true;
}

void Segments::seek(uint32_t first)
{
    nextByte_ = first;
    started_ = 0;
    // From q*q on, or from the first multiple on a spoke from the start on
    // where q*q lies below it. In 32 bits: the start is at most kLimit, q*q
    // and q*m at most kLimit plus a turn of the wheel.
    const uint32_t start = kNumbersPerByte * first;
    for (size_t i = 0; i < count_; ++i) {
        Crossing& x = next_[i];
        const uint32_t q = primeOf(x);
        uint32_t m = q * q < start ? (start + q - 1) / q : q;
        const ToSpoke to = kToSpoke[m % 30];
        m += to.add;
        x.next = q * m / 30;
        x.w = to.spoke;
    }
}

bool Segments::next(Words& primes) { return next(primes, bits_.get()); }

bool Segments::next(Words& primes, uint64_t* bits)
{
    if (done_ || nextByte_ > lastByte_) {
        done_ = true;
        return false;
    }
    firstByte_ = nextByte_;
    nextByte_ += kSegmentBytes;
    // Written a byte at a time, read a word at a time.
    run(reinterpret_cast<uint8_t*>(bits));
    primes = clip({bits, kSegmentWords, static_cast<uint32_t>(first())}, lo_, hi_);
    return true;
}

// Sieves the kSegmentBytes bytes from byte firstByte_.
void Segments::run(uint8_t* bits)
{
    const uint32_t first = firstByte_;
    const uint8_t* pattern = kPattern.data();
    bool copied = false;
    for (const auto& g : kPresieved) {
        const uint32_t period = g[0] * g[1] * g[2];
        uint32_t k = first % period;
        for (uint32_t i = 0; i < kSegmentBytes;) {
            const uint32_t run = period - k < kSegmentBytes - i ? period - k : kSegmentBytes - i;
            if (copied)
                andBytes(bits + i, pattern + k, run);
            else
                std::memcpy(bits + i, pattern + k, run);
            i += run;
            k = 0;
        }
        pattern += period;
        copied = true;
    }
    if (first == 0) {
        // 1 is not a prime of the sieve; the presieved primes are primes,
        // not multiples.
        bits[0] &= ~uint8_t{1};
        for (const auto& g : kPresieved)
            for (uint32_t q : g)
                if (q > 1) bits[q / 30] |= static_cast<uint8_t>(1u << spokeOf(q % 30));
    }
    // The primes whose square lies in or below the segment have started;
    // they are in increasing order.
    const uint64_t end = kNumbersPerByte * (uint64_t{first} + kSegmentBytes);
    while (started_ < count_ && squareOf(next_[started_]) < end) ++started_;
    size_t small = 0;
    while (small < started_ && primeOf(next_[small]) < kSmallPrimeLimit) ++small;
    for (uint32_t b = 0; b < kSegmentBytes; b += kBlockBytes)
        for (size_t i = 0; i < small; ++i) cross(bits + b, first + b, kBlockBytes, next_[i]);
    for (size_t i = small; i < started_; ++i) cross(bits, first, kSegmentBytes, next_[i]);
}

const SmallPrimes& smallOddPrimes()
{
    // The sieve makes its own crossing primes: below 53^2 the patterns
    // alone leave the primes, and those up to the root of kSmallPrimesEnd
    // cross off the rest.
    static const SmallPrimes table = [] {
        SmallPrimes t{};
        size_t n = 0;
        auto add = [&](uint32_t p) {
            if (n < t.size()) t[n] = static_cast<uint16_t>(p);
            ++n;
        };
        auto sieveInto = [&](uint32_t hi, const uint16_t* crossing, size_t count) {
            n = 0;
            add(3);
            add(5);
            Segments s;
            Words w{};
            if (s.start(0, hi, crossing, count))
                while (s.next(w)) forEachPrime(w, add);
        };
        sieveInto(kFirstCrossedPrime * kFirstCrossedPrime - 1, nullptr, 0);
        const SmallPrimes roots = t;
        sieveInto(kSmallPrimesEnd - 1, roots.data(), n);
        // Where there is no memory for one segment the program cannot go
        // on; the count is the compiler's.
        if (n != t.size()) std::abort();
        return t;
    }();
    return table;
}

}  // namespace sieve
