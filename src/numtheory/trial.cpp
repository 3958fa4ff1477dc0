// FACTOR's trial table, made from the sieve's primes, and the choice of
// kernel.
#include "numtheory/trial.h"

#include "numtheory/sieve.h"
#include "numtheory/wholes.h"

namespace {

// The table holds every odd prime to the root of the limit, in whole
// groups, and the sieve's small primes reach to the last of them.
constexpr uint32_t kRootEnd = 46341;  // the first number whose square passes the limit
static_assert(uint64_t{kRootEnd} * kRootEnd > sieve::kLimit &&
              uint64_t{kRootEnd - 1} * (kRootEnd - 1) <= sieve::kLimit);
static_assert(kTrialGroups == (sieve::oddPrimesBelow(kRootEnd) + kTrialGroup - 1) / kTrialGroup);
static_assert(kTrialCount <= sieve::kSmallPrimeCount);

}  // namespace

// Made on the first FACTOR, so that a run without one neither maps nor
// fills it.
const TrialTable& trialTable()
{
    static const TrialTable* const table = [] {
        auto* t = new TrialTable();
        const sieve::SmallPrimes& primes = sieve::smallOddPrimes();
        for (int k = 0; k < kTrialCount; ++k) {
            const uint32_t p = primes[static_cast<size_t>(k)];
            t->p[k] = static_cast<uint16_t>(p);
            t->inverse[k] = inverseModWord(p);
            t->maxQuotient[k] = 0xFFFFFFFFu / p;
        }
        return t;
    }();
    return *table;
}

bool trialHasWideLanes()
{
#if defined(__x86_64__)
    return __builtin_cpu_supports("avx2");
#else
    return false;
#endif
}

TrialDivide trialDivider(TrialLanes lanes)
{
#if defined(__x86_64__)
    static const bool wide = trialHasWideLanes();
    if (wide && lanes == TrialLanes::kWidest) return trialDivideAvx2;
#else
    (void)lanes;
#endif
    return trialDivideNarrow;
}
