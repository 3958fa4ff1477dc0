// Factorisation, the prime listing, and the clock.
#pragma once

#include <cstddef>
#include <cstdint>

#include "numtheory/state.h"
#include "platform/real.h"

struct Calc;

constexpr size_t kTimeTextSize = 70;

Real factor(Calc& c, Real x);
Real primes(Calc& c, Real min, Real max);
char* timecmd(Calc& c, char* text, char* out);

// Which vector lanes the trial division uses: the widest the processor has,
// or the two-lane form that every x86-64 processor runs (what a processor
// without the wide lanes gets; the tests run both).
enum class TrialLanes { kWidest, kNarrow };

// Writes FACTOR's text for n (not 0) into buf: the sign, then each prime
// factor in increasing order with its exponent. Returns the length.
size_t writeFactorization(char* buf, size_t cap, int32_t n, TrialLanes lanes = TrialLanes::kWidest);

// The odd primes up to the square root of the long limit (3 ... 46337), in
// increasing order: enough to factor or sieve anything up to the limit.
struct SmallPrimes {
    const uint16_t* prime;
    size_t count;
};
const SmallPrimes& oddPrimesToRootOfLimit();
