// The variable store: numeric variables, string variables and macros, with
// all names and texts packed in one 4096-byte area in order of creation.
#pragma once

#include <cstdint>

#include "platform/real.h"
#include "store/state.h"

struct Calc;

// The shared marker of a variable without text; told apart by identity.
extern const char noText[];

void initdatalist(Calc& c);
Variable* getdata(Calc& c, const char* name);
Variable* addata(Calc& c, const char* name, const char* text, Real value);
void deldata(Calc& c, Variable* v);
int16_t strcis(Calc& c, const char* s, const char* t);
// The look-up of getdata without its trace.
Variable* findVariable(Store& s, const char* name);

inline bool isMacro(const Variable* v) { return v->text != noText && v->text[0] == '\''; }
inline bool isNumeric(const Variable* v) { return v->text == noText; }
