// Macro expansion.
#pragma once

#include "platform/real.h"
#include "store/state.h"

struct Calc;
struct Variable;

constexpr int kMaxMacroDepth = 20;

// Expands and runs the macro v; pos is right behind its name in the calling
// text and is left behind the call.
Real macro(Calc& c, Variable* v, char*& pos);

// Shows an error prefix or suffix (the reporter's affix, reentry.h):
// the string variable called name is printed, the macro run without
// arguments. True when something stood in for the owed newline.
bool runAffix(Calc& c, const char* name);
