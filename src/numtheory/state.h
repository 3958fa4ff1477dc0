// The number theory's state: FACTOR's text and the timer.
#pragma once

#include <cstddef>

#include "platform/clock.h"

constexpr size_t kFactorTextSize = 128;

struct NumTheoryState {
    char factorArea[kFactorTextSize] = {};  // the factorisation text
    const char* factorText = nullptr;       // set when FACTOR wrote the text this statement
    long timerStart = 0;                    // clock reading at the last timer reset
    LocalTime (*readClock)() = localNow;    // where /T takes the local time from
};
