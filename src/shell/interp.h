// The statement interpreter.
#pragma once

#include "platform/real.h"
#include "shell/reader.h"

struct Calc;

// Installed as Reentry::run by connectLayers, so its signature must match that pointer.
int parse(Calc& c, CommandList& list, char* line, Real& result);
