#include "store/macro.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "calc.h"
#include "platform/ascii.h"
#include "platform/real.h"
#include "platform/scoped.h"
#include "reentry.h"
#include "report/messages.h"
#include "store/fields.h"
#include "store/state.h"
#include "store/store.h"

namespace {

constexpr int kMaxParams = 10;
constexpr int kMaxParamName = 11;

struct Argument {
    const char* start;
    const char* end;  // the separator behind it
};

// One expansion in progress: its parameters, the arguments of the call and
// the line buffer that the expansion is split and run from.
struct Expansion {
    char params[kMaxParams][kMaxParamName + 1] = {};
    int paramCount = 0;
    bool hasParamList = false;
    // One surplus argument is read so that a call with too many is told apart.
    Argument args[kMaxParams + 1] = {};
    int argCount = 0;
    char line[kLineSize] = {};
    size_t length = 0;
    CommandList list;
};

void pause(Calc& c, const char* what)
{
    c.out.puts(what);
    c.console.getKey(c.out);
}

bool readParams(Calc& c, const char* storedName, Expansion& e)
{
    const char* q = std::strchr(storedName, '(');
    if (!q) return true;
    e.hasParamList = true;
    ++q;
    for (;;) {
        if (e.paramCount == kMaxParams) {
            calerror(c, msg::kTooManyParams, kMaxParams);
            return false;
        }
        char* name = e.params[e.paramCount];
        int len = 0;
        while (*q && *q != ',' && *q != ')') {
            if (len == kMaxParamName) {
                calerror(c, msg::kParamNameTooLong, kMaxParamName);
                return false;
            }
            name[len++] = *q++;
        }
        name[len] = '\0';
        tracef(c, 3, "  pt[%d]=\"%s\"", e.paramCount, name);
        ++e.paramCount;
        if (*q != ',') return true;
        ++q;
    }
}

// Reads the call's arguments behind pos, which ends up behind the last
// separator. Each separator is overwritten with "+" so that the next scan of
// the field finds the comma after it; the evaluator never reads this stretch of
// the text again.
bool readArgs(Calc& c, char*& pos, Expansion& e)
{
    tracef(c, 3, "\nInvocation: \" %s\"", pos);
    // Without its "(" there is no list to scan; this also keeps the scan
    // from starting before the empty text that error affixes are run with.
    if (*pos != '(') {
        calerror(c, msg::kArgsNotTerminated);
        return false;
    }
    char* scanStart = pos - 1;  // the last character of the macro's name
    const char* argStart = pos + 1;
    for (;;) {
        FieldSet f;
        findccp(c, scanStart, f);
        // A comma behind the list's ")" belongs to a later call.
        bool commaInList = f.firstComma && (!f.argClose || f.firstComma < f.argClose);
        char* sep = commaInList ? f.firstComma : f.argClose;
        if (!sep) {
            calerror(c, msg::kArgsNotTerminated);
            return false;
        }
        bool listClosed = sep == f.argClose;
        e.args[e.argCount++] = Argument{argStart, sep};
        argStart = sep + 1;
        *sep = '+';
        pos = sep + 1;
        tracef(c, 4, "\nInvocation Parse: \"%s\"", scanStart);
        if (listClosed || e.argCount > e.paramCount) break;
    }
    if (e.argCount != e.paramCount) {
        calerror(c, msg::kWrongParamCount);
        return false;
    }
    return true;
}

bool put(Calc& c, Expansion& e, char ch)
{
    if (e.length >= kLineSize - 1) {
        calerror(c, msg::kExpansionOverflow, static_cast<int>(kLineSize));
        return false;
    }
    e.line[e.length++] = ch;
    e.line[e.length] = '\0';
    return true;
}

// Copies the macro text between its apostrophes into the line buffer, with
// every parameter name replaced by its argument wherever it begins, even
// inside a longer word.
bool build(Calc& c, const char* text, Expansion& e)
{
    const char* p = text + 1;
    while (*p && *p != '\'') {
        if (e.paramCount > 0 && (*p == '@' || isAlnum(*p))) {
            int found = -1;
            for (int i = 0; i < e.paramCount && found < 0; ++i)
                if (positionIgnoringCase(c, p, e.params[i]) == 1) found = i;
            if (found >= 0) {
                for (const char* a = e.args[found].start; a < e.args[found].end; ++a)
                    if (!put(c, e, *a)) return false;
                p += std::strlen(e.params[found]);
                tracef(c, 4, "istring=\"%s\", *p=%c", e.line, *p);
                continue;
            }
        }
        if (!put(c, e, *p++)) return false;
        if (e.paramCount > 0) tracef(c, 4, "\nistring=\"%s\",*p=%c", e.line, *p);
    }
    return true;
}

}  // namespace

Real macro(Calc& c, Variable* v, char*& pos)
{
    // The run may delete or replace the macro's own entry; these copies
    // outlive it.
    const std::string name = v->name;
    const std::string text = v->text;
    const unsigned long generation = c.store.generation;

    tracef(c, 2, "\nmacro(%s=%s ==>", name.c_str(), text.c_str());
    if (c.tracing(3)) {
        c.out.putc('\n');
        c.out.flush();
    }

    bool stringExpansion = false;
    Real result = 0;
    {
        // What the expansion does to the string mark stays inside.
        const Scoped stringResult(c.mac.stringResult);

        Expansion e;
        emptyList(e.list, e.line);
        ++c.mac.macroDepth;
        bool ok = true;
        if (c.mac.unwinding) {
            // Runaway recursion was reported once already; a macro that calls
            // itself twice would otherwise report it for every branch.
            stopStatement(c);
            ok = false;
        } else if (c.mac.macroDepth > kMaxMacroDepth) {
            c.mac.unwinding = true;
            calerror(c, msg::kMacroDepth, kMaxMacroDepth);
            ok = false;
        }
        ok = ok && readParams(c, name.c_str(), e);
        if (ok && e.hasParamList) ok = readArgs(c, pos, e);
        if (ok) {
            tracef(c, 3, "\t\tParamCount=%d\tInvocationCount=%d\n", e.paramCount, e.argCount);
            if (*pos == '(') {
                calerror(c, msg::kWrongParamCount);
                ok = false;
            }
        }
        if (ok && c.tracing(3)) pause(c, "pause...");
        ok = ok && build(c, text.c_str(), e);

        if (ok) {
            if (e.length > 0 && e.line[e.length - 1] == '"') stringExpansion = true;
            if (c.tracing(2)) {
                if (c.tracing(3)) c.out.puts("\n   ==>");
                c.out.printf("%s) ", e.line);
                c.out.flush();
            }
            if (c.tracing(3)) pause(c, "pause2...");
            c.reentry.expand(c, e.list, e.line, stringExpansion, result);
        }
        // Also a failure may have changed the store: its report runs the error
        // prefix and suffix, which may delete this very macro.
        if (c.store.generation != generation) v = findVariable(c.store, name.c_str());
        if (statementMalformed(c)) {
            // A call or an expansion that could not be read leaves the
            // macro's value as it was, and the calling statement cannot be
            // read either: nothing behind the call runs.
            stopStatement(c);
        } else if (v) {
            v->value = result;
        }

        if (--c.mac.macroDepth == 0) c.mac.unwinding = false;
    }
    // Not undone: an expansion that ends in a string leaves its mark for the
    // statement that called it, which then prints no result of its own.
    if (stringExpansion) c.mac.stringResult = 1;
    if (stringExpansion) dropNewline(c);
    tracef(c, 3, "\nend-macro(%s)=%g\n", text.c_str(), toD(result));
    return result;
}

bool runAffix(Calc& c, const char* name)
{
    Variable* v = getdata(c, name);
    if (!v || isNumeric(v)) return false;
    if (!isMacro(v)) {
        c.out.puts(v->text);
        return true;
    }
    // A prefix or suffix macro that itself fails would call the reporter
    // again and run itself again; while one runs, errors go unframed.
    if (c.mac.affixRunning) return false;
    const Scoped running(c.mac.affixRunning, true);
    // No call text follows an affix; each run gets an empty one of its own.
    char noCall[1] = "";
    char* pos = noCall;
    // A string expansion would leave its mark for the statement that failed
    // and hide the result of the last statement of the line.
    const Scoped stringResult(c.mac.stringResult);
    macro(c, v, pos);
    return true;
}
