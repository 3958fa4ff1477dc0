// Display options: the user's settings for bases, digits, prefixes, angles,
// tracing, quiet and echo modes and the page length, and the switch handler
// setopt for the letters D, F, I, M, O and S.
#pragma once

#include <array>
#include <cstdint>

#include "platform/real.h"

struct Calc;

// One flag a debug level, 0 to 9.
constexpr int kTraceLevels = 10;
using TraceFlags = std::array<int16_t, kTraceLevels>;

// The fields that /S:S saves and /S:R brings back.
struct SavedOptions {
    int16_t commandFailed = 0;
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
    TraceFlags traceFlags = {};  // flag k set: trace lines of level k print
    int16_t degreeMode = 1;      // angles in degrees (1) or radians (0)
    int16_t showBasePrefix = 0;  // write numbers with their 0bNN prefix
    int16_t keepRunning = 0;     // continuous mode: keep reading console lines
    int16_t fracDigits = 0;      // fractional digits written; 0 is automatic
    int16_t commandFailed = 0;   // the current statement has reported an error
    int16_t quiet = 0;           // results are not printed
    int16_t echoLines = 0;       // lines read from command files are shown
    int16_t pageLines = 0;       // help page length and prime listing columns
    SavedOptions savedOptions;   // what /S:S stored
    Real workInputBase = 10;     // base the number reader uses now
    Real workOutputBase = 10;    // base the number writer uses now
    Real inputBase = 10;         // base set with /I
    Real outputBase = 10;        // base set with /O
};

// Carries out the switch letter at text (already upper-cased); returns the
// position behind the switch and its value.
char* setopt(Calc& c, char* text);

// Sets the ten trace flags for debug level n.
void setDebugLevel(DisplayOptions& o, Real n);
