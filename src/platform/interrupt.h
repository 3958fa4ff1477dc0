// Ctrl-C. In continuous mode it stops the statement that is running and the
// calculator returns to its prompt; otherwise it ends the program as usual.
// Long-running work polls interruptPending() and gives up when it is set.
#pragma once

#include <cstdint>

// Installs the handlers. keepRunning is the continuous-mode flag, read when
// the signal arrives to decide between stopping a statement and ending.
void installInterruptHandlers(const volatile int16_t* keepRunning);
bool interruptPending();
void clearInterrupt();
// Set while the program waits at its prompt (Ctrl-C then abandons the line).
void setAtPrompt(bool atPrompt);
// Puts the terminal back as it was before any raw key reading.
void restoreTerminal();
// Remembers the terminal's settings before the first raw key reading.
void saveTerminal(int fd);
