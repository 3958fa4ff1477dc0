// Ctrl-C. In continuous mode it stops the statement that is running and the
// calculator returns to its prompt; otherwise it ends the program as usual.
// Long-running work polls interruptPending() and gives up when it is set.
#pragma once

#include <csignal>
#include <cstdint>

// Installs the handlers. keepRunning is the continuous-mode flag, read when
// the signal arrives to decide between stopping a statement and ending.
// A file size limit makes writes fail with an error instead of ending the
// program, so a save beyond it is reported and the run goes on.
void installInterruptHandlers(const volatile int16_t* keepRunning);
bool interruptPending();
void clearInterrupt();
// Set while the program waits at its prompt (Ctrl-C then abandons the line).
void setAtPrompt(bool atPrompt);
// Puts the terminal back as it was before any raw key reading.
void restoreTerminal();
// Remembers the terminal's settings before the first raw key reading.
void saveTerminal(int fd);

// A temporary file that must not outlive the program: a signal that ends the
// program removes it first. Hold the ending signals (SignalsHeld) while the
// file is created and remembered, and while it is renamed or removed and
// forgotten, so that no signal falls between the two steps. False when the
// path does not fit the handler's fixed buffer.
bool rememberTempFile(const char* path);
void forgetTempFile();

// Blocks the signals that end the program for as long as it lives.
class SignalsHeld {
public:
    SignalsHeld();
    ~SignalsHeld();
    SignalsHeld(const SignalsHeld&) = delete;
    SignalsHeld& operator=(const SignalsHeld&) = delete;

private:
    sigset_t saved_;  // the mask before
};
