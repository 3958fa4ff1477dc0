// Command files and help: locating, loading, saving, the help viewer.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/system.h"

struct Calc;

// A joined path holds at most 79 characters; a directory named in the
// environment at most 158 (with its separator and NUL, 160 bytes).
constexpr size_t kPathSize = 80;
constexpr size_t kDirTextSize = 160;
// The longest file name that /L, /W and the help directory accept.
constexpr size_t kFileNameMax = 40;
// The longest line of a command file.
constexpr size_t kFileLineMax = 158;

// The system directory when neither QIRO nor qiro is set: help/ of the
// source tree for a program in the folder it was built in, else the data
// directory of the installation it belongs to.
const std::string& defaultSystemDir();
// Turns a file name with its optional "*" (system directory) or "#" (home
// directory) prefix into the path it stands for. False when the path or a
// directory named in the environment is too long.
bool calpath(Calc& c, const char* name, const char* mode, char (&path)[kPathSize]);
// Opens the file a name stands for to be read; empty when it cannot be
// opened, with errno telling why.
InputFile calopen(Calc& c, const char* name);

// /L and /W at their letter; returns the position behind the file name.
char* loadsave(Calc& c, char* text);
// The variable list in the form of a command file (/W and /V); false when
// a value could not be written.
bool writedatalist(Calc& c, std::string& out);

// /H at its letter; returns the position behind what it took.
char* givehelp(Calc& c, char* text);
// The help viewer with a given page length (0: printed pages, no pager),
// as givehelp runs it once it has looked at the terminal.
char* showhelp(Calc& c, char* text, int pageLength);
// Every topic that a section of the help files lists, each once, as the
// files write it; read through the help directory without any trace.
std::vector<std::string> helptopics(Calc& c);
// One key without echo: 0 to 255 (an extended key gives 0, then its scan
// code), or -1 when the input has ended.
int getkb(Calc& c);
