// Command files and help: locating, loading, saving, the help viewer.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "platform/scoped.h"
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

// Where a file name that follows a switch's colon ends, by the rule of /L
// and /W: a path's "/" separates its folders and starts no switch.
char* fileNameEnd(char* name);

// The command file that /L names, made from the switch's text at its
// letter: it reads the file's name, refuses a file too deep inside others
// or a name too long, and opens the file, with a warning for whatever stops
// it. While it lives, an open file is the one the command reader reads, one
// level deeper; the file read before comes back when it goes, and the file
// is closed.
class CommandFile {
public:
    CommandFile(Calc& c, char* text);
    CommandFile(const CommandFile&) = delete;
    CommandFile& operator=(const CommandFile&) = delete;

    explicit operator bool() const { return entered_.has_value(); }
    // Where the switch's text goes on, behind the file's name.
    char* end() const { return end_; }

private:
    // The files layer's fields while the file is read.
    struct Entered {
        Entered(Calc& c, InputFile* file, const char* name);
        Scoped<InputFile*> file;
        Scoped<const char*> name;
        Scoped<long> line;
        Scoped<int> depth;
    };

    std::string name_;  // before end_, which the name's reading gives
    char* end_ = nullptr;
    InputFile file_;
    // Last, so that it gives the fields back before the file is closed.
    std::optional<Entered> entered_;
};
// /W at its letter; returns the position behind the file name.
char* savefile(Calc& c, char* text);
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
