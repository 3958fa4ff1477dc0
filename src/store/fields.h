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

// A line cut into its commands: all at once, or one at a time as they run.
// A line cut as it runs has its commands found in turn, and the end of a
// statement is where the token scanner stops, in the one pass that reads
// it; where the first characters of a statement cannot show its fields, or
// the scanner meets what it does not read as an expression, the field scan
// finds them as the cut of the whole line would have.
struct CommandList {
    char* slot[kMaxCommands + 2] = {};       // commands in 1..n, the empty text after the last
    FieldSet fields[kMaxCommands + 2] = {};  // the field scan of each command, made when it was cut
    bool scanned[kMaxCommands + 2] = {};     // whether fields holds that command's scan
    bool refused[kMaxCommands + 2] = {};     // a program argument too long to run, reported in its turn
    bool cutting = false;                    // cut as it runs: no command behind the running one is found
    char* open = nullptr;                    // the running command, while its end is not found
    char* nameSign = nullptr;                // the "=" that the open command's assignment ended its name with
    char* rest = nullptr;                    // the text behind the last command ended
    char* equals = nullptr;                  // the first "=" at or behind the running command, if any
    char* lineEnd = nullptr;                 // the line's final terminator: the empty text after the last
};

// An empty list pointing at the line's final terminator; line holds
// kLineSize bytes.
inline void emptyList(CommandList& list, char* line)
{
    line[kLineSize - 1] = '\0';
    for (char*& s : list.slot) s = line + kLineSize - 1;
    for (bool& s : list.scanned) s = false;
    for (bool& s : list.refused) s = false;
    list.cutting = false;
    list.open = nullptr;
}

// Scans the command at text into f; returns where the command ends.
char* findccp(Calc& c, char* text, FieldSet& f);

// The fields of the statement at text where its first characters show them
// (equalsAhead: an "=" is in the line at or behind text); false where only
// the field scan can tell.
bool quickFields(char* text, bool equalsAhead, FieldSet& f);

// Ends the open command of list where the cut of the whole line would have,
// with its fields in f.
void endOpenCommand(Calc& c, CommandList& list, FieldSet& f);

// Ends the open command of list at end, where the token scanner found it.
inline void endOpenCommandAt(CommandList& list, char* end)
{
    if (*end) *end++ = '\0';
    list.rest = end;
    list.open = nullptr;
}
