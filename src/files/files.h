// Command files and help: locating, loading, saving, the help viewer.
#pragma once

#include <cstdio>
#include <string>

struct Calc;

struct FileState {
    FILE* commandFile = nullptr;  // command file being read; null for the console
    int fileDepth = 0;            // command files read one inside another
};

FILE* calopen(Calc& c, const char* name, const char* mode);
char* loadsave(Calc& c, char* text);
void writedatalist(Calc& c, std::string& out);
char* givehelp(Calc& c, char* text);
int getkb(Calc& c);
