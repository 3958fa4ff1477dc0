// FACTOR's trial division: the table of odd primes it divides by, and the
// kernels that test sixteen of them at a time, one file for each
// instruction set. This header is included by files compiled for wider
// instruction sets than the program's baseline, so it holds nothing that
// the compiler could emit out of line there: data and declarations only.
#pragma once

#include <cstdint>

// Which vector lanes the trial division uses: the widest the processor has,
// or the narrow form that every processor of the target runs (what a
// processor without the wide lanes gets; the tests run both).
enum class TrialLanes { kWidest, kNarrow };

// The odd primes to the root of the limit, sixteen at a time: m is a
// multiple of p exactly when m times the inverse of p modulo 2^32 (which is
// then m / p) is no larger than the largest 32-bit quotient by p. The tests
// of a group do not depend on each other, so they run side by side in
// vector lanes.
constexpr int kTrialGroup = 16;
// The 4791 odd primes below 46341, the first number whose square passes the
// limit, and nine more to fill the last group (checked where the table is
// made).
constexpr int kTrialGroups = 300;
constexpr int kTrialCount = kTrialGroup * kTrialGroups;

struct TrialTable {
    uint16_t p[kTrialCount];
    uint32_t inverse[kTrialCount];
    uint32_t maxQuotient[kTrialCount];
};

// Made from the sieve's primes on the first call.
const TrialTable& trialTable();

// A prime factor and its exponent.
struct PrimePower {
    uint32_t prime;
    uint32_t exponent;
};
// A number below 2^32 has at most nine distinct odd prime factors.
constexpr int kMostOddFactors = 9;

// A kernel: the primes of the group from t.p[first] on that divide m, bit i
// for the group's i-th.
using TrialCandidates = unsigned (*)(const TrialTable& t, uint32_t m, int first);
// A trial division: divides the table's primes up to the root of m out of
// m, in increasing order, and stores them with their exponents in found;
// gives how many it stored.
using TrialDivide = int (*)(const TrialTable& t, uint32_t& m, PrimePower* found);

// The narrow kernel (SSE2, or plain code where the target has no SSE2).
unsigned trialCandidatesNarrow(const TrialTable& t, uint32_t m, int first);
int trialDivideNarrow(const TrialTable& t, uint32_t& m, PrimePower* found);
#if defined(__x86_64__)
// The wide kernel (AVX2); only for a processor that has it.
unsigned trialCandidatesAvx2(const TrialTable& t, uint32_t m, int first);
int trialDivideAvx2(const TrialTable& t, uint32_t& m, PrimePower* found);
#endif

// Whether this processor has the wide lanes.
bool trialHasWideLanes();
// The one place that chooses a kernel for the processor.
TrialDivide trialDivider(TrialLanes lanes);
