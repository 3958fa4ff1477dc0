// The reporter's state: how the current statement stands, what the run
// owes at its end and which trace levels print. Other layers reach it
// through report/messages.h.
#pragma once

#include <array>
#include <cstdint>

// Whether the current statement has failed.
enum class Failure : int16_t {
    kNone,       // it goes on
    kReported,   // an error was reported: later errors of it are not shown
    kMalformed,  // as kReported, and the text could not be read: the statement changes nothing
    kChecking,   // a check runs that learns whether an error comes, showing none (SilentCheck)
    kCaught,     // an error came while a check ran: neither it nor a later one is shown
};

struct StatementStatus {
    Failure failed = Failure::kNone;
    // An error ended the statement: the rest of its text reads as ended,
    // even after a warning has cleared the failure.
    bool stopped = false;
    bool newlineOwed = false;  // a result was printed and its newline is owed
    bool anyError = false;     // some statement reported an error (exit status)
};

// One flag a debug level, 0 to 9; flag k set: trace lines of level k print.
constexpr int kTraceLevels = 10;
using TraceFlags = std::array<int16_t, kTraceLevels>;
