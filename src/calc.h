// The calculator's context: the state of every subsystem, created once per
// run (or once per test) and passed by reference to every operation. Beside
// the states it holds the platform's output and console, the system that
// files and the environment come from (a pointer, which a test may point
// at a world of its own), and the calls back up the layers (reentry,
// reentry.h). Its only behaviour is a little glue: it is the platform's
// math-error hook, which it passes on to reentry.mathError, and tracing()
// reads a trace flag. Of the layers' states it shows only the reporter's
// (the statement status and the trace flags), which every layer above the
// platform uses. Every other state is only declared here: a file sees the
// fields of a layer's state when it includes that folder's state.h, which
// only the layer itself and the layers above it can find.
#pragma once

#include <memory>

#include "platform/console.h"
#include "platform/mathlib.h"
#include "platform/output.h"
#include "platform/system.h"
#include "reentry.h"
#include "report/state.h"

struct DisplayOptions;  // notation/state.h
struct WriterBuffers;   // notation/state.h
struct Store;           // store/state.h
struct MacroState;      // store/state.h
struct NumTheoryState;  // numtheory/state.h
struct ScanState;       // eval/state.h
struct OpState;         // eval/state.h
struct RandState;       // eval/state.h
struct FileState;       // files/state.h

// Where the states live; defined by the shell (shell/setup.cpp), the one
// layer that sees them all.
struct CalcStates;

struct Calc final : MathHook {
    Calc();
    ~Calc();
    Calc(const Calc&) = delete;
    Calc& operator=(const Calc&) = delete;

private:
    // Before the references, which are bound to its parts.
    std::unique_ptr<CalcStates> states_;

public:
    Output out;              // everything the program prints
    Console console;         // where console lines and keys come from
    StatementStatus status;  // the current statement's status, reached through report/
    TraceFlags trace = {};   // which trace levels print, reached through report/
    DisplayOptions& opt;     // user settings
    Store& store;            // variables, strings and macros
    ScanState& scan;         // the token scanner's position and token
    MacroState& mac;         // macro nesting
    FileState& files;        // command files being read
    OpState& op;             // the operation in progress
    NumTheoryState& nt;      // factor text and timer
    RandState& rng;          // RAND's sequence
    WriterBuffers& numText;  // the number writer's buffers
    Reentry reentry;         // the calls back up the layers
    // Files and the environment: the real ones, unless a test gives the
    // calculator a world of its own.
    System* system = &posixSystem();

    void report(const MathErrorInfo& info) override { reentry.mathError(*this, info); }
    bool tracing(int level) const { return trace[static_cast<size_t>(level)] != 0; }
    bool tracingAny() const
    {
        for (const int16_t flag : trace)
            if (flag) return true;
        return false;
    }
};
