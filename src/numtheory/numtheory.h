// Factorisation, the prime listing, and the clock.
#pragma once

#include <cstddef>

#include "platform/clock.h"
#include "platform/real.h"

struct Calc;

constexpr size_t kFactorTextSize = 128;
constexpr size_t kTimeTextSize = 70;

struct NumTheoryState {
    char factorArea[kFactorTextSize] = {};  // the factorisation text
    const char* factorText = nullptr;       // set when FACTOR wrote the text this statement
    long timerStart = 0;                    // clock reading at the last timer reset
    LocalTime (*readClock)() = localNow;    // where /T takes the local time from
};

Real factor(Calc& c, Real x);
Real primes(Calc& c, Real min, Real max);
char* timecmd(Calc& c, char* text, char* out);
