// Macro expansion.
#pragma once

#include "platform/real.h"

struct Calc;
struct Variable;

struct MacroState {
    int macroDepth = 0;        // expansions in progress
    int16_t stringResult = 0;  // the last expansion ended in a string literal
    bool unwinding = false;    // the nesting limit was hit: every expansion in progress gives up
};

constexpr int kMaxMacroDepth = 20;

// Expands and runs the macro v; pos is right behind its name in the calling
// text and is left behind the call.
Real macro(Calc& c, Variable* v, char*& pos);
