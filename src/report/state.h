// The reporter's state: how the current statement stands and what the run
// owes at its end. Other layers reach it through report/messages.h.
#pragma once

#include <cstdint>

// Whether the current statement has failed.
enum class Failure : int16_t {
    kNone,      // it goes on
    kReported,  // an error was reported (or a check runs silently): later errors of it are not shown
    kCaught,    // a check's own hook caught an error: failed, while later errors are shown
};

struct StatementStatus {
    Failure failed = Failure::kNone;
    bool newlineOwed = false;  // a result was printed and its newline is owed
    bool anyError = false;     // some statement reported an error (exit status)
};
