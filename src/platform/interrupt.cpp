#include "platform/interrupt.h"

#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>
#include <initializer_list>

namespace {

volatile sig_atomic_t gInterrupted = 0;
volatile sig_atomic_t gAtPrompt = 0;
volatile sig_atomic_t gContinuous = 0;

// The terminal as the program found it, and whether the program has ever
// changed it: a program that never did leaves it alone, so that a run in
// the background never stops for want of the terminal at its end.
struct termios gFound;
volatile sig_atomic_t gFoundSaved = 0;
volatile sig_atomic_t gTouched = 0;
// The modes the program has set while it waits for a key; the handlers may
// read them only while gModesHeld is 1.
struct termios gHeld;
volatile sig_atomic_t gModesHeld = 0;
volatile sig_atomic_t gResumed = 0;

struct sigaction gStopAction;

// The temporary file of a save in progress; the handler may read it only
// while gTempFileSet is 1.
char gTempFile[PATH_MAX + 64];
volatile sig_atomic_t gTempFileSet = 0;

// Called from the handlers too: only what is safe in them.
bool sameModes(const struct termios& a, const struct termios& b)
{
    if (a.c_iflag != b.c_iflag || a.c_oflag != b.c_oflag || a.c_cflag != b.c_cflag || a.c_lflag != b.c_lflag)
        return false;
    for (size_t i = 0; i < NCCS; ++i)
        if (a.c_cc[i] != b.c_cc[i]) return false;
    return true;
}

void endBySignal(int sig)
{
    restoreTerminal();
    if (gTempFileSet) unlink(gTempFile);
    std::signal(sig, SIG_DFL);
    std::raise(sig);
}

void onInterrupt(int sig)
{
    if (!gAtPrompt && !gContinuous) {
        endBySignal(sig);
        return;
    }
    gInterrupted = 1;
}

void onTermination(int sig) { endBySignal(sig); }

// Continued: the modes of whoever waits for a key come back, since the
// shell puts its own in place while a job is stopped.
void resume()
{
    if (!gModesHeld) return;
    tcsetattr(0, TCSANOW, &gHeld);
    gResumed = 1;
}

// Ctrl-Z: the terminal as found for the shell, then the stop itself, by the
// default action; the handler goes on from here once continued.
void onStop(int)
{
    const int saved = errno;
    if (gModesHeld && gFoundSaved) tcsetattr(0, TCSANOW, &gFound);
    struct sigaction stop = {};
    stop.sa_handler = SIG_DFL;
    sigemptyset(&stop.sa_mask);
    sigaction(SIGTSTP, &stop, nullptr);
    sigset_t only, before;
    sigemptyset(&only);
    sigaddset(&only, SIGTSTP);
    sigprocmask(SIG_UNBLOCK, &only, &before);
    std::raise(SIGTSTP);
    sigprocmask(SIG_SETMASK, &before, nullptr);
    sigaction(SIGTSTP, &gStopAction, nullptr);
    // An orphaned process group is not stopped at all, and then no
    // continue follows.
    resume();
    errno = saved;
}

void onContinue(int)
{
    const int saved = errno;
    resume();
    errno = saved;
}

sigset_t setOf(std::initializer_list<int> signals)
{
    sigset_t set;
    sigemptyset(&set);
    for (int sig : signals) sigaddset(&set, sig);
    return set;
}

sigset_t allSignals()
{
    sigset_t set;
    sigfillset(&set);
    return set;
}

}  // namespace

void installInterruptHandlers()
{
    if (tcgetattr(0, &gFound) == 0) gFoundSaved = 1;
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

    // A stop changes nothing for the work under way, which goes on where it
    // was; only the wait for a key at the prompt wakes up, to redraw.
    struct sigaction before;
    sigaction(SIGTSTP, nullptr, &before);
    if (before.sa_handler != SIG_IGN) {  // a program started without stops stays so
        gStopAction = {};
        gStopAction.sa_handler = onStop;
        sigemptyset(&gStopAction.sa_mask);
        gStopAction.sa_flags = SA_RESTART;
        sigaction(SIGTSTP, &gStopAction, nullptr);
    }
    struct sigaction cont = {};
    cont.sa_handler = onContinue;
    sigemptyset(&cont.sa_mask);
    cont.sa_flags = SA_RESTART;
    sigaction(SIGCONT, &cont, nullptr);
}

void setContinuousMode(bool on) { gContinuous = on ? 1 : 0; }

bool rememberTempFile(const char* path)
{
    size_t n = std::strlen(path);
    if (n >= sizeof gTempFile) return false;
    std::memcpy(gTempFile, path, n + 1);
    gTempFileSet = 1;
    return true;
}

void forgetTempFile() { gTempFileSet = 0; }

BlockedSignals::BlockedSignals(const sigset_t& signals) { sigprocmask(SIG_BLOCK, &signals, &saved_); }

BlockedSignals::~BlockedSignals() { sigprocmask(SIG_SETMASK, &saved_, nullptr); }

SignalsHeld::SignalsHeld() : BlockedSignals(setOf({SIGINT, SIGTERM, SIGHUP, SIGQUIT})) {}

AllSignalsHeld::AllSignalsHeld() : BlockedSignals(allSignals()) {}

StopsHeld::StopsHeld() : BlockedSignals(setOf({SIGTSTP, SIGCONT})) {}

namespace {

sigset_t outsideSignals()
{
    sigset_t set;
    sigfillset(&set);
    for (int sig : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGTRAP, SIGSYS}) sigdelset(&set, sig);
    return set;
}

}  // namespace

OutsideSignalsHeld::OutsideSignalsHeld() : BlockedSignals(outsideSignals()) {}

bool interruptPending() { return gInterrupted != 0; }
void clearInterrupt() { gInterrupted = 0; }
void setAtPrompt(bool atPrompt) { gAtPrompt = atPrompt ? 1 : 0; }

void holdTerminalModes()
{
    gModesHeld = 0;
    if (tcgetattr(0, &gHeld) != 0) return;
    gTouched = 1;
    gResumed = 0;
    gModesHeld = 1;
}

void releaseTerminalModes() { gModesHeld = 0; }

bool takeResumed()
{
    if (!gResumed) return false;
    gResumed = 0;
    return true;
}

void restoreTerminal()
{
    if (!gFoundSaved || !gTouched) return;
    struct termios now;
    if (tcgetattr(0, &now) == 0 && sameModes(now, gFound)) return;
    tcsetattr(0, TCSANOW, &gFound);
}
