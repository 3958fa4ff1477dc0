// FACTOR. Dividing by every candidate up to the remaining cofactor, as the
// factor text's definition suggests, takes some 716 million divisions for a
// prime near the limit. The text depends only on the factorisation, so we
// divide by primes up to the square root and take what remains as the last
// prime factor: at most 4792 divisions for any argument.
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
    void number(uint32_t v, char lead)
    {
        n += sprintlen(buf + n, cap - n, "%c%lu", lead, static_cast<unsigned long>(v));
    }
};

void appendFactor(TextBuilder& t, uint32_t prime, int exponent)
{
    t.number(prime, '*');
    if (exponent > 1) t.number(static_cast<uint32_t>(exponent), '^');
}

}  // namespace

size_t writeFactorization(char* buf, size_t cap, int32_t n)
{
    TextBuilder t{buf, cap};
    t.n = static_cast<size_t>(sprintlen(buf, cap, "%d", n < 0 ? -1 : 1));
    uint32_t m = n < 0 ? 0u - static_cast<uint32_t>(n) : static_cast<uint32_t>(n);
    if (m == 0) return t.n;

    int twos = 0;
    while (m % 2 == 0) {
        m /= 2;
        ++twos;
    }
    if (twos) appendFactor(t, 2, twos);

    const SmallPrimes& small = oddPrimesToRootOfLimit();
    for (size_t i = 0; i < small.count; ++i) {
        const uint32_t p = small.prime[i];
        if (p * p > m) break;
        if (m % p != 0) continue;
        int exponent = 0;
        do {
            m /= p;
            ++exponent;
        } while (m % p == 0);
        appendFactor(t, p, exponent);
    }
    // Whatever is left has no divisor up to its square root.
    if (m > 1) appendFactor(t, m, 1);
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
