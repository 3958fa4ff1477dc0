// The variable store: numeric variables, string variables and macros, with
// all names and texts packed in one 4096-byte area in order of creation.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/real.h"

struct Calc;

constexpr size_t kVarBufferSize = 4096;
// The longest name of a variable, a macro or a function.
constexpr int kMaxNameLength = 10;

// The shared marker of a variable without text; told apart by identity.
extern char noText[];

struct Variable {
    char* name = nullptr;      // in varBuffer; a macro's carries its parameter list
    char* text = nullptr;      // in varBuffer, or noText for a numeric variable
    Real value = 0;            // the numeric value
    Variable* prev = nullptr;  // earlier entry in creation order
    Variable* next = nullptr;  // later entry in creation order
};

struct Store {
    char varBuffer[kVarBufferSize] = {};  // names and texts, gapless, in list order
    size_t varTop = 0;                    // bytes in use = offset of the first free byte
    Variable* varFirst = nullptr;         // always Pi after start-up
    Variable* varLast = nullptr;          // new entries go after it
    unsigned long generation = 0;         // counts additions and deletions
    Store() = default;
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;
    ~Store();
};

void initdatalist(Calc& c);
Variable* getdata(Calc& c, const char* name);
Variable* addata(Calc& c, const char* name, const char* text, Real value);
void deldata(Calc& c, Variable* v);
int16_t strcis(Calc& c, const char* s, const char* t);
// The look-up of getdata without its trace.
Variable* findVariable(Store& s, const char* name);

inline bool isMacro(const Variable* v) { return v->text != noText && v->text[0] == '\''; }
inline bool isNumeric(const Variable* v) { return v->text == noText; }
