// The math-error hook: turns a failing elementary function into a message.
#pragma once

#include "platform/mathlib.h"

struct Calc;

void matherrhook(Calc& c, const MathErrorInfo& info);
