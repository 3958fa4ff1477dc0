// Number writing in every base and in sexagesimal notation.
#pragma once

#include <cstddef>
#include <cstdint>

#include "notation/state.h"
#include "platform/real.h"

struct Calc;

char digitChar(int16_t value);
// What the writer puts in front of the digits of a number in base b (60:
// sexagesimal notation): the base's mark and the sign, as in "#", "-`",
// "0b16+" or ":+". Gives its length; out has room for kNumberLeadSize.
constexpr size_t kNumberLeadSize = 8;
size_t numberLead(Real b, bool showBasePrefix, bool negative, char* out);
const char* d2a(Calc& c, Real x);
const char* sexagesimal(Calc& c, Real x);
