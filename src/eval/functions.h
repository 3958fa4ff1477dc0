// The built-in function library: the angle family (trans) and the other
// functions, which operate calls through their rows of the function table.
#pragma once

#include <cstdint>

#include "platform/real.h"

struct Calc;

Real trans(Calc& c, int16_t code, Real x);
// A function outside the angle family; la and lb are the long conversions
// of a and b.
Real callFunction(Calc& c, int16_t code, Real a, Real b, int32_t la, int32_t lb);
// The greatest common divisor of two magnitudes, rounded once to a double.
Real lgcd(uint64_t a, uint64_t b);
