// Ctrl-C. In continuous mode it stops the statement that is running and the
// calculator returns to its prompt; otherwise it ends the program as usual.
// Long-running work polls interruptPending() and gives up when it is set.
//
// The terminal. Whatever ends the program (a fatal signal, Ctrl-C outside
// continuous mode, the end of the run) leaves the terminal as the program
// found it; Ctrl-Z does the same while the program is stopped, and a
// continued program puts back the modes of the line editor or the pager
// that was waiting for a key.
#pragma once

#include <csignal>

// Installs the handlers and remembers the terminal's settings as the
// program found them. A file size limit makes writes fail with an error
// instead of ending the program, so a save beyond it is reported and the run
// goes on.
void installInterruptHandlers();
// The continuous-mode flag as the Ctrl-C handler sees it; whoever changes
// the flag tells it here, so the handler never reads the options.
void setContinuousMode(bool on);
bool interruptPending();
void clearInterrupt();
// Set while the program waits at its prompt (Ctrl-C then abandons the line).
void setAtPrompt(bool atPrompt);
// Puts the terminal back as the program found it.
void restoreTerminal();

// The program has put the terminal into modes of its own (the line editor's,
// the pager's raw keys), which are in force now: a stop puts the terminal
// back as found for the while, and a continue brings these modes back. Hold
// the stops (StopsHeld) while the modes are set and told, so that no stop
// falls between the two.
void holdTerminalModes();
// The terminal is back as the program found it.
void releaseTerminalModes();
// True once after each time the stopped program was continued: whatever
// was on the screen may have been overwritten since.
bool takeResumed();

// A temporary file that must not outlive the program: a signal that ends the
// program removes it first. Hold the ending signals (SignalsHeld) while the
// file is created and remembered, and while it is renamed or removed and
// forgotten, so that no signal falls between the two steps. False when the
// path does not fit the handler's fixed buffer.
bool rememberTempFile(const char* path);
void forgetTempFile();

// Blocks a set of signals for as long as it lives.
class BlockedSignals {
public:
    BlockedSignals(const BlockedSignals&) = delete;
    BlockedSignals& operator=(const BlockedSignals&) = delete;

protected:
    explicit BlockedSignals(const sigset_t& signals);
    ~BlockedSignals();

private:
    sigset_t saved_;  // the mask before
};

// The signals that end the program.
class SignalsHeld : public BlockedSignals {
public:
    SignalsHeld();
};

// Every signal that can be held: only SIGKILL (and SIGSTOP) still acts.
class AllSignalsHeld : public BlockedSignals {
public:
    AllSignalsHeld();
};

// Ctrl-Z and the continue after it.
class StopsHeld : public BlockedSignals {
public:
    StopsHeld();
};

// Every signal that comes from outside (all but the faults of the thread
// itself): a thread started while this lives takes none of them, so the
// handlers above always run on the program's first thread.
class OutsideSignalsHeld : public BlockedSignals {
public:
    OutsideSignalsHeld();
};
