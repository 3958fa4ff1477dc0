// The calculator's context: the state of every subsystem, created once per
// run (or once per test) and passed by reference to every operation. It
// holds data only: each subsystem's state comes from its folder's state.h,
// and the operations are declared in the subsystems' own headers. The
// calls back up the layers go through reentry (reentry.h).
#pragma once

#include "eval/state.h"
#include "files/state.h"
#include "notation/state.h"
#include "numtheory/state.h"
#include "platform/console.h"
#include "platform/mathlib.h"
#include "platform/output.h"
#include "platform/system.h"
#include "reentry.h"
#include "report/state.h"
#include "store/state.h"

struct Calc final : MathHook {
    Output out;              // everything the program prints
    Console console;         // where console lines and keys come from
    DisplayOptions opt;      // user settings
    Store store;             // variables, strings and macros
    ScanState scan;          // the token scanner's position and token
    StatementStatus status;  // the current statement's status, reached through report/
    MacroState mac;          // macro nesting
    FileState files;         // command files being read
    OpState op;              // the operation in progress
    NumTheoryState nt;       // factor text and timer
    RandState rng;           // RAND's sequence
    WriterBuffers numText;   // the number writer's buffers
    Reentry reentry;         // the calls back up the layers
    // Files and the environment: the real ones, unless a test gives the
    // calculator a world of its own.
    System* system = &posixSystem();

    int16_t report(const MathErrorInfo& info) override { return reentry.mathError(*this, info); }
    bool tracing(int level) const { return opt.traceFlags[level] != 0; }
};
