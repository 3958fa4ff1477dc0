// The token scanner: cuts an expression into tokens, folds parentheses into
// precedence levels, resolves names and reads numbers.
#pragma once

#include <cstdint>

#include "platform/real.h"

struct Calc;

// Token kinds. Functions are kFirstFunction + their position in the
// function-name table.
enum : int16_t {
    kEndToken = 0,
    kFirstFunction = 300,
    kFirstTwoArgFunction = 389,
    kLastFunction = 393,
    kAnd = 394,
    kOr = 395,
    kNot = 396,
    kNand = 397,
    kNor = 398,
    kShiftRight = 399,
    kShiftLeft = 400,
    kXor = 401,
    kComma = 402,
    kValue = 500,
};

// The function-name table. Order-dependent: a function's code is 300 plus
// its position, and the angle family is decoded arithmetically from it.
constexpr int kFunctionTableSize = 95;
extern const char* const kFunctionNames[kFunctionTableSize];
// Text of the logical operator with code kAnd + i.
extern const char* const kLogicalOpText[8];

inline bool isFunctionCode(int code) { return code >= kFirstFunction && code <= kLastFunction; }
inline const char* functionName(int code) { return kFunctionNames[code - kFirstFunction]; }
inline bool isLogicalCode(int code) { return code >= kAnd && code <= kXor; }

struct ScanState {
    char* scanCursor = nullptr;  // next character of the expression; null outside one
    char* scanStart = nullptr;   // start of that expression; blanking never goes before it
    int16_t tokenKind = 0;       // kind of the current token
    int16_t tokenLevel = 0;      // precedence level of the current operator token
    int16_t parenDepth = 0;      // open parentheses times 7
    Real tokenValue = 0;         // value of the latest value token
};

int gettoken(Calc& c);
int isfunct(Calc& c, char* name);
int islogicalop(Calc& c, int16_t& kind);

// How the evaluator's messages show a token: the operator's text, or a
// readable word for the end of the text.
const char* tokenText(int kind, char* buf);
