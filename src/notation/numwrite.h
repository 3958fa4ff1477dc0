// Number writing in every base and in sexagesimal notation.
#pragma once

#include <cstdint>

#include "notation/state.h"
#include "platform/real.h"

struct Calc;

char digitChar(int16_t value);
const char* d2a(Calc& c, Real x);
const char* sexagesimal(Calc& c, Real x);
