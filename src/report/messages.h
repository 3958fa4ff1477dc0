// Printing conventions: the statement's status (its failure and stop, the
// owed newline, the exit status), the message table, the two reporters,
// calerror for errors and calwarn for everything else, and the trace flags.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <type_traits>

#include "platform/real.h"
#include "report/state.h"

struct Calc;

// What a message is; messages.def says what each kind does.
enum class MessageKind : uint8_t { kError, kSyntax, kWarning, kPlain, kText };

constexpr bool isError(MessageKind kind)
{
    return kind == MessageKind::kError || kind == MessageKind::kSyntax;
}

enum class MessageId : uint16_t {
#define MESSAGE(id, kind, counts, text) id,
#include "report/messages.def"
#undef MESSAGE
};

struct MessageRow {
    MessageId id;
    MessageKind kind;
    bool counts;       // reporting it makes the exit status 1
    const char* text;  // a printf format
};

inline constexpr MessageRow kMessageTable[] = {
#define MESSAGE(id, kind, counts, text) {MessageId::id, MessageKind::kind, counts, text},
#include "report/messages.def"
#undef MESSAGE
};

constexpr const MessageRow& messageRow(MessageId id) { return kMessageTable[static_cast<size_t>(id)]; }

namespace detail {

constexpr bool errorsCount()
{
    for (const MessageRow& m : kMessageTable)
        if (isError(m.kind) && !m.counts) return false;
    return true;
}

// The conversion a report's argument fills: s for a text, g for a double,
// l for a long, d for an int (which %c and %d take); 0 for anything else.
template <typename T>
constexpr char conversionFor()
{
    using U = std::decay_t<T>;
    if constexpr (std::is_same_v<U, const char*> || std::is_same_v<U, char*>) return 's';
    if constexpr (std::is_same_v<U, double>) return 'g';
    if constexpr (std::is_same_v<U, long>) return 'l';
    if constexpr (std::is_integral_v<U> && sizeof(U) <= sizeof(int)) return 'd';
    return 0;
}

// Whether the format's conversions (%s %g %ld %d %c and %%) take exactly
// the arguments whose conversions are listed in args.
constexpr bool takes(const char* format, const char* args)
{
    for (const char* p = format; *p; ++p) {
        if (*p != '%') continue;
        ++p;
        char wanted = 0;
        switch (*p) {
        case '%': continue;
        case 's': wanted = 's'; break;
        case 'g': wanted = 'g'; break;
        case 'c':
        case 'd': wanted = 'd'; break;
        case 'l':
            if (p[1] != 'd') return false;
            ++p;
            wanted = 'l';
            break;
        default: return false;
        }
        if (*args++ != wanted) return false;
    }
    return *args == '\0';
}

template <MessageId Id, typename... Args>
constexpr bool fits()
{
    constexpr char args[] = {conversionFor<Args>()..., '\0'};
    return takes(messageRow(Id).text, args);
}

}  // namespace detail

static_assert(detail::errorsCount(), "every error makes the exit status 1");

// A message as a value of its own type, so that a report's arguments are
// checked against its text when the program is built.
template <MessageId Id>
struct Message {
    static constexpr const MessageRow& row = kMessageTable[static_cast<size_t>(Id)];
    static_assert(row.id == Id);
};

namespace msg {
#define MESSAGE(id, kind, counts, text) inline constexpr Message<MessageId::id> id{};
#include "report/messages.def"
#undef MESSAGE
}  // namespace msg

void reportError(Calc& c, MessageId id, ...);
void reportWarning(Calc& c, MessageId id, ...);

// An error: framed by CalEPrefix and CalESuffix, only the first of a
// statement is shown, and the statement fails and stops (stopStatement).
template <MessageId Id, typename... Args>
void calerror(Calc& c, Message<Id>, Args... args)
{
    static_assert(isError(Message<Id>::row.kind), "calerror reports errors; others go to calwarn");
    static_assert(detail::fits<Id, Args...>(), "the arguments do not fit the message's conversions");
    reportError(c, Id, args...);
}

// A warning (framed; the statement goes on) or a plain message (printed as
// it is). Either makes the exit status 1 when its row says it counts.
template <MessageId Id, typename... Args>
void calwarn(Calc& c, Message<Id>, Args... args)
{
    static_assert(
        Message<Id>::row.kind == MessageKind::kWarning || Message<Id>::row.kind == MessageKind::kPlain,
        "calwarn reports warnings and plain messages; errors go to calerror");
    static_assert(detail::fits<Id, Args...>(), "the arguments do not fit the message's conversions");
    reportWarning(c, Id, args...);
}

// The text of a stand-in (kind kText).
template <MessageId Id>
constexpr const char* messageText(Message<Id>)
{
    static_assert(Message<Id>::row.kind == MessageKind::kText, "only stand-in texts are used as they are");
    return Message<Id>::row.text;
}

// The current statement's status, which no other layer writes itself.
// Each statement starts afresh; an error fails it, and only its first error
// is shown; a warning lets it go on.
void startStatement(Calc& c);
bool statementFailed(const Calc& c);
// Whether the statement's text could not be read (an error of kind
// kSyntax): such a statement changes nothing.
bool statementMalformed(const Calc& c);
// The failure as a value to put back: /S:S keeps it with the options and
// /S:R restores it.
Failure statementFailure(const Calc& c);
void setStatementFailure(Calc& c, Failure failure);
// The statement goes on as if nothing had failed: news that is shown
// whatever the statement did before.
void clearFailure(Calc& c);
// Fails the statement without a message, so that later errors are not
// shown either.
void failStatement(Calc& c);
// Fails the statement and stops it: the token scanner reads the rest of
// its expression as ended, so that the evaluator unwinds without more
// messages.
void stopStatement(Calc& c);
bool statementStopped(const Calc& c);

// A statement list run inside a statement (a macro met in its expression)
// stops only its own statements: when the block ends, the statement around
// it is stopped or not as it was. Its failure is not brought back.
class StopKept {
public:
    explicit StopKept(Calc& c);
    ~StopKept();
    StopKept(const StopKept&) = delete;
    StopKept& operator=(const StopKept&) = delete;

private:
    Calc& c_;
    bool saved_;
};

// Brings the statement's failure back as it was when the block ends: a
// check that runs on the side leaves the statement as it found it.
class FailureKept {
public:
    explicit FailureKept(Calc& c);
    ~FailureKept();
    FailureKept(const FailureKept&) = delete;
    FailureKept& operator=(const FailureKept&) = delete;

private:
    Calc& c_;
    Failure saved_;
};

// A check that runs something whose errors, a failing function's among
// them, are not shown, and learns whether one came; the statement's
// failure is as it was after it. A warning leaves the check running.
class SilentCheck {
public:
    explicit SilentCheck(Calc& c);
    SilentCheck(const SilentCheck&) = delete;
    SilentCheck& operator=(const SilentCheck&) = delete;

    // Whether an error came since the check began.
    bool caught() const;

private:
    Calc& c_;
    FailureKept kept_;
};

// A result printed without its newline: the next output of another kind
// writes it first (flushnl), the end of the run too.
void oweNewline(Calc& c);
void dropNewline(Calc& c);
bool newlineOwed(const Calc& c);
void flushnl(Calc& c);
// Whether some error counted for the exit status.
bool anyErrorCounted(const Calc& c);

// Bounded formatting: writes at most cap bytes (terminator included) and
// returns the length of the text written.
int sprintlen(char* buf, size_t cap, const char* fmt, ...) __attribute__((format(printf, 3, 4)));

// Trace output: prints when trace flag `level` is set. A macro, so that the
// flag test is all that tracing costs while it is off.
void traceOut(Calc& c, const char* fmt, ...) __attribute__((format(printf, 2, 3)));
#define tracef(c, level, ...) ((c).tracing(level) ? traceOut((c), __VA_ARGS__) : (void)0)

// The trace flags (Calc::tracing reads one). Debug level n sets the flags 1
// to n, level 0 flag 0 alone.
void setTraceLevel(Calc& c, Real n);
void setTraceFlag(Calc& c, int level, bool on);
void clearTrace(Calc& c);
// All the flags as a value to put back: /S:S keeps them with the options
// and /S:R restores them.
TraceFlags traceFlags(const Calc& c);
void setTraceFlags(Calc& c, const TraceFlags& flags);

// Turns trace levels off for the rest of a block, for work that the user
// did not ask to see traced; when the block ends those levels, and only
// those, are as they were.
class TraceMuted {
public:
    // Every level.
    explicit TraceMuted(Calc& c);
    TraceMuted(Calc& c, std::initializer_list<int> levels);
    ~TraceMuted();
    TraceMuted(const TraceMuted&) = delete;
    TraceMuted& operator=(const TraceMuted&) = delete;

private:
    Calc& c_;
    TraceFlags saved_;
    std::array<bool, kTraceLevels> muted_ = {};
};
