// The command reader: reads a line and cuts it into a CommandList.
#pragma once

#include <cstddef>

#include "shell/fields.h"

struct Calc;

constexpr size_t kLineSize = 160;
constexpr int kMaxCommands = 31;
constexpr size_t kConsoleLineMax = 156;
constexpr size_t kFileLineMax = 158;
constexpr size_t kArgumentMax = kLineSize - 1;

// A text longer than its limit is never cut to fit: none of it runs, and
// it is reported in its turn as a failed statement.
void reportLineTooLong(Calc& c, size_t limit);
void reportArgumentTooLong(Calc& c);
// Stands in a CommandList for a program argument longer than kArgumentMax;
// the interpreter reports it when its turn comes.
extern char argumentTooLong[];

struct CommandList {
    char* slot[kMaxCommands + 2] = {};       // commands in 1..n, the empty text after the last
    FieldSet fields[kMaxCommands + 2] = {};  // the field scan of each command, made when it was cut
    bool scanned[kMaxCommands + 2] = {};     // whether fields holds that command's scan
};

// mode 0 reads a line (command file or console) first; any other mode splits
// what is already in line. Returns 0 when the command file has ended.
int readcmds(Calc& c, CommandList& list, char* line, int mode);
// The warning for a line or macro of more than 31 commands.
void reportTooManyCommands(Calc& c, CommandList& list);
// An empty list pointing at the line's final terminator.
void emptyList(CommandList& list, char* line);
