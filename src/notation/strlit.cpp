#include "notation/strlit.h"

#include <cstdint>
#include <cstring>

#include "calc.h"
#include "notation/numread.h"
#include "notation/numwrite.h"
#include "notation/state.h"
#include "platform/real.h"
#include "platform/scoped.h"
#include "report/messages.h"
#include "store/state.h"
#include "store/store.h"

const EscapePair kEscapes[9] = {{'\\', '\\'}, {'b', '\b'}, {'e', 27},  {'f', '\f'}, {'n', '\n'},
                                {'r', '\r'},  {'t', '\t'}, {'{', '{'}, {'"', '"'}};

namespace {

// The decoded text grows here. Whatever does not fit in the caller's buffer
// is dropped and marks the result as too long; the decoding still runs to
// the literal's end.
struct Sink {
    char* out;
    size_t n = 0;
    bool overflow = false;

    void put(char ch)
    {
        if (n < kStringSize - 1) {
            out[n++] = ch;
            out[n] = '\0';
        } else {
            overflow = true;
        }
    }
    void append(const char* s)
    {
        while (*s) put(*s++);
    }
};

const EscapePair* findEscape(char letter)
{
    for (const EscapePair& e : kEscapes)
        if (e.letter == letter) return &e;
    return nullptr;
}

// The character a numeric escape stands for: the low eight bits of the
// value truncated toward zero. Values beyond 2^63 are multiples of 256 as
// doubles, so they give 0, as NaN does.
char escapeCode(Real value)
{
    double t = toD(rtrunc(value));
    if (!(t > -9.2e18 && t < 9.2e18)) return '\0';
    return static_cast<char>(static_cast<uint64_t>(static_cast<int64_t>(t)) & 0xFFu);
}

// The numeric escape whose first digit is at p; returns the position after
// the number.
char* numericEscape(Calc& c, char* p, Sink& sink)
{
    Real value = 0;
    int used = 0;
    {
        const Scoped decimal(c.opt.workInputBase, 10);
        used = a2d(c, value, p);
    }
    sink.put(escapeCode(value));
    while (used-- > 0 && *p) ++p;
    return p;
}

// The substitution whose "{" is at open; returns where decoding goes on.
char* substitute(Calc& c, char* open, Sink& sink)
{
    char* close = std::strchr(open + 1, '}');
    if (!close) {
        sink.append(messageText(msg::kIllegalString));
        return open + 1;
    }
    char* name = open + 1;
    bool textWanted = *name == '$';
    if (textWanted) ++name;
    *close = '\0';
    Variable* v = getdata(c, name);
    *close = '}';
    if (!v) {
        sink.append(textWanted ? messageText(msg::kUndefMacro) : messageText(msg::kUndefVar));
    } else if (textWanted) {
        if (v->text == kNumericText) {
            // No more of it than the string could hold.
            char standIn[kStringSize];
            sprintlen(standIn, sizeof standIn, messageText(msg::kNumericForText), v->name);
            sink.append(standIn);
        } else {
            sink.append(v->text);
        }
    } else {
        sink.append(d2a(c, v->value));
    }
    return close + 1;
}

}  // namespace

char* qsset(Calc& c, char* text, char* out)
{
    tracef(c, 4, "\nqsset(%s)\n", text);
    Sink sink{out};
    out[0] = '\0';
    char* p = text + 1;
    while (*p && *p != '"') {
        if (*p == '\\') {
            char next = p[1];
            if (next >= '0' && next <= '9') {
                p = numericEscape(c, p + 1, sink);
            } else if (const EscapePair* e = findEscape(next)) {
                sink.put(e->code);
                p += 2;
            } else if (next) {
                // Not an escape: the backslash goes and the character stays.
                sink.put(next);
                p += 2;
            } else {
                ++p;  // a backslash at the very end stands for nothing
            }
        } else if (*p == '{') {
            p = substitute(c, p, sink);
        } else {
            sink.put(*p++);
        }
    }
    // A cut string would be stored or shown as if it were whole.
    if (sink.overflow) calerror(c, msg::kStringTooLong, static_cast<int>(kStringSize - 1));
    return *p ? p + 1 : p;
}
