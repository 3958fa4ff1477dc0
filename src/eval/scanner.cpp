#include "eval/scanner.h"

#include <cstring>

#include "calc.h"
#include "eval/function_table.h"
#include "eval/state.h"
#include "notation/numread.h"
#include "notation/state.h"
#include "platform/ascii.h"
#include "platform/interrupt.h"
#include "platform/real.h"
#include "report/messages.h"
#include "store/fields.h"
#include "store/macro.h"
#include "store/state.h"
#include "store/store.h"

// Order-dependent: position + kAnd is the operator code.
const char* const kLogicalOpText[kXor - kAnd + 1] = {"&", "|", "~", "~&", "~|", ">>", "<<", "||"};

namespace {

// The end of the text, where the cursor goes once the statement has
// stopped: every token from there on is the end.
char stoppedText[1] = "";

// Moves the cursor to the end once an error has stopped the statement.
void endIfStopped(Calc& c, char*& p)
{
    if (statementStopped(c)) p = stoppedText;
}

// Steps over the current character, but never over the end of the text.
void step(char*& p)
{
    if (*p) ++p;
}

// Whether the cursor is at the end of the text: its terminator, or the
// white space that ends a command whose end is not found yet.
bool atEnd(const ScanState& s, const char* p) { return !*p || (s.openList && isWhite(*p)); }

// Levels run from 1 to 6, below the 7 that one parenthesis adds, so an operator inside parentheses
// outranks those around them. -1 marks a kind without a level, kNot included.
int16_t baseLevel(int kind)
{
    switch (kind) {
    case kAnd:
    case kOr:
    case kNand:
    case kNor:
    case kXor: return 1;
    case kShiftRight:
    case kShiftLeft: return 2;
    case '+':
    case '-': return 3;
    case '*':
    case '/':
    case '%': return 4;
    case '^': return 5;
    case '!': return 6;
    default: return -1;
    }
}

// The length of the UTF-8 character that starts at p, 0 when the bytes
// there form none (a stray byte, an overlong form, a surrogate, a C1
// control, which shows nothing).
int utf8Length(const unsigned char* p)
{
    const unsigned char b = p[0];
    int n = 0;
    unsigned long code = 0;
    if (b >= 0xC2 && b <= 0xDF) {
        n = 2;
        code = b & 0x1Fu;
    } else if (b >= 0xE0 && b <= 0xEF) {
        n = 3;
        code = b & 0x0Fu;
    } else if (b >= 0xF0 && b <= 0xF4) {
        n = 4;
        code = b & 0x07u;
    } else {
        return 0;
    }
    for (int i = 1; i < n; ++i) {
        if ((p[i] & 0xC0u) != 0x80u) return 0;
        code = (code << 6) | (p[i] & 0x3Fu);
    }
    static constexpr unsigned long kLeast[5] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < kLeast[n] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF) || code < 0xA0) return 0;
    return n;
}

// A character that starts no token, reported as the user typed it: a
// printable one and a whole UTF-8 character as themselves, any other byte
// (a control character, a byte of no UTF-8 character) as the decimal
// escape that a string literal writes it with.
void reportUnknown(Calc& c, const char* at)
{
    const auto* p = reinterpret_cast<const unsigned char*>(at);
    char shown[8];
    if (p[0] >= 32 && p[0] < 127) {
        shown[0] = at[0];
        shown[1] = '\0';
    } else if (const int n = utf8Length(p)) {
        std::memcpy(shown, at, static_cast<size_t>(n));
        shown[n] = '\0';
    } else {
        sprintlen(shown, sizeof shown, "\\%d", static_cast<int>(p[0]));
    }
    calerror(c, msg::kUnknownOperator, static_cast<const char*>(shown));
}

// Whether a number starts here: a digit of the input base or a number's
// prefix. The digit test is the number reader's, which also traces it.
bool startsNumber(Calc& c, unsigned char ch)
{
    const bool prefix = ch == '.' || ch == '#' || ch == ':' || ch == '`';
    if (c.tracing(8)) {
        int16_t digit;
        return adigit(c, ch, c.opt.workInputBase, digit) || prefix;
    }
    const uint8_t v = kDigitValues[ch];
    return (v < kNoDigit && Real(v) < c.opt.workInputBase) || prefix;
}

}  // namespace

// Returns either a fixed text or buf itself, so buf needs room for two characters and must live as
// long as the result is used.
const char* tokenText(int kind, char* buf)
{
    if (kind == kEndToken) return "end of text";
    if (kind == kComma) return ",";
    if (isLogicalCode(kind)) return kLogicalOpText[kind - kAnd];
    if (isFunctionCode(kind)) return functionName(kind);
    buf[0] = static_cast<char>(kind);
    buf[1] = '\0';
    return buf;
}

namespace {

// The function names in an open-addressing table: a name is found, or
// found missing, after a few probes whatever the table holds.
constexpr size_t kNameSlots = 256;

constexpr uint32_t hashStep(uint32_t h, char ch) { return h * 131u + static_cast<unsigned char>(ch); }
constexpr size_t slotOf(uint32_t h) { return static_cast<size_t>((h * 2654435761u) >> 24); }

constexpr size_t nameHash(const char* name)
{
    uint32_t h = 0;
    for (; *name; ++name) h = hashStep(h, *name);
    return slotOf(h);
}
static_assert(kNameSlots == 256, "the hash gives 8 bits");

struct NameSlots {
    uint8_t slot[kNameSlots] = {};  // a position plus 1; 0 for a free slot
    int longestProbe = 0;           // of a name in the table
    int longestRun = 0;             // of taken slots: what a miss may probe
};

constexpr NameSlots nameSlots()
{
    NameSlots t;
    for (int i = 0; i + 1 < kFunctionTableSize; ++i) {
        size_t at = nameHash(kFunctions[static_cast<size_t>(i)].name);
        int probes = 1;
        while (t.slot[at]) {
            at = (at + 1) % kNameSlots;
            ++probes;
        }
        t.slot[at] = static_cast<uint8_t>(i + 1);
        if (probes > t.longestProbe) t.longestProbe = probes;
    }
    int run = 0;
    for (size_t k = 0; k < 2 * kNameSlots; ++k) {
        run = t.slot[k % kNameSlots] ? run + 1 : 0;
        if (run > t.longestRun) t.longestRun = run;
    }
    return t;
}

constexpr NameSlots kNameSlotTable = nameSlots();
static_assert(kFunctionTableSize < static_cast<int>(kNameSlots),
              "the table keeps free slots, and positions plus 1 fit its bytes");
// A miss ends at a free slot: hits and misses alike take a few probes.
static_assert(kNameSlotTable.longestProbe <= 2 && kNameSlotTable.longestRun <= 6,
              "the hash spreads the names");

// The position of the upper-case name whose hash gives slot, or -1.
int lookUpFunction(const char* name, size_t slot)
{
    for (size_t at = slot;; at = (at + 1) % kNameSlots) {
        const int i = kNameSlotTable.slot[at] - 1;
        if (i < 0) return -1;
        if (std::strcmp(kFunctions[static_cast<size_t>(i)].name, name) == 0) return i;
    }
}

}  // namespace

int isfunct(Calc& c, char* name)
{
    uint32_t h = 0;
    for (char* q = name; *q; ++q) {
        if (*q >= 'a' && *q <= 'z') *q = static_cast<char>(*q - 32);
        h = hashStep(h, *q);
    }
    // Only a name right before "(" can be a function: a variable is not
    // looked up in the table at all.
    const int i = *c.scan.scanCursor == '(' ? lookUpFunction(name, slotOf(h)) : -1;
    if (i >= 0) {
        int code = kFirstFunction + i;
        tracef(c, 7, ",isfunct(%s=%d)", name, code);
        return code;
    }
    tracef(c, 8, ",isfunct(%s=No)\n", name);
    return 0;
}

// Sets kind only when an operator is found. The cursor ends on the operator's last character, not
// behind it, so the caller must step once more: ">>" takes one step here and one in gettoken.
int islogicalop(Calc& c, int16_t& kind)
{
    char*& p = c.scan.scanCursor;
    int code = 0;
    bool two = false;
    switch (p[0]) {
    case '&': code = kAnd; break;
    case '|':
        if (p[1] == '|') {
            code = kXor;
            two = true;
        } else {
            code = kOr;
        }
        break;
    case '~':
        if (p[1] == '&') {
            code = kNand;
            two = true;
        } else if (p[1] == '|') {
            code = kNor;
            two = true;
        } else {
            code = kNot;
        }
        break;
    case '>':
        if (p[1] == '>') {
            code = kShiftRight;
            two = true;
        }
        break;
    case '<':
        if (p[1] == '<') {
            code = kShiftLeft;
            two = true;
        }
        break;
    default: break;
    }
    if (!code) {
        tracef(c, 8, ",islogicalop(%c=No)\n", *p);
        return 0;
    }
    kind = static_cast<int16_t>(code);
    if (two) ++p;
    tracef(c, 7, ",islogicalop(%s)", kLogicalOpText[code - kAnd]);
    return 1;
}

int gettoken(Calc& c)
{
    ScanState& s = c.scan;
    char*& p = s.scanCursor;
    tracef(c, 7, "gettoken(");
    // Ctrl-C ends the expression as an error would, without a message.
    if (interruptPending() && !atEnd(s, p) && !statementStopped(c)) stopStatement(c);
    // An error since the last token (in an operation, a macro, a number)
    // ends the text here; one of this call's own ends it where it is met.
    endIfStopped(c, p);

    while (*p == '(' || *p == ')') {
        if (*p == '(') {
            if (s.tokenKind == kValue) {
                calerror(c, msg::kOpenAfterValue);
                endIfStopped(c, p);
            }
            s.parenDepth = static_cast<int16_t>(s.parenDepth + 7);
            step(p);
            tracef(c, 7, "\"(\" ");
        } else {
            if (s.tokenKind != kValue) {
                calerror(c, msg::kCloseWithoutValue);
                endIfStopped(c, p);
            }
            s.parenDepth = static_cast<int16_t>(s.parenDepth - 7);
            tracef(c, 7, "\")\" ");
            if (s.parenDepth < 0) {
                calerror(c, msg::kUnmatchedClose);
                endIfStopped(c, p);
            }
            step(p);
        }
    }

    unsigned char ch = static_cast<unsigned char>(*p);
    if (startsNumber(c, ch)) {
        s.tokenKind = kValue;
        Real v = 0;
        int n = a2d(c, v, p);
        s.tokenValue = v;
        // Nothing read (a letter taken for a digit of base 60, which the
        // sexagesimal fields do not accept): the statement has failed, and
        // its text must end here even if that failure was silent.
        if (n == 0) stopStatement(c);
        // After an error the next call finds the statement stopped, whatever
        // the number's text was.
        p += n;
        tracef(c, 7, "\"%g\" ", toD(s.tokenValue));
    } else if (isLetter(*p) || *p == '$') {
        bool forced = false;
        if (*p == '$') {
            forced = true;
            ++p;
        }
        // One character more than a name may have shows that it is too long.
        constexpr int kCollected = kMaxNameLength + 1;
        char name[kCollected + 1];
        int len = 0;
        while (len < kCollected && (isLetter(*p) || isDigit(*p))) name[len++] = *p++;
        name[len] = '\0';
        tracef(c, 7, "\"%s\" ", name);
        if (len == kCollected) {
            calerror(c, msg::kNameTooLong, name);
            endIfStopped(c, p);
        }
        int code = isfunct(c, name);
        if (code) {
            s.tokenKind = static_cast<int16_t>(code);
            s.tokenLevel = 6;
        } else {
            Variable* v = getdata(c, name);
            if (!v) {
                if (forced)
                    calerror(c, msg::kMacroNotFound, name);
                else
                    calerror(c, msg::kVariableNotFound, name);
            } else if (forced || v->text != kNumericText) {
                if (v->text[0] == '\'') {
                    // The call's arguments are read with the field scan,
                    // which must find the command ended where the cut of
                    // the whole line would have.
                    if (s.openList) {
                        FieldSet f;
                        endOpenCommand(c, *s.openList, f);
                        s.openList = nullptr;
                    }
                    Real r = macro(c, v, p);
                    s.tokenValue = r;
                } else {
                    calerror(c, msg::kMacroSyntax, name);
                }
            } else {
                s.tokenValue = v->value;
            }
            s.tokenKind = kValue;
        }
    } else if (*p == ',') {
        s.tokenKind = kComma;
        s.tokenLevel = 0;
        ++p;
    } else {
        // Only these begin a logical operator; the look-up's trace shows
        // every other character too.
        const bool logical = ch == '&' || ch == '|' || ch == '~' || ch == '>' || ch == '<';
        if ((logical || c.tracing(8)) && islogicalop(c, s.tokenKind)) {
            step(p);
        } else {
            // The end of the text is a token like any other character, but
            // the cursor stays on it so that every later call ends there too.
            if (atEnd(s, p))
                ch = '\0';
            else
                ++p;
            s.tokenKind = static_cast<int16_t>(ch);
            tracef(c, 7, "\"%c\" ", ch);
        }
        if (s.tokenKind == kEndToken) {
            s.tokenLevel = 0;
            if (s.parenDepth > 0) calerror(c, msg::kUnmatchedOpen);
        } else if (s.tokenKind != kNot) {
            int16_t lvl = baseLevel(s.tokenKind);
            if (lvl > 0)
                s.tokenLevel = static_cast<int16_t>(s.parenDepth + lvl);
            else
                reportUnknown(c, p - 1);
        }
    }
    tracef(c, 7, ")");
    return 0;
}
