// The command files being read.
#pragma once

#include "platform/system.h"

struct FileState {
    InputFile* commandFile = nullptr;   // command file being read; null for the console
    int fileDepth = 0;                  // command files read one inside another
    const char* commandName = nullptr;  // the command file's name as the user gave it
    long commandLine = 0;               // lines read from it so far
};
