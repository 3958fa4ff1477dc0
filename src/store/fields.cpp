#include "store/fields.h"

#include <cstring>

#include "calc.h"
#include "platform/ascii.h"
#include "report/messages.h"
#include "store/state.h"

namespace {

// A set of characters, looked up in one step.
struct CharSet {
    bool is[256] = {};
    constexpr CharSet(const char* chars, bool withEnd)
    {
        for (const char* d = chars; *d; ++d) is[static_cast<unsigned char>(*d)] = true;
        is[0] = withEnd;
    }
};
constexpr CharSet kDelimiters("-+`#<>%^&*{}[]:,./|~", false);
// What ends or changes a list's scan: the end of the text, white space,
// brackets, quotes and the comma.
constexpr CharSet kListStops(" \t\n\r\f\v()'\",", true);
// What may change the scan at the top level once the value has started:
// the end of the text, white space, quotes, brackets, "=", ";" and the "$"
// whose next character counts in its place. Nothing else marks anything.
constexpr CharSet kTopStops(" \t\n\r\f\v()'\"=;$", true);

// What a character does at the top level of a field. Order-dependent: the
// marks before kLetter are plain characters after a "$".
enum class CharClass : uint8_t {
    kBang,
    kSemicolon,
    kDollar,
    kDoubleQuote,
    kSingleQuote,
    kOpen,
    kClose,
    kEquals,
    kLetter,
    kMark,  // a digit or a delimiter: the value starts here
    kOther,
};

struct ClassTable {
    CharClass of[256] = {};
    constexpr ClassTable()
    {
        for (int i = 0; i < 256; ++i) {
            const bool letter = (i >= 'a' && i <= 'z') || (i >= 'A' && i <= 'Z');
            const bool digit = i >= '0' && i <= '9';
            of[i] = letter                       ? CharClass::kLetter
                    : digit || kDelimiters.is[i] ? CharClass::kMark
                                                 : CharClass::kOther;
        }
        of[static_cast<unsigned char>('!')] = CharClass::kBang;
        of[static_cast<unsigned char>(';')] = CharClass::kSemicolon;
        of[static_cast<unsigned char>('$')] = CharClass::kDollar;
        of[static_cast<unsigned char>('"')] = CharClass::kDoubleQuote;
        of[static_cast<unsigned char>('\'')] = CharClass::kSingleQuote;
        of[static_cast<unsigned char>('(')] = CharClass::kOpen;
        of[static_cast<unsigned char>(')')] = CharClass::kClose;
        of[static_cast<unsigned char>('=')] = CharClass::kEquals;
    }
};
constexpr ClassTable kClasses;

void setIfNone(char*& member, char* p)
{
    if (!member) member = p;
}

// A step of the scan, shown at trace level 6.
#define STEP_TRACE(...)                                   \
    do {                                                  \
        if constexpr (kTraced) tracef(c, 6, __VA_ARGS__); \
    } while (0)

// The scan itself. Untraced, it makes no trace test a character: the flags
// are looked at once, by findccp, which picks this or the traced scan.
template <bool kTraced>
char* scanFields(Calc& c, char* text, FieldSet& f)
{
    char* p = text;
    while (isWhite(*p)) ++p;
    f = FieldSet{};
    bool dq = false, sq = false;
    int listDepth = 0, argDepth = 0;
    bool start = true;
    bool afterDollar = false;

    while (*p) {
        char ch = *p;
        if (isWhite(ch) && !dq && !sq) {
            // A tab or newline that ends a field becomes a blank.
            if (ch == '\t' || ch == '\n') *p = ' ';
            break;
        }
        if (dq || sq) {
            STEP_TRACE(" skip(%c)", ch);
            if (dq) {
                if (ch == '\\') {
                    ++p;
                    if (!*p) break;
                } else if (ch == '"') {
                    dq = false;
                }
            } else if (ch == '\'') {
                sq = false;
            }
            ++p;
            continue;
        }
        if (listDepth != 0 && !(ch == ')' && argDepth == 0)) {
            if (ch == '(') {
                ++argDepth;
            } else if (ch == ')') {
                if (--argDepth == 0) {
                    argDepth = -1;
                    dq = sq = false;
                    setIfNone(f.argClose, p);
                    if (!f.assignSign) --listDepth;
                }
            } else if (ch == '\'') {
                sq = true;
            } else if (ch == '"') {
                dq = true;
            } else if (ch == ',' && argDepth == 1) {
                setIfNone(f.firstComma, p);
            }
            STEP_TRACE(" argparse(%c)", ch);
            ++p;
            if constexpr (!kTraced) {
                // Still in the list and outside quotes, the characters that
                // change nothing are passed over in one go.
                if (listDepth != 0 && !dq && !sq)
                    while (!kListStops.is[static_cast<unsigned char>(*p)]) ++p;
            }
            continue;
        }

        // The character after a "$" is handled in the "$"'s place: it
        // counts as a name, a digit or a delimiter, nothing else.
        const bool plain = !afterDollar;
        afterDollar = false;
        if (plain) STEP_TRACE(" switch(%c)", ch);
        CharClass kind = kClasses.of[static_cast<unsigned char>(ch)];
        // After a "$" the marks of the top level are characters like any other.
        if (!plain && kind < CharClass::kLetter) kind = CharClass::kOther;
        bool ended = false;
        switch (kind) {
        case CharClass::kBang:
            // At the start a comment; elsewhere the factorial, which marks nothing.
            if (start) {
                p += std::strlen(p);
                ended = true;
            }
            break;
        case CharClass::kSemicolon:
            p += std::strlen(p);
            ended = true;
            break;
        case CharClass::kDollar:
            afterDollar = true;
            ++p;
            continue;
        case CharClass::kDoubleQuote:
            setIfNone(f.valueStart, p);
            dq = true;
            break;
        case CharClass::kSingleQuote:
            setIfNone(f.valueStart, p);
            sq = true;
            break;
        case CharClass::kOpen:
            if (f.assignSign) {
                setIfNone(f.valueStart, p);
            } else {
                if (f.nameStart)
                    setIfNone(f.paramOpen, p);
                else
                    setIfNone(f.valueStart, p);
                ++listDepth;
                argDepth = 1;
            }
            break;
        case CharClass::kClose:
            if (!f.assignSign) --listDepth;
            break;
        case CharClass::kEquals:
            if (f.nameStart && !f.assignSign && listDepth == 0) f.assignSign = p;
            break;
        case CharClass::kLetter:
            if (start)
                f.nameStart = p;
            else
                setIfNone(f.valueStart, p);
            STEP_TRACE(" span(");
            while (isLetter(*p) || isDigit(*p)) {
                STEP_TRACE("%c", *p);
                ++p;
            }
            STEP_TRACE(")");
            if (!f.valueStart && *p != '=' && *p != '(') {
                f.valueStart = f.nameStart;
                f.nameStart = nullptr;
            }
            start = false;
            continue;
        case CharClass::kMark:
            setIfNone(f.valueStart, p);
            STEP_TRACE(" (%c)", ch);
            break;
        case CharClass::kOther: STEP_TRACE(" unknown(%c)", ch); break;
        }
        if (ended) break;
        start = false;
        ++p;
        if constexpr (!kTraced) {
            if (f.valueStart && listDepth == 0 && !dq && !sq)
                while (!kTopStops.is[static_cast<unsigned char>(*p)]) ++p;
        }
    }

    if (f.nameStart && !f.assignSign) {
        f.valueStart = f.nameStart;
        f.nameStart = nullptr;
    }
    if (!f.nameStart && !f.paramOpen && !f.assignSign && !f.valueStart) f.valueStart = text;
    return p;
}

#undef STEP_TRACE

}  // namespace

char* findccp(Calc& c, char* text, FieldSet& f)
{
    tracef(c, 5, " findccp(%s)", text);
    return c.tracing(6) ? scanFields<true>(c, text, f) : scanFields<false>(c, text, f);
}

bool quickFields(char* text, bool equalsAhead, FieldSet& f)
{
    f = FieldSet{};
    const auto classOf = [](char ch) { return kClasses.of[static_cast<unsigned char>(ch)]; };
    const CharClass first = classOf(text[0]);
    // A value from the first character: a name can only come first.
    if (first == CharClass::kMark || first == CharClass::kOpen) {
        f.valueStart = text;
        return true;
    }
    if (first != CharClass::kLetter) return false;
    // A leading name is an assignment's only with an "=" behind it.
    if (!equalsAhead) {
        f.valueStart = text;
        return true;
    }
    char* q = text;
    while (isLetter(*q) || isDigit(*q)) ++q;
    // A parameter list, or a call whose value an "=" behind it may take.
    if (*q == '(') return false;
    if (*q != '=') {
        f.valueStart = text;
        return true;
    }
    // "name=" and a value that starts right behind it; strings, macro texts
    // and deletions are for the scan, and so is a name too long, whose
    // report shows the whole command.
    const CharClass next = classOf(q[1]);
    if (next != CharClass::kLetter && next != CharClass::kMark && next != CharClass::kOpen) return false;
    if (q - text > kMaxNameLength) return false;
    f.nameStart = text;
    f.assignSign = q;
    f.valueStart = q + 1;
    return true;
}

void endOpenCommand(Calc& c, CommandList& list, FieldSet& f)
{
    // The scan sees the text as the cut would have: with the "=" that the
    // name was ended with, and without a trace, as the cut was made before
    // anything could switch traces on.
    char* sign = list.nameSign;
    const bool nameEnded = sign && *sign == '\0';
    if (nameEnded) *sign = '=';
    char* end = scanFields<false>(c, list.open, f);
    if (nameEnded) *sign = '\0';
    endOpenCommandAt(list, end);
}
