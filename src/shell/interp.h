// The statement interpreter.
#pragma once

#include "platform/real.h"
#include "shell/reader.h"

struct Calc;

// Runs the statements of list, then those of the command file's further
// lines while one is being read; returns 0 when the run should end.
// result receives the last statement's value. Trace level 3 shows each run
// as " parse(" and its statements: the trace keeps that name.
int runStatements(Calc& c, CommandList& list, char* line, Real& result);

// A macro's expansion, the text in line, cut into list and run as
// statements typed at the console (Reentry::expand, reentry.h).
void runExpansion(Calc& c, CommandList& list, char* line, bool stringExpansion, Real& result);
