// The variable store: numeric variables, string variables and macros, with
// all names and texts packed in one 4096-byte area in order of creation.
#pragma once

#include <cstdint>

#include "platform/real.h"
#include "store/state.h"

struct Calc;

// The text of every numeric variable, which the store's traces show as
// NULL; told apart by identity, so a string that reads NULL stays a string.
extern const char kNumericText[];

void initdatalist(Calc& c);
Variable* getdata(Calc& c, const char* name);
Variable* addata(Calc& c, const char* name, const char* text, Real value);
void deldata(Calc& c, Variable* v);
// Where t first occurs in s, counted from 1, letters matched without case;
// 0 when it does not occur or is empty. Trace level 4 shows each call as
// strcis(s,t)=position.
int16_t positionIgnoringCase(Calc& c, const char* s, const char* t);
// The look-up of getdata without its trace.
Variable* findVariable(Store& s, const char* name);

inline bool isMacro(const Variable* v) { return v->text != kNumericText && v->text[0] == '\''; }
inline bool isNumeric(const Variable* v) { return v->text == kNumericText; }
