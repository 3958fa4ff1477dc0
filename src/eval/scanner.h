// The token scanner: cuts an expression into tokens, folds parentheses into
// precedence levels, resolves names and reads numbers.
#pragma once

#include <cstdint>

#include "eval/function_table.h"
#include "platform/real.h"

struct Calc;

// Token kinds: a character's own code for a one-character operator, the
// function codes of the function-name table, then these. Order-dependent:
// the logical operators run from kAnd to kXor in the order of their texts.
enum : int16_t {
    kEndToken = 0,
    kAnd = kLastFunction + 1,
    kOr,
    kNot,
    kNand,
    kNor,
    kShiftRight,
    kShiftLeft,
    kXor,
    kComma,
    kValue = 500,
};
static_assert(kValue > kComma);

// Text of the logical operator with code kAnd + i.
extern const char* const kLogicalOpText[kXor - kAnd + 1];

inline bool isLogicalCode(int code) { return code >= kAnd && code <= kXor; }

int gettoken(Calc& c);
int isfunct(Calc& c, char* name);
int islogicalop(Calc& c, int16_t& kind);

// How the evaluator's messages show a token: the operator's text, or a
// readable word for the end of the text.
const char* tokenText(int kind, char* buf);
