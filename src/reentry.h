// The re-entry point: the one way back up the layers. Each folder calls into
// the folders below it only, except through these calls, which the shell
// fills in for every calculator in one place (connectLayers, shell/setup.h);
// only mathError is ever swapped after that, for a while (below). The
// re-entry point belongs to the context, beside calc.h, with the types that
// the layers below the shell hold:
//
// - run: a command file loaded with /L (files/loadsave.cpp) runs its
//   statements through the statement interpreter and the command reader;
// - expand: a macro met in an expression (store/macro.cpp) has its
//   expansion cut by the command reader and run by the statement
//   interpreter as statements typed at the console, which means setting
//   aside the command file being read and the display options' quiet and
//   page length: state of layers above the store;
// - fields: the macro expander finds a call's arguments with the field
//   scanner;
// - affix: the reporter (report/messages.cpp) shows an error prefix or
//   suffix, which may be a macro, through the macro expander;
// - mathError: a failing elementary function (platform/mathlib.h) is
//   reported by the evaluator's math-error hook, which names the operation.
//   As a save reads a number's text back (files/loadsave.cpp, readsBackAs),
//   a hook that only marks the statement as failed stands in, and the one
//   before it is put back after.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/mathlib.h"
#include "platform/real.h"

struct Calc;

constexpr size_t kLineSize = 160;
constexpr int kMaxCommands = 31;

// Where one command's parts begin, as the field scanner finds them.
struct FieldSet {
    char* nameStart = nullptr;   // name of an assignment
    char* paramOpen = nullptr;   // "(" of the list after the leading name
    char* assignSign = nullptr;  // the "=" of an assignment
    char* valueStart = nullptr;  // start of the value or expression
    char* firstComma = nullptr;  // first "," at the first level of the list
    char* argClose = nullptr;    // ")" closing the list
};

// A line cut into its commands.
struct CommandList {
    char* slot[kMaxCommands + 2] = {};       // commands in 1..n, the empty text after the last
    FieldSet fields[kMaxCommands + 2] = {};  // the field scan of each command, made when it was cut
    bool scanned[kMaxCommands + 2] = {};     // whether fields holds that command's scan
    bool refused[kMaxCommands + 2] = {};     // a program argument too long to run, reported in its turn
};

// An empty list pointing at the line's final terminator; line holds
// kLineSize bytes.
inline void emptyList(CommandList& list, char* line)
{
    line[kLineSize - 1] = '\0';
    for (char*& s : list.slot) s = line + kLineSize - 1;
    for (bool& s : list.scanned) s = false;
    for (bool& s : list.refused) s = false;
}

struct Reentry {
    // Runs the statements of list, reading further lines from the command
    // file being read (or the console) while the list says so; returns 0
    // when the run should end. result receives the last statement's value.
    int (*run)(Calc& c, CommandList& list, char* line, Real& result) = nullptr;
    // Cuts a macro's expansion, the text already in line, into list and
    // runs it as statements typed at the console: no command file is read,
    // results are not printed unless trace level 3 is on, and what the
    // statements do to quiet and the page length is undone after them. A
    // string expansion (one ending in a string literal) marks its last
    // statement's result as a string. result receives the last statement's
    // value.
    void (*expand)(Calc& c, CommandList& list, char* line, bool stringExpansion, Real& result) = nullptr;
    // Scans the command at text into f; returns where the command ends.
    char* (*fields)(Calc& c, char* text, FieldSet& f) = nullptr;
    // Shows the error prefix or suffix variable called name: a string is
    // printed, a macro run. True when something stood in for the owed
    // newline.
    bool (*affix)(Calc& c, const char* name) = nullptr;
    // Reports a failing elementary function, which returns its substitute
    // regardless.
    void (*mathError)(Calc& c, const MathErrorInfo& info) = nullptr;
};
