// The built-in function library: the angle family (trans) and the other
// functions that operate dispatches for codes 372 to 393.
#pragma once

#include <cstdint>

#include "platform/real.h"

struct Calc;

Real trans(Calc& c, int16_t code, Real x);
// A function of code 372..393; la and lb are the long conversions of a and b.
Real callFunction(Calc& c, int16_t code, Real a, Real b, int32_t la, int32_t lb);
Real lgcd(int32_t la, int32_t lb);

// The pseudo-random sequence of RAND.
struct RandState {
    uint32_t state = 1;  // generator state
};
