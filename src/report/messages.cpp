/*
 * Keeps the outcome of the running statement in c.status and prints error and warning messages
 * according to it. A statement begins with startStatement; the first reported error marks it
 * failed and stopped, and later errors stay silent until that mark is cleared. Under a SilentCheck
 * an error is only noted, not printed. The guard types put back the status or trace flags they
 * saved when their scope ends.
 */
#include "report/messages.h"

#include <cstdarg>
#include <cstdio>

#include "calc.h"

// The owed newline and anyError are left alone, so both carry over from one statement to the next.
void startStatement(Calc& c)
{
    c.status.failed = Failure::kNone;
    c.status.stopped = false;
}
// Also true during a silent check before anything went wrong, since kChecking is not kNone.
bool statementFailed(const Calc& c) { return c.status.failed != Failure::kNone; }
bool statementMalformed(const Calc& c) { return c.status.failed == Failure::kMalformed; }
Failure statementFailure(const Calc& c) { return c.status.failed; }
void setStatementFailure(Calc& c, Failure failure) { c.status.failed = failure; }
void clearFailure(Calc& c) { c.status.failed = Failure::kNone; }
void failStatement(Calc& c)
{
    switch (c.status.failed) {
    case Failure::kChecking: c.status.failed = Failure::kCaught; break;
    case Failure::kNone: c.status.failed = Failure::kReported; break;
    default: break;  // kMalformed and kCaught say more already
    }
}

void stopStatement(Calc& c)
{
    failStatement(c);
    c.status.stopped = true;
}

bool statementStopped(const Calc& c) { return c.status.stopped; }

StopKept::StopKept(Calc& c) : c_(c), saved_(c.status.stopped) {}
StopKept::~StopKept() { c_.status.stopped = saved_; }

FailureKept::FailureKept(Calc& c) : c_(c), saved_(c.status.failed) {}
FailureKept::~FailureKept() { c_.status.failed = saved_; }

// kept_ is initialized before the body sets kChecking, so it still sees the earlier failure state.
SilentCheck::SilentCheck(Calc& c) : c_(c), kept_(c) { c.status.failed = Failure::kChecking; }
bool SilentCheck::caught() const { return c_.status.failed == Failure::kCaught; }

void oweNewline(Calc& c) { c.status.newlineOwed = true; }
void dropNewline(Calc& c) { c.status.newlineOwed = false; }
bool newlineOwed(const Calc& c) { return c.status.newlineOwed; }

void flushnl(Calc& c)
{
    if (c.status.newlineOwed) {
        c.out.putc('\n');
        c.status.newlineOwed = false;
    }
}

bool anyErrorCounted(const Calc& c) { return c.status.anyError; }

namespace {

// A framed message: CalEPrefix in front (or the owed newline), CalESuffix
// behind; at debug level 2 the message stands alone.
void printFramed(Calc& c, bool counts, const char* fmt, va_list ap)
{
    if (counts) c.status.anyError = true;
    bool framed = !c.tracing(2);
    // A prefix that printed something takes the place of the owed newline; at debug level 2 affix
    // is not called and the newline is flushed.
    if (!(framed && c.reentry.affix(c, "CalEPrefix"))) flushnl(c);
    c.out.vprintf(fmt, ap);
    if (framed) c.reentry.affix(c, "CalESuffix");
}

}  // namespace

void reportError(Calc& c, MessageId id, ...)
{
    // Under a silent check this turns kChecking into kCaught, and the next test then returns
    // before anything is printed or counted.
    if (c.status.failed == Failure::kChecking) c.status.failed = Failure::kCaught;
    if (statementFailed(c)) return;
    va_list ap;
    va_start(ap, id);
    printFramed(c, true, messageRow(id).text, ap);
    va_end(ap);
    // The prefix and suffix ran statements of their own, whose status is
    // not this one's.
    c.status.failed = messageRow(id).kind == MessageKind::kSyntax ? Failure::kMalformed : Failure::kReported;
    c.status.stopped = true;
}

void reportWarning(Calc& c, MessageId id, ...)
{
    const MessageRow& m = messageRow(id);
    va_list ap;
    va_start(ap, id);
    if (m.kind == MessageKind::kPlain) {
        if (m.counts) c.status.anyError = true;
        c.out.vprintf(m.text, ap);
    } else if (!statementFailed(c)) {
        // A warning after an error of the same statement is not shown; the
        // statement goes on either way.
        printFramed(c, m.counts, m.text, ap);
    }
    va_end(ap);
    // Read after printing. kChecking and kCaught must outlive a warning, or caught() would lose
    // its answer.
    const bool checking = c.status.failed == Failure::kChecking || c.status.failed == Failure::kCaught;
    if (m.kind == MessageKind::kWarning && !checking) clearFailure(c);
}

int sprintlen(char* buf, size_t cap, const char* fmt, ...)
{
    if (cap == 0) return 0;
    va_list ap;
    va_start(ap, fmt);
    int n = vsnprintf(buf, cap, fmt, ap);
    va_end(ap);
    if (n < 0) {
        buf[0] = '\0';
        return 0;
    }
    // vsnprintf returns the length the whole text needs, so a cut text is reported by what was
    // stored: 12 characters into a cap of 8 give 7.
    if (static_cast<size_t>(n) >= cap) n = static_cast<int>(cap - 1);
    return n;
}

void traceOut(Calc& c, const char* fmt, ...)
{
    va_list ap;
    va_start(ap, fmt);
    c.out.vprintf(fmt, ap);
    va_end(ap);
}

// Levels add up: n = 2 turns on flags 1 and 2 and turns off the rest, while n = 0 leaves just flag
// 0 on.
void setTraceLevel(Calc& c, Real n)
{
    for (int k = 1; k < kTraceLevels; ++k) c.trace[static_cast<size_t>(k)] = n >= k ? 1 : 0;
    c.trace[0] = n == 0 ? 1 : 0;
}

void setTraceFlag(Calc& c, int level, bool on) { c.trace[static_cast<size_t>(level)] = on ? 1 : 0; }
void clearTrace(Calc& c) { c.trace = TraceFlags{}; }
TraceFlags traceFlags(const Calc& c) { return c.trace; }
void setTraceFlags(Calc& c, const TraceFlags& flags) { c.trace = flags; }

TraceMuted::TraceMuted(Calc& c) : c_(c), saved_(c.trace)
{
    muted_.fill(true);
    c.trace = TraceFlags{};
}

TraceMuted::TraceMuted(Calc& c, std::initializer_list<int> levels) : c_(c), saved_(c.trace)
{
    for (int level : levels) {
        muted_[static_cast<size_t>(level)] = true;
        c.trace[static_cast<size_t>(level)] = 0;
    }
}

TraceMuted::~TraceMuted()
{
    // Restores the muted levels alone, so a change made meanwhile to another level survives.
    for (size_t k = 0; k < muted_.size(); ++k)
        if (muted_[k]) c_.trace[k] = saved_[k];
}
