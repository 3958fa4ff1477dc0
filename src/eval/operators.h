// operate: the one place where values are combined.
#pragma once

#include <cstdint>

#include "platform/real.h"

struct Calc;

// The operation in progress, read by the math-error hook to name it.
struct OpState {
    int16_t lastOpCode = 0;  // operator or function code being applied
    Real lastOpLeft = 0;     // its left operand
    Real lastOpRight = 0;    // its right operand
};

Real operate(Calc& c, Real a, int16_t code, Real b);
Real factorial(Calc& c, Real a);
