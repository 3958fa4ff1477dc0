// The command reader: reads a line and cuts it into a CommandList.
#pragma once

#include <cstddef>

#include "reentry.h"
#include "store/fields.h"

struct Calc;

constexpr size_t kConsoleLineMax = 156;
constexpr size_t kArgumentMax = kLineSize - 1;

// A text longer than its limit is never cut to fit: none of it runs, and
// it is reported in its turn as a failed statement.
void reportLineTooLong(Calc& c, size_t limit);
void reportArgumentTooLong(Calc& c);

// Reads a line, from the command file being read or else the console, into
// line and cuts it into list (whole, or to be cut as it runs: CommandList);
// false when the command file has ended.
bool readCommands(Calc& c, CommandList& list, char* line);
// Cuts the text already in line into list, as readCommands does.
void cutCommands(Calc& c, CommandList& list, char* line);
// In a list cut as it runs: finds command i, behind the last command ended
// (the empty text when the line has no more).
void findCommand(CommandList& list, int i);
// Cuts a list cut as it runs, from its command i on, as the cut of the
// whole line would have.
void cutRest(Calc& c, CommandList& list, int i);
// The warning for a line or macro of more than 31 commands.
void reportTooManyCommands(Calc& c, CommandList& list);
