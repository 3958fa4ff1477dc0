// The evaluator's state: the token scanner's position and token, the
// operation in progress and RAND's sequence.
#pragma once

#include <cstdint>

#include "platform/real.h"

struct CommandList;  // store/fields.h

struct ScanState {
    char* scanCursor = nullptr;  // next character of the expression
    int16_t tokenKind = 0;       // kind of the current token
    int16_t tokenLevel = 0;      // precedence level of the current operator token
    int16_t parenDepth = 0;      // open parentheses times 7
    Real tokenValue = 0;         // value of the latest value token
    // The list whose running command ends where the scanner stops, at the
    // end of the text or at white space, while that end is not found.
    CommandList* openList = nullptr;
};

// The operation in progress, read by the math-error hook to name it.
struct OpState {
    int16_t lastOpCode = 0;  // operator or function code being applied
    Real lastOpLeft = 0;     // its left operand
    Real lastOpRight = 0;    // its right operand
};

// The pseudo-random sequence of RAND.
struct RandState {
    uint32_t state = 1;  // generator state
};
