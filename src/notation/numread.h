// Number reading in every base.
#pragma once

#include <cstdint>

#include "platform/real.h"

struct Calc;

int adigit(Calc& c, unsigned char ch, Real base, int16_t& digit);
int a2d(Calc& c, Real& value, const char* text);
// A switch's numbers are decimal whatever /I says: the reader takes base 10
// until the next expression sets the base again.
void readDecimal(Calc& c);
