// FACTOR. Dividing by every candidate up to the remaining cofactor, as the
// factor text's definition suggests, takes some 716 million divisions for a
// prime near the limit. The text depends only on the factorisation, so we
// divide out the small primes, then tell a prime cofactor by a Miller-Rabin
// test that is exact below 2^32 and split a composite one by Pollard's rho:
// a few hundred multiplications for any argument.
#include <algorithm>
#include <cmath>
#include <vector>

#include "calc.h"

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

struct TextBuilder {
    char* buf;
    size_t cap;
    size_t n = 0;
    // The lead character and v in decimal, cut off at the buffer's end.
    void number(uint32_t v, char lead)
    {
        char digits[11];
        int k = 0;
        do {
            digits[k++] = static_cast<char>('0' + v % 10);
            v /= 10;
        } while (v);
        if (n + 1 < cap) buf[n++] = lead;
        while (k > 0 && n + 1 < cap) buf[n++] = digits[--k];
        buf[n] = '\0';
    }
};

void appendFactor(TextBuilder& t, uint32_t prime, int exponent)
{
    t.number(prime, '*');
    if (exponent > 1) t.number(static_cast<uint32_t>(exponent), '^');
}

}  // namespace

namespace {

// Arithmetic modulo an odd n below 2^31 in Montgomery form (x stands for
// x * 2^32 mod n): a product costs two multiplications and no division.
struct Montgomery {
    uint32_t n;
    uint32_t negInverse;  // -1/n mod 2^32
    uint32_t one;         // 1 in Montgomery form: 2^32 mod n
    explicit Montgomery(uint32_t modulus) : n(modulus)
    {
        uint32_t inv = n;  // Newton's iteration doubles the correct bits
        for (int i = 0; i < 5; ++i) inv *= 2 - n * inv;
        negInverse = 0u - inv;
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
    // A small whole number k in Montgomery form, by doubling and adding.
    uint32_t small(uint32_t k) const
    {
        uint32_t r = 0;
        for (int bit = 31 - __builtin_clz(k | 1); bit >= 0; --bit) {
            r = add(r, r);
            if ((k >> bit) & 1) r = add(r, one);
        }
        return r;
    }
};

uint32_t gcd(uint32_t a, uint32_t b)
{
    while (b) {
        uint32_t t = a % b;
        a = b;
        b = t;
    }
    return a;
}

// Miller-Rabin with the bases 2, 7 and 61 decides every odd n below 2^32.
// The three powers are raised side by side: their multiplications do not
// wait for each other.
bool isPrime(uint32_t n)
{
    if (n < 2) return false;
    for (uint32_t p : {2u, 3u, 5u, 7u, 61u})
        if (n % p == 0) return n == p;
    uint32_t d = n - 1;
    int s = 0;
    while (d % 2 == 0) {
        d /= 2;
        ++s;
    }
    const Montgomery m(n);
    const uint32_t one = m.one;
    const uint32_t minusOne = n - one;
    uint32_t x[3] = {one, one, one};
    uint32_t a[3] = {m.small(2), m.small(7), m.small(61)};
    for (uint32_t e = d; e; e >>= 1) {
        if (e & 1) {
            x[0] = m.mul(x[0], a[0]);
            x[1] = m.mul(x[1], a[1]);
            x[2] = m.mul(x[2], a[2]);
        }
        a[0] = m.mul(a[0], a[0]);
        a[1] = m.mul(a[1], a[1]);
        a[2] = m.mul(a[2], a[2]);
    }
    for (uint32_t v : x) {
        if (v == one || v == minusOne) continue;
        bool composite = true;
        for (int i = 1; i < s && composite; ++i) {
            v = m.mul(v, v);
            if (v == minusOne) composite = false;
        }
        if (composite) return false;
    }
    return true;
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
                g = gcd(q, n);
            }
        }
        if (g == n) {
            // The batch went past the divisor: walk it again one step at a time.
            do {
                ys = step(ys);
                g = gcd(x > ys ? x - ys : ys - x, n);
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

// The prime factors of m, which has no prime factor below kTrialLimit.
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

constexpr uint32_t kTrialLimit = 1000;

struct TrialPrime {
    uint32_t p;
    uint32_t inverse;      // 1/p modulo 2^32
    uint32_t maxQuotient;  // the largest 32-bit multiple of p, divided by p
};

constexpr TrialPrime trialPrime(uint32_t p)
{
    uint32_t inv = p;
    for (int i = 0; i < 5; ++i) inv *= 2 - p * inv;
    return TrialPrime{p, inv, 0xFFFFFFFFu / p};
}

// The odd primes below the trial limit.
constexpr TrialPrime kTrialPrimes[] = {
    trialPrime(3),   trialPrime(5),   trialPrime(7),   trialPrime(11),  trialPrime(13),  trialPrime(17),
    trialPrime(19),  trialPrime(23),  trialPrime(29),  trialPrime(31),  trialPrime(37),  trialPrime(41),
    trialPrime(43),  trialPrime(47),  trialPrime(53),  trialPrime(59),  trialPrime(61),  trialPrime(67),
    trialPrime(71),  trialPrime(73),  trialPrime(79),  trialPrime(83),  trialPrime(89),  trialPrime(97),
    trialPrime(101), trialPrime(103), trialPrime(107), trialPrime(109), trialPrime(113), trialPrime(127),
    trialPrime(131), trialPrime(137), trialPrime(139), trialPrime(149), trialPrime(151), trialPrime(157),
    trialPrime(163), trialPrime(167), trialPrime(173), trialPrime(179), trialPrime(181), trialPrime(191),
    trialPrime(193), trialPrime(197), trialPrime(199), trialPrime(211), trialPrime(223), trialPrime(227),
    trialPrime(229), trialPrime(233), trialPrime(239), trialPrime(241), trialPrime(251), trialPrime(257),
    trialPrime(263), trialPrime(269), trialPrime(271), trialPrime(277), trialPrime(281), trialPrime(283),
    trialPrime(293), trialPrime(307), trialPrime(311), trialPrime(313), trialPrime(317), trialPrime(331),
    trialPrime(337), trialPrime(347), trialPrime(349), trialPrime(353), trialPrime(359), trialPrime(367),
    trialPrime(373), trialPrime(379), trialPrime(383), trialPrime(389), trialPrime(397), trialPrime(401),
    trialPrime(409), trialPrime(419), trialPrime(421), trialPrime(431), trialPrime(433), trialPrime(439),
    trialPrime(443), trialPrime(449), trialPrime(457), trialPrime(461), trialPrime(463), trialPrime(467),
    trialPrime(479), trialPrime(487), trialPrime(491), trialPrime(499), trialPrime(503), trialPrime(509),
    trialPrime(521), trialPrime(523), trialPrime(541), trialPrime(547), trialPrime(557), trialPrime(563),
    trialPrime(569), trialPrime(571), trialPrime(577), trialPrime(587), trialPrime(593), trialPrime(599),
    trialPrime(601), trialPrime(607), trialPrime(613), trialPrime(617), trialPrime(619), trialPrime(631),
    trialPrime(641), trialPrime(643), trialPrime(647), trialPrime(653), trialPrime(659), trialPrime(661),
    trialPrime(673), trialPrime(677), trialPrime(683), trialPrime(691), trialPrime(701), trialPrime(709),
    trialPrime(719), trialPrime(727), trialPrime(733), trialPrime(739), trialPrime(743), trialPrime(751),
    trialPrime(757), trialPrime(761), trialPrime(769), trialPrime(773), trialPrime(787), trialPrime(797),
    trialPrime(809), trialPrime(811), trialPrime(821), trialPrime(823), trialPrime(827), trialPrime(829),
    trialPrime(839), trialPrime(853), trialPrime(857), trialPrime(859), trialPrime(863), trialPrime(877),
    trialPrime(881), trialPrime(883), trialPrime(887), trialPrime(907), trialPrime(911), trialPrime(919),
    trialPrime(929), trialPrime(937), trialPrime(941), trialPrime(947), trialPrime(953), trialPrime(967),
    trialPrime(971), trialPrime(977), trialPrime(983), trialPrime(991), trialPrime(997),
};

}  // namespace

size_t writeFactorization(char* buf, size_t cap, int32_t n)
{
    TextBuilder t{buf, cap};
    t.n = static_cast<size_t>(sprintlen(buf, cap, "%s", n < 0 ? "-1" : "1"));
    uint32_t m = n < 0 ? 0u - static_cast<uint32_t>(n) : static_cast<uint32_t>(n);
    if (m == 0) return t.n;

    int twos = 0;
    while (m % 2 == 0) {
        m /= 2;
        ++twos;
    }
    if (twos) appendFactor(t, 2, twos);

    for (const TrialPrime& tp : kTrialPrimes) {
        if (tp.p * tp.p > m) break;
        // m is a multiple of p exactly when m / p, computed as m times the
        // inverse of p modulo 2^32, is no larger than the largest quotient.
        uint32_t q = m * tp.inverse;
        if (q > tp.maxQuotient) continue;
        int exponent = 0;
        do {
            m = q;
            ++exponent;
            q = m * tp.inverse;
        } while (q <= tp.maxQuotient);
        appendFactor(t, tp.p, exponent);
    }
    if (m == 1) return t.n;
    // What is left has no factor below the trial limit; if it is below the
    // limit's square it is prime.
    PrimeList primes;
    if (m < kTrialLimit * kTrialLimit)
        primes.add(m);
    else
        splitCofactor(m, primes);
    std::sort(primes.p, primes.p + primes.count);
    for (int i = 0; i < primes.count;) {
        int j = i;
        while (j < primes.count && primes.p[j] == primes.p[i]) ++j;
        appendFactor(t, primes.p[i], j - i);
        i = j;
    }
    return t.n;
}

Real factor(Calc& c, Real x)
{
    if (!(rfabs(x) <= kLongLimit)) {
        calerror(c, "?Cannot FACTOR any integer greater than %ld.\n", static_cast<long>(kLongLimit));
        return x;
    }
    const int32_t n = toLong(x);
    if (n == 0) {
        calerror(c, "?Zero has no prime factors.\n");
        return 0;
    }
    writeFactorization(c.nt.factorArea, kFactorTextSize, n);
    c.nt.factorText = c.nt.factorArea;
    return Real(n);
}
