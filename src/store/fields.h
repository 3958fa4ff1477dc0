// The field scanner: where one command ends and where its parts begin. It
// needs only character classes, so the macro expander, which finds a
// call's arguments with it, calls it as directly as the command reader and
// the statement interpreter do.
#pragma once

#include "reentry.h"

struct Calc;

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

// Scans the command at text into f; returns where the command ends.
char* findccp(Calc& c, char* text, FieldSet& f);
