// Tables computed once by scripts/numtheory_tables.cpp (tables.cpp is its
// output); the tests check them against direct computation.
#pragma once

#include <cstddef>
#include <cstdint>

// The number of primes below k * kPrimeCountStep, for k = 0 ... 511: a
// listing that starts high sieves from the step below its start only.
constexpr uint32_t kPrimeCountStep = 1u << 22;
constexpr size_t kPrimeCountSteps = 512;
extern const uint32_t kPrimesBelowStep[kPrimeCountSteps];
