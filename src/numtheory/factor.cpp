// FACTOR. Dividing by every candidate up to the remaining cofactor, as the
// factor text's definition suggests, takes some 716 million divisions for a
// prime near the limit. The text depends only on the factorisation, so we
// divide out the odd primes up to 8167, then tell a prime cofactor by a
// single strong probable-prime test to base 2 and the table of composites
// below 2^31 that pass it, and split a composite one (the product of two
// primes above 8167) by Pollard's rho. Trial division by a thousand primes
// sounds like much, but the tests are independent multiplications that run
// side by side, where each step of the rho method waits for the one before:
// on uniform random numbers this balance was the fastest.
#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "calc.h"
#include "numtheory/numtheory.h"
#include "numtheory/tables.h"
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

// Arithmetic modulo an odd n below 2^31 in Montgomery form (x stands for
// x * 2^32 mod n): a product costs two multiplications and no division.
struct Montgomery {
    uint32_t n;
    uint32_t negInverse;  // -1/n mod 2^32
    uint32_t one;         // 1 in Montgomery form: 2^32 mod n
    explicit Montgomery(uint32_t modulus) : n(modulus)
    {
        negInverse = 0u - inverseModWord(n);
        one = (0u - n) % n;
    }
    uint32_t reduce(uint64_t t) const
    {
        const uint32_t m = static_cast<uint32_t>(t) * negInverse;
        const uint32_t u = static_cast<uint32_t>((t + static_cast<uint64_t>(m) * n) >> 32);
        return u >= n ? u - n : u;
    }
    uint32_t mul(uint32_t a, uint32_t b) const { return reduce(static_cast<uint64_t>(a) * b); }
    uint32_t add(uint32_t a, uint32_t b) const
    {
        uint32_t s = a + b;  // both below n < 2^31: no overflow
        return s >= n ? s - n : s;
    }
};

// The strong probable-prime test to base 2 for an odd n from 3 up: 2 to
// the power d, where n - 1 = d * 2^s with d odd, is 1, or one of its s
// successive squares is -1. Doubling is an addition, so the power costs
// one squaring a bit of d.
bool strongProbablePrime2(uint32_t n)
{
    const uint32_t nm1 = n - 1;
    const int s = std::countr_zero(nm1);
    const uint32_t d = nm1 >> s;
    const Montgomery m(n);
    const uint32_t minusOne = n - m.one;
    int bit = 31 - std::countl_zero(d);
    uint32_t x = m.add(m.one, m.one);  // the leading bit of d
    for (--bit; bit >= 0; --bit) {
        x = m.mul(x, x);
        if ((d >> bit) & 1) x = m.add(x, x);
    }
    if (x == m.one || x == minusOne) return true;
    for (int i = 1; i < s; ++i) {
        x = m.mul(x, x);
        if (x == minusOne) return true;
    }
    return false;
}

// A proper divisor of the odd composite n (Brent's variant of the rho
// method, iterating y*y + c in Montgomery form; any such map will do).
uint32_t findDivisor(uint32_t n)
{
    const Montgomery mont(n);
    for (uint32_t c = 1;; ++c) {
        auto step = [&](uint32_t v) {
            return mont.add(mont.mul(v, v), c);  // c is far below n
        };
        uint32_t y = 2, x = 2, ys = 2, q = mont.one, g = 1;
        constexpr uint32_t kBatch = 32;
        for (uint32_t r = 1; g == 1; r *= 2) {
            x = y;
            for (uint32_t i = 0; i < r; ++i) y = step(y);
            for (uint32_t k = 0; k < r && g == 1; k += kBatch) {
                ys = y;
                for (uint32_t i = 0; i < std::min(kBatch, r - k); ++i) {
                    y = step(y);
                    q = mont.mul(q, x > y ? x - y : y - x);
                }
                g = gcd32(q, n);
            }
        }
        if (g == n) {
            // The batch went past the divisor: walk it again one step at a time.
            do {
                ys = step(ys);
                g = gcd32(x > ys ? x - ys : ys - x, n);
            } while (g == 1);
        }
        if (g != n) return g;
    }
}

// At most 30 prime factors (counted with their repeats) below 2^31.
struct PrimeList {
    uint32_t p[32];
    int count = 0;
    void add(uint32_t v) { p[count++] = v; }
};

uint32_t wholeRoot(uint32_t m)
{
    uint32_t r = static_cast<uint32_t>(std::sqrt(static_cast<double>(m)));
    while (static_cast<uint64_t>(r) * r > m) --r;
    while (static_cast<uint64_t>(r + 1) * (r + 1) <= m) ++r;
    return r;
}

// The prime factors of m, which has no prime factor up to the trial limit.
void splitCofactor(uint32_t m, PrimeList& primes)
{
    if (m == 1) return;
    if (isPrime(m)) {
        primes.add(m);
        return;
    }
    // The rho method is slowest on a square of a prime; find it directly.
    uint32_t r = wholeRoot(m);
    if (r * r == m) {
        splitCofactor(r, primes);
        splitCofactor(r, primes);
        return;
    }
    uint32_t d = findDivisor(m);
    splitCofactor(d, primes);
    splitCofactor(m / d, primes);
}

// The first 1024 odd primes, sixteen at a time: m is a multiple of
// p exactly when m times the inverse of p modulo 2^32 (which is then m / p)
// is no larger than the largest 32-bit quotient by p. The tests of a group
// do not depend on each other.
constexpr int kGroup = 16;
constexpr int kTrialGroups = 64;
constexpr int kTrialCount = kGroup * kTrialGroups;

struct TrialTable {
    uint32_t p[kTrialCount];
    uint32_t inverse[kTrialCount];
    uint32_t maxQuotient[kTrialCount];
    // The inverses once more, each in a 64-bit word, as the vector
    // multiplication of 32-bit lanes into 64-bit products takes them, and the
    // largest quotients less 2^31, for a comparison of signed lanes.
    uint64_t wideInverse[kTrialCount];
    int32_t biasedMaxQuotient[kTrialCount];
};

constexpr TrialTable makeTrialTable()
{
    TrialTable t{};
    int k = 0;
    for (uint32_t p = 3; k < kTrialCount; p += 2) {
        bool prime = true;
        for (uint32_t d = 3; d * d <= p; d += 2)
            if (p % d == 0) prime = false;
        if (!prime) continue;
        const uint32_t inv = inverseModWord(p);
        t.p[k] = p;
        t.inverse[k] = inv;
        t.maxQuotient[k] = 0xFFFFFFFFu / p;
        t.wideInverse[k] = inv;
        t.biasedMaxQuotient[k] = static_cast<int32_t>(t.maxQuotient[k] - 0x80000000u);
        ++k;
    }
    return t;
}

constexpr TrialTable kTrial = makeTrialTable();

// The primes of the group that may divide m, bit i for the group's i-th
// (a bit too many does no harm: each is tested again on its own).
inline unsigned groupCandidates(uint32_t m, int first)
{
#if defined(__SSE2__)
    // Four primes a step: two multiplications of two lanes each, their
    // low halves gathered into one vector, compared with the bounds.
    const __m128i mm = _mm_set1_epi32(static_cast<int>(m));
    const __m128i bias = _mm_set1_epi32(static_cast<int>(0x80000000u));
    unsigned above = 0;  // the lanes whose quotient is too large
    for (int h = 0; h < kGroup; h += 4) {
        const auto* inv = reinterpret_cast<const __m128i*>(&kTrial.wideInverse[first + h]);
        const __m128i low = _mm_mul_epu32(mm, _mm_loadu_si128(inv));
        const __m128i high = _mm_mul_epu32(mm, _mm_loadu_si128(inv + 1));
        const __m128i q = _mm_castps_si128(
            _mm_shuffle_ps(_mm_castsi128_ps(low), _mm_castsi128_ps(high), _MM_SHUFFLE(2, 0, 2, 0)));
        const __m128i bound =
            _mm_loadu_si128(reinterpret_cast<const __m128i*>(&kTrial.biasedMaxQuotient[first + h]));
        const __m128i over = _mm_cmpgt_epi32(_mm_xor_si128(q, bias), bound);
        above |= static_cast<unsigned>(_mm_movemask_ps(_mm_castsi128_ps(over))) << h;
    }
    return ~above & ((1u << kGroup) - 1);
#else
    unsigned hits = 0;
    for (int i = 0; i < kGroup; ++i)
        if (m * kTrial.inverse[first + i] <= kTrial.maxQuotient[first + i]) hits |= 1u << i;
    return hits;
#endif
}

constexpr uint32_t kTrialLimit = kTrial.p[kTrialCount - 1];
static_assert(kTrialLimit == 8167);
// The first prime past the trial limit: a cofactor below its square is prime.
constexpr uint32_t kFirstUntried = [] {
    for (uint32_t p = kTrialLimit + 2;; p += 2) {
        bool prime = true;
        for (uint32_t d = 3; d * d <= p; d += 2)
            if (p % d == 0) prime = false;
        if (prime) return p;
    }
}();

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

}  // namespace

bool isPrime(uint32_t n)
{
    if (n < 2) return false;
    if (n % 2 == 0) return n == 2;
    if (n < 9) return true;
    return strongProbablePrime2(n) &&
           !std::binary_search(kBase2Pseudoprimes, kBase2Pseudoprimes + kBase2PseudoprimeCount, n);
}

size_t writeFactorization(char* buf, size_t cap, int32_t n)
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
        bool tried = true;  // every trial prime below the cofactor's root is tried
        for (int g = 0; g < kTrialGroups; ++g) {
            const int first = g * kGroup;
            if (kTrial.p[first] * kTrial.p[first] > m) {
                tried = false;
                break;
            }
            for (unsigned hits = groupCandidates(m, first); hits != 0; hits &= hits - 1) {
                const int i = first + std::countr_zero(hits);
                uint32_t q = m * kTrial.inverse[i];
                if (q > kTrial.maxQuotient[i]) continue;
                int exponent = 0;
                do {
                    m = q;
                    ++exponent;
                    q = m * kTrial.inverse[i];
                } while (q <= kTrial.maxQuotient[i]);
                out = putFactor(out, kTrial.p[i], exponent);
            }
        }
        if (m != 1) {
            PrimeList primes;
            if (!tried || m < kFirstUntried * kFirstUntried)
                primes.add(m);
            else
                splitCofactor(m, primes);
            std::sort(primes.p, primes.p + primes.count);
            for (int i = 0; i < primes.count;) {
                int j = i;
                while (j < primes.count && primes.p[j] == primes.p[i]) ++j;
                out = putFactor(out, primes.p[i], j - i);
                i = j;
            }
        }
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
