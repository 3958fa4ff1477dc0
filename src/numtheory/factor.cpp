// FACTOR. Dividing by every candidate up to the remaining cofactor, as the
// factor text's definition suggests, takes some 716 million divisions for a
// prime near the limit. The text depends only on the factorisation, so we
// divide by the odd primes alone, up to the cofactor's root (at most 46337),
// sixteen at a time in vector lanes (trial.h). A prime test of the cofactor and a split of a
// composite one (a strong probable-prime test to base 2, Pollard's rho)
// would save most of these tests, but each of their steps waits for the
// step before: on uniform random numbers they were slower.
#include <array>
#include <bit>
#include <cstring>

#include "calc.h"
#include "numtheory/numtheory.h"
#include "numtheory/state.h"
#include "numtheory/trial.h"
#include "platform/real.h"
#include "report/messages.h"

namespace {

// "00" to "99".
constexpr auto kTwoDigits = [] {
    std::array<char, 200> t{};
    for (size_t i = 0; i < 100; ++i) {
        t[2 * i] = static_cast<char>('0' + i / 10);
        t[2 * i + 1] = static_cast<char>('0' + i % 10);
    }
    return t;
}();

// Appends lead and v in decimal; at most 11 characters. The digits are
// written from the end, two at a time.
inline char* putNumber(char* out, char lead, uint32_t v)
{
    int len = 1;
    for (uint32_t bound = 10; len < 10 && v >= bound; bound *= 10) ++len;
    *out++ = lead;
    char* p = out + len;
    while (v >= 100) {
        p -= 2;
        std::memcpy(p, &kTwoDigits[size_t{2} * (v % 100)], 2);
        v /= 100;
    }
    if (v >= 10)
        std::memcpy(p - 2, &kTwoDigits[size_t{2} * v], 2);
    else
        p[-1] = static_cast<char>('0' + v);
    return out + len;
}

inline char* putFactor(char* out, uint32_t prime, int exponent)
{
    out = putNumber(out, '*', prime);
    if (exponent > 1) out = putNumber(out, '^', static_cast<uint32_t>(exponent));
    return out;
}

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
        PrimePower found[kMostOddFactors];
        static const TrialDivide widest = trialDivider(TrialLanes::kWidest);
        const TrialDivide divide = lanes == TrialLanes::kWidest ? widest : trialDivider(lanes);
        const int count = divide(trialTable(), m, found);
        for (int i = 0; i < count; ++i)
            out = putFactor(out, found[i].prime, static_cast<int>(found[i].exponent));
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
