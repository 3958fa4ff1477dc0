// Factorisation, the prime listing, and the clock.
#pragma once

#include <cstddef>
#include <cstdint>

#include "numtheory/state.h"
#include "numtheory/trial.h"
#include "platform/real.h"

struct Calc;

constexpr size_t kTimeTextSize = 70;

Real factor(Calc& c, Real x);
Real primes(Calc& c, Real min, Real max);
// /T at its letter: writes the text to show into out, which stays empty
// when the switch's value is refused.
char* timecmd(Calc& c, char* text, char* out);

// Writes FACTOR's text for n (not 0) into buf: the sign, then each prime
// factor in increasing order with its exponent. Returns the length.
size_t writeFactorization(char* buf, size_t cap, int32_t n, TrialLanes lanes = TrialLanes::kWidest);
