// The precedence evaluator: one expression text to one value.
#pragma once

#include "platform/real.h"

struct Calc;

Real eval(Calc& c, char* text);
Real evalf(Calc& c, int level);
Real getvalue(Calc& c);
Real unaryop(Calc& c, Real& second);
