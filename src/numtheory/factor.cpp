// FACTOR. Dividing by every candidate up to the remaining cofactor, as the
// factor text's definition suggests, takes some 716 million divisions for a
// prime near the limit. The text depends only on the factorisation, so we
// divide by the odd primes alone, up to the cofactor's root (at most 46337),
// sixteen at a time: each test is a multiplication by the prime's inverse
// and a comparison, independent of the others, so that they run side by
// side in vector lanes. A prime test of the cofactor and a split of a
// composite one (a strong probable-prime test to base 2, Pollard's rho)
// would save most of these tests, but each of their steps waits for the
// step before: on uniform random numbers they were slower.
#include <bit>
#include <cstring>
#include <vector>

#if defined(__x86_64__)
#include <immintrin.h>
#elif defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "calc.h"
#include "numtheory/numtheory.h"
#include "numtheory/wholes.h"
#include "platform/real.h"
#include "report/messages.h"

const SmallPrimes& oddPrimesToRootOfLimit()
{
    static const SmallPrimes table = [] {
        constexpr uint32_t kRoot = 46341;  // the first number whose square passes the limit
        static std::vector<uint16_t> found;
        std::vector<bool> composite(kRoot + 1, false);
        for (uint32_t p = 3; p <= kRoot; p += 2) {
            if (composite[p]) continue;
            found.push_back(static_cast<uint16_t>(p));
            for (uint32_t q = p * p; q <= kRoot; q += 2 * p) composite[q] = true;
        }
        return SmallPrimes{found.data(), found.size()};
    }();
    return table;
}

namespace {

// The odd primes to the root of the limit, sixteen at a time: m is a
// multiple of p exactly when m times the inverse of p modulo 2^32 (which is
// then m / p) is no larger than the largest 32-bit quotient by p. The tests
// of a group do not depend on each other.
constexpr int kGroup = 16;
// The 4791 odd primes below 46341, the first number whose square passes the
// limit, and nine more (up to 46451) to fill the last group.
constexpr int kTrialGroups = 300;
constexpr int kTrialCount = kGroup * kTrialGroups;
constexpr uint32_t kSieveEnd = 46500;  // holds 4805 odd primes

struct TrialTable {
    uint16_t p[kTrialCount];
    uint32_t inverse[kTrialCount];
    uint32_t maxQuotient[kTrialCount];
};

// Made on the first FACTOR, so that a run without one neither maps nor
// fills it.
const TrialTable& trialTable()
{
    static const TrialTable* const table = [] {
        auto* t = new TrialTable();
        std::vector<bool> composite(kSieveEnd, false);
        int k = 0;
        for (uint32_t p = 3; k < kTrialCount && p < kSieveEnd; p += 2) {
            if (composite[p]) continue;
            for (uint32_t q = p * p; q < kSieveEnd; q += 2 * p) composite[q] = true;
            t->p[k] = static_cast<uint16_t>(p);
            t->inverse[k] = inverseModWord(p);
            t->maxQuotient[k] = 0xFFFFFFFFu / p;
            ++k;
        }
        return t;
    }();
    return *table;
}

// The primes of the group that may divide m, bit i for the group's i-th
// (a bit too many does no harm: each is tested again on its own).
inline unsigned groupCandidates(const TrialTable& t, uint32_t m, int first)
{
#if defined(__SSE2__)
    // Four primes a step: two multiplications of two lanes each (the even
    // lanes, then the odd ones), their low halves put back in order and
    // compared with the bounds, both moved by 2^31 for a signed comparison.
    const __m128i mm = _mm_set1_epi32(static_cast<int>(m));
    const __m128i bias = _mm_set1_epi32(static_cast<int>(0x80000000u));
    unsigned above = 0;  // the lanes whose quotient is too large
    for (int h = 0; h < kGroup; h += 4) {
        const __m128i inv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(&t.inverse[first + h]));
        const __m128i even = _mm_mul_epu32(mm, inv);
        const __m128i odd = _mm_mul_epu32(mm, _mm_srli_epi64(inv, 32));
        const __m128i mixed = _mm_castps_si128(
            _mm_shuffle_ps(_mm_castsi128_ps(even), _mm_castsi128_ps(odd), _MM_SHUFFLE(2, 0, 2, 0)));
        const __m128i q = _mm_shuffle_epi32(mixed, _MM_SHUFFLE(3, 1, 2, 0));
        const __m128i bound = _mm_loadu_si128(reinterpret_cast<const __m128i*>(&t.maxQuotient[first + h]));
        const __m128i over = _mm_cmpgt_epi32(_mm_xor_si128(q, bias), _mm_xor_si128(bound, bias));
        above |= static_cast<unsigned>(_mm_movemask_ps(_mm_castsi128_ps(over))) << h;
    }
    return ~above & ((1u << kGroup) - 1);
#else
    unsigned hits = 0;
    for (int i = 0; i < kGroup; ++i)
        if (m * t.inverse[first + i] <= t.maxQuotient[first + i]) hits |= 1u << i;
    return hits;
#endif
}

// Appends lead and v in decimal; at most 11 characters.
inline char* putNumber(char* out, char lead, uint32_t v)
{
    char digits[10];
    int k = 0;
    do {
        digits[k++] = static_cast<char>('0' + v % 10);
        v /= 10;
    } while (v);
    *out++ = lead;
    while (k > 0) *out++ = digits[--k];
    return out;
}

inline char* putFactor(char* out, uint32_t prime, int exponent)
{
    out = putNumber(out, '*', prime);
    if (exponent > 1) out = putNumber(out, '^', static_cast<uint32_t>(exponent));
    return out;
}

// Divides the primes up to m's root out of m and appends them.
template <unsigned (*candidates)(const TrialTable&, uint32_t, int)>
__attribute__((always_inline)) inline char* trialDivide(const TrialTable& t, uint32_t& m, char* out)
{
    for (int g = 0; g < kTrialGroups; ++g) {
        const int first = g * kGroup;
        if (uint32_t{t.p[first]} * t.p[first] > m) break;
        for (unsigned hits = candidates(t, m, first); hits != 0; hits &= hits - 1) {
            const int i = first + std::countr_zero(hits);
            uint32_t q = m * t.inverse[i];
            if (q > t.maxQuotient[i]) continue;
            int exponent = 0;
            do {
                m = q;
                ++exponent;
                q = m * t.inverse[i];
            } while (q <= t.maxQuotient[i]);
            out = putFactor(out, t.p[i], exponent);
        }
    }
    return out;
}

#if defined(__x86_64__)
// Where the processor has them, eight lanes a multiplication of their low
// 32 bits, and an unsigned minimum for the comparison.
__attribute__((target("avx2"))) inline unsigned groupCandidatesWide(const TrialTable& t, uint32_t m,
                                                                    int first)
{
    const __m256i mm = _mm256_set1_epi32(static_cast<int>(m));
    unsigned hits = 0;
    for (int h = 0; h < kGroup; h += 8) {
        const __m256i q = _mm256_mullo_epi32(
            mm, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(&t.inverse[first + h])));
        const __m256i bound = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(&t.maxQuotient[first + h]));
        const __m256i hit = _mm256_cmpeq_epi32(_mm256_min_epu32(q, bound), q);
        hits |= static_cast<unsigned>(_mm256_movemask_ps(_mm256_castsi256_ps(hit))) << h;
    }
    return hits;
}

__attribute__((target("avx2"))) char* trialDivideWide(const TrialTable& t, uint32_t& m, char* out)
{
    return trialDivide<groupCandidatesWide>(t, m, out);
}

bool hasWideLanes() { return __builtin_cpu_supports("avx2"); }
#else
char* trialDivideWide(const TrialTable& t, uint32_t& m, char* out)
{
    return trialDivide<groupCandidates>(t, m, out);
}
bool hasWideLanes() { return false; }
#endif

}  // namespace

size_t writeFactorization(char* buf, size_t cap, int32_t n, TrialLanes lanes)
{
    // The longest text, for 2^4*3^2*5*7*11*13*17*19 or the like, is far
    // shorter than this.
    char text[96];
    char* out = text;
    if (n < 0) *out++ = '-';
    *out++ = '1';
    uint32_t m = n < 0 ? 0u - static_cast<uint32_t>(n) : static_cast<uint32_t>(n);
    if (m != 0) {
        const int twos = std::countr_zero(m);
        if (twos) {
            m >>= twos;
            out = putFactor(out, 2, twos);
        }
        static const bool wide = hasWideLanes();
        const TrialTable& t = trialTable();
        out = wide && lanes == TrialLanes::kWidest ? trialDivideWide(t, m, out)
                                                   : trialDivide<groupCandidates>(t, m, out);
        // Every prime to the root is tried, so what is left is 1 or prime.
        if (m != 1) out = putFactor(out, m, 1);
    }
    size_t len = static_cast<size_t>(out - text);
    if (cap == 0) return 0;
    if (len > cap - 1) len = cap - 1;
    std::memcpy(buf, text, len);
    buf[len] = '\0';
    return len;
}

Real factor(Calc& c, Real x)
{
    if (!(rfabs(x) <= kLongLimit)) {
        calerror(c, msg::kFactorTooLarge, static_cast<long>(kLongLimit));
        return x;
    }
    const int32_t n = toLong(x);
    if (n == 0) {
        calerror(c, msg::kFactorZero);
        return 0;
    }
    writeFactorization(c.nt.factorArea, kFactorTextSize, n);
    c.nt.factorText = c.nt.factorArea;
    return Real(n);
}
