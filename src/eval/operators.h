// operate: the one place where values are combined.
#pragma once

#include <cstdint>

#include "platform/real.h"

struct Calc;

Real operate(Calc& c, Real a, int16_t code, Real b);
Real factorial(Calc& c, Real a);
