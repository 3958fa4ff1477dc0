// The re-entry point: the one way back up the layers. Each folder calls into
// the folders below it only, except through these calls, which the shell
// fills in for every calculator in one place (connectLayers, shell/setup.h)
// and no one changes after. The re-entry point belongs to the context,
// beside calc.h, with the size of the line the calls take:
//
// - expand: a macro met in an expression (store/macro.cpp) has its
//   expansion cut by the command reader and run by the statement
//   interpreter as statements typed at the console, which means setting
//   aside the command file being read and the display options' quiet and
//   page length: state of layers above the store;
// - affix: the reporter (report/messages.cpp) shows an error prefix or
//   suffix, which may be a macro, through the macro expander;
// - mathError: a failing elementary function (platform/mathlib.h) is
//   reported by the evaluator's math-error hook, which names the operation.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/mathlib.h"
#include "platform/real.h"

struct Calc;

constexpr size_t kLineSize = 160;
// A line cut into its commands (store/fields.h).
struct CommandList;

struct Reentry {
    // Cuts a macro's expansion, the text already in line, into list and
    // runs it as statements typed at the console: no command file is read,
    // results are not printed unless trace level 3 is on, and what the
    // statements do to quiet and the page length is undone after them. A
    // string expansion (one ending in a string literal) marks its last
    // statement's result as a string. result receives the last statement's
    // value.
    void (*expand)(Calc& c, CommandList& list, char* line, bool stringExpansion, Real& result) = nullptr;
    // Shows the error prefix or suffix variable called name: a string is
    // printed, a macro run. True when something stood in for the owed
    // newline.
    bool (*affix)(Calc& c, const char* name) = nullptr;
    // Reports a failing elementary function, which returns its substitute
    // regardless.
    void (*mathError)(Calc& c, const MathErrorInfo& info) = nullptr;
};
