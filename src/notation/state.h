// The notation's state: the user's display options, the number writer's
// buffers and caches, and the tests' switches to the exact paths.
#pragma once

#include <cstdint>

#include "platform/real.h"
#include "report/state.h"

// The fields that /S:S saves and /S:R brings back, with the reporter's
// statement failure and trace flags.
struct SavedOptions {
    Failure failure = Failure::kNone;
    int16_t echoLines = 0;
    int16_t degreeMode = 1;
    int16_t showBasePrefix = 0;
    int16_t fracDigits = 0;
    int16_t quiet = 0;
    TraceFlags traceFlags = {};
    int16_t pageLines = 0;
    Real inputBase = 10;
    Real outputBase = 10;
};

struct DisplayOptions {
    int16_t degreeMode = 1;      // angles in degrees (1) or radians (0)
    int16_t showBasePrefix = 0;  // write numbers with their 0bNN prefix
    int16_t keepRunning = 0;     // continuous mode: keep reading console lines
    int16_t fracDigits = 0;      // fractional digits written; 0 is automatic
    int16_t quiet = 0;           // results are not printed
    int16_t echoLines = 0;       // lines read from command files are shown
    int16_t pageLines = 0;       // help page length and prime listing columns
    SavedOptions savedOptions;   // what /S:S stored
    Real workInputBase = 10;     // base the number reader uses now
    Real workOutputBase = 10;    // base the number writer uses now
    Real inputBase = 10;         // base set with /I
    Real outputBase = 10;        // base set with /O
};

// The most fraction digits /F takes, and the automatic count of base 2.
constexpr int kMaxFracDigits = 71;

// Before the split point: a prefix and sign of five characters and the 32
// binary digits of a whole part that rounded up past the long limit. From
// it on: the point, the fraction digits, 'e', a sign, the 11 binary digits
// of the largest exponent (1074) and the NUL.
constexpr int kNumLeft = 5 + 32;
constexpr int kNumRight = 1 + kMaxFracDigits + 2 + 11 + 1;
// The longest text of a number without an exponent, lead included: what a
// console line holds, so that it can be typed back. A longer one is written
// in base 10 with its prefix instead.
constexpr int kFixedTextMax = 156;
// 0b60, a sign, 10 hour digits, a colon, 2 minute digits, a colon, and
// seconds of two digits and a fraction, or (without hours and minutes) a
// mantissa with an exponent of up to three digits; then the NUL.
constexpr int kSexSize = 5 + 10 + 1 + 2 + 1 + (1 + 1 + kMaxFracDigits + 5) + 1;

// For tests, which compare the two: true sends every number read or
// written down the exact big-number path, which otherwise takes only what
// the fast paths cannot decide. Nothing else sets them.
struct ExactPaths {
    bool reading = false;
    bool writing = false;
};

struct WriterBuffers {
    char number[kNumLeft + kNumRight] = {};  // d2a's text
    char sexa[kSexSize] = {};                // sexagesimal's text
    char wide[kFixedTextMax + 1] = {};       // d2a's text where it is longer
    Real digitsBase = 0;                     // base of the cached automatic digit count
    int16_t digits = 0;                      // its digit count
    ExactPaths exactPaths;                   // the reader's and the writer's
};
