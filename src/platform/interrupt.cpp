#include "platform/interrupt.h"

#include <termios.h>
#include <unistd.h>

#include <climits>
#include <csignal>
#include <cstring>
#include <initializer_list>

namespace {

volatile sig_atomic_t gInterrupted = 0;
volatile sig_atomic_t gAtPrompt = 0;
const volatile int16_t* gKeepRunning = nullptr;

// The terminal as it was before raw key reading; restored on every way out.
struct termios gSavedTerminal;
volatile sig_atomic_t gTerminalSaved = 0;

// The temporary file of a save in progress; the handler may read it only
// while gTempFileSet is 1.
char gTempFile[PATH_MAX + 64];
volatile sig_atomic_t gTempFileSet = 0;

void endBySignal(int sig)
{
    restoreTerminal();
    if (gTempFileSet) unlink(gTempFile);
    std::signal(sig, SIG_DFL);
    std::raise(sig);
}

void onInterrupt(int sig)
{
    if (!gAtPrompt && !(gKeepRunning && *gKeepRunning)) {
        endBySignal(sig);
        return;
    }
    gInterrupted = 1;
}

void onTermination(int sig) { endBySignal(sig); }

}  // namespace

void installInterruptHandlers(const volatile int16_t* keepRunning)
{
    gKeepRunning = keepRunning;
    struct sigaction sa = {};
    sa.sa_handler = onInterrupt;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = 0;  // no restart: a waiting read returns so the interrupt is seen
    sigaction(SIGINT, &sa, nullptr);
    sa.sa_handler = onTermination;
    sigaction(SIGTERM, &sa, nullptr);
    sigaction(SIGHUP, &sa, nullptr);
    sigaction(SIGQUIT, &sa, nullptr);
    signal(SIGXFSZ, SIG_IGN);
}

bool rememberTempFile(const char* path)
{
    size_t n = std::strlen(path);
    if (n >= sizeof gTempFile) return false;
    std::memcpy(gTempFile, path, n + 1);
    gTempFileSet = 1;
    return true;
}

void forgetTempFile() { gTempFileSet = 0; }

SignalsHeld::SignalsHeld()
{
    sigset_t ending;
    sigemptyset(&ending);
    for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) sigaddset(&ending, sig);
    sigprocmask(SIG_BLOCK, &ending, &saved_);
}

SignalsHeld::~SignalsHeld() { sigprocmask(SIG_SETMASK, &saved_, nullptr); }

bool interruptPending() { return gInterrupted != 0; }
void clearInterrupt() { gInterrupted = 0; }
void setAtPrompt(bool atPrompt) { gAtPrompt = atPrompt ? 1 : 0; }

void saveTerminal(int fd)
{
    if (gTerminalSaved) return;
    if (tcgetattr(fd, &gSavedTerminal) == 0) gTerminalSaved = 1;
}

void restoreTerminal()
{
    if (gTerminalSaved) tcsetattr(0, TCSANOW, &gSavedTerminal);
}
