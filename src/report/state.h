// The reporter's state: the owed newline and the error framing.
#pragma once

#include <cstdint>

struct MessageState {
    int16_t pendingNewline = 0;  // a result was printed and its newline is owed
    bool affixRunning = false;   // an error prefix or suffix macro is running
    bool anyError = false;       // some statement reported an error (exit status)
};
