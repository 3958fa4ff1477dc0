// Printing conventions: the owed newline, the error reporter and its framing.
#pragma once

#include <cstddef>
#include <cstdint>

struct Calc;

struct MessageState {
    int16_t pendingNewline = 0;  // a result was printed and its newline is owed
    bool affixRunning = false;   // an error prefix or suffix macro is running
    bool anyError = false;       // some statement reported an error (exit status)
};

int calerror(Calc& c, const char* fmt, ...) __attribute__((format(printf, 2, 3)));
int flushnl(Calc& c);
int clearrest(Calc& c);
// Bounded formatting: writes at most cap bytes (terminator included) and
// returns the length of the text written.
int sprintlen(char* buf, size_t cap, const char* fmt, ...) __attribute__((format(printf, 3, 4)));

// Trace output: prints when trace flag `level` is set. A macro, so that the
// flag test is all that tracing costs while it is off.
void traceOut(Calc& c, const char* fmt, ...) __attribute__((format(printf, 2, 3)));
#define tracef(c, level, ...) ((c).opt.traceFlags[(level)] ? traceOut((c), __VA_ARGS__) : (void)0)
