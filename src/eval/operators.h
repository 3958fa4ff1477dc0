// operate: the one place where values are combined.
#pragma once

#include <cstdint>

#include "platform/real.h"

struct Calc;

Real operate(Calc& c, Real a, int16_t code, Real b);
Real factorial(Calc& c, Real a);
// Reports a result beyond the double range, whose natural logarithm of the
// magnitude is logMagnitude, as an overflow of the operation in progress;
// returns the largest double with the result's sign.
Real overflowed(Calc& c, double logMagnitude, bool negative);
