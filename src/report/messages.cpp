#include "report/messages.h"

#include <cstdarg>
#include <cstdio>

#include "calc.h"

int flushnl(Calc& c)
{
    if (c.msg.pendingNewline == 1) {
        c.out.putc('\n');
        c.msg.pendingNewline = 0;
    }
    return 0;
}

int clearrest(Calc& c)
{
    c.opt.commandFailed = 1;
    char* p = c.scan.scanCursor;
    if (!p) return 0;
    if (p > c.scan.scanStart) --p;
    c.scan.scanCursor = p;
    while (*p) *p++ = '\0';
    return 0;
}

namespace {

// A framed message: CalEPrefix in front (or the owed newline), CalESuffix
// behind; at debug level 2 the message stands alone.
void printFramed(Calc& c, bool counts, const char* fmt, va_list ap)
{
    if (counts) c.msg.anyError = true;
    bool framed = !c.tracing(2);
    if (!(framed && c.reentry.affix(c, "CalEPrefix"))) flushnl(c);
    c.out.vprintf(fmt, ap);
    if (framed) c.reentry.affix(c, "CalESuffix");
}

}  // namespace

int reportError(Calc& c, MessageId id, ...)
{
    if (c.opt.commandFailed == 1) return 0;
    va_list ap;
    va_start(ap, id);
    printFramed(c, true, messageRow(id).text, ap);
    va_end(ap);
    clearrest(c);
    return 0;
}

int reportWarning(Calc& c, MessageId id, ...)
{
    const MessageRow& m = messageRow(id);
    va_list ap;
    va_start(ap, id);
    if (m.kind == MessageKind::kPlain) {
        if (m.counts) c.msg.anyError = true;
        c.out.vprintf(m.text, ap);
    } else if (c.opt.commandFailed != 1) {
        // A warning after an error of the same statement is not shown; the
        // statement goes on either way.
        printFramed(c, m.counts, m.text, ap);
    }
    va_end(ap);
    if (m.kind == MessageKind::kWarning) c.opt.commandFailed = 0;
    return 0;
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
