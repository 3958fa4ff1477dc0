// The field scanner: where one command ends and where its parts begin.
#pragma once

#include "reentry.h"

struct Calc;

char* findccp(Calc& c, char* text, FieldSet& f);
