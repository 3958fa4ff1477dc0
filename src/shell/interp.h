// The statement interpreter.
#pragma once

#include "platform/real.h"
#include "shell/reader.h"

struct Calc;

int parse(Calc& c, CommandList& list, char* line, Real& result);

// A macro's expansion, the text in line, cut into list and run as
// statements typed at the console (Reentry::expand, reentry.h).
void runExpansion(Calc& c, CommandList& list, char* line, bool stringExpansion, Real& result);
