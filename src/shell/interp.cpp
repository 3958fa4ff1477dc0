#include "shell/interp.h"

#include <cstring>

#include "calc.h"
#include "eval/evaluator.h"
#include "eval/state.h"
#include "files/state.h"
#include "notation/numwrite.h"
#include "notation/state.h"
#include "notation/strlit.h"
#include "numtheory/state.h"
#include "platform/ascii.h"
#include "platform/interrupt.h"
#include "platform/real.h"
#include "platform/scoped.h"
#include "report/messages.h"
#include "shell/reader.h"
#include "shell/switches.h"
#include "store/fields.h"
#include "store/state.h"
#include "store/store.h"

namespace {

// What a statement that is not a switch command is made of: the name it
// assigns (if any) and its value, as the field scan found them, and what
// the value gives.
struct Statement {
    char* name = nullptr;       // of an assignment, cut off at its "="
    char* valueText = nullptr;  // null for a deletion, "name="
    bool paramList = false;     // the name carries a macro's parameter list
    Variable* var = nullptr;    // the variable the name has now
    bool macroText = false;     // the value is a macro's text, in apostrophes
    bool stringMark = false;    // the value is a string literal, decoded into str
    char str[kStringSize];      // that string
    Real result = 0;            // the expression's value
};

// Checks the name of an assignment and looks it up; false, reported, when
// the statement cannot assign to it.
bool checkName(Calc& c, const FieldSet& f, Statement& st)
{
    char* name = st.name;
    char* q = name;
    int count = 0;
    if (isLetter(*q)) {
        while (isAlnum(*q)) {
            ++q;
            ++count;
        }
    }
    if (!(q == f.assignSign || *q == '(' || *q == '\0')) {
        calerror(c, msg::kBadVariableName);
        return false;
    }
    if (count > kMaxNameLength) {
        calerror(c, msg::kNameTooLong, name);
        return false;
    }
    if (*q == '(') {
        // The list holds the parameters and nothing else: its ")" is
        // right before the "=", or the stored name would carry the rest.
        const char* close = std::strchr(q, ')');
        if (!close || close + 1 != f.assignSign) {
            calerror(c, msg::kBadVariableName);
            return false;
        }
        // Only a macro's text may follow: in apostrophes, or as a string
        // that begins with one (as saves write a text with an apostrophe
        // inside). A deletion names the macro with its list as defined.
        st.paramList = true;
        if (f.valueStart && *f.valueStart != '\'' && *f.valueStart != '"') {
            calerror(c, msg::kParamsNeedMacro);
            return false;
        }
    }
    *f.assignSign = '\0';
    st.var = getdata(c, name);
    if (st.var == c.store.varFirst) {
        calerror(c, msg::kPermanentPi);
        return false;
    }
    return true;
}

// Finds the value: decodes a string, evaluates an expression, leaves a
// macro's text as it is. False, reported, when a parameter list is given
// a string that is no macro's text.
bool evaluate(Calc& c, Statement& st)
{
    char* vs = st.valueText;
    st.macroText = vs && *vs == '\'';
    if (vs && *vs == '"') {
        qsset(c, vs, st.str);
        st.stringMark = true;
        if (st.paramList && st.str[0] != '\'' && !statementFailed(c)) {
            calerror(c, msg::kParamsNeedMacro);
            return false;
        }
    } else if (vs && !st.macroText) {
        st.result = eval(c, vs);
    }
    return true;
}

// Stores the value under the name, or deletes the variable.
void assign(Calc& c, const Statement& st)
{
    if (!st.name || statementMalformed(c)) return;
    if (!st.valueText) {
        if (st.var) deldata(c, st.var);
    } else if (st.stringMark) {
        // A string that could not be decoded whole leaves the variable
        // as it was.
        if (!statementFailed(c)) addata(c, st.name, st.str, 0);
    } else if (st.macroText) {
        addata(c, st.name, st.valueText, 0);
    } else if (st.var) {
        st.var->value = st.result;
    } else {
        addata(c, st.name, kNumericText, st.result);
    }
}

// Shows what the statement did: a string, what was deleted, or the value.
// existed: the name had a variable before the statement.
void show(Calc& c, const Statement& st, bool existed, bool last)
{
    if (!statementFailed(c) && st.stringMark && !st.name) {
        c.out.printf("%s", st.str);
        return;
    }
    if (c.mac.stringResult == 1 && last) return;
    if (statementFailed(c) || c.opt.quiet || st.stringMark || st.macroText) return;
    if (st.name && !st.valueText) {
        if (existed) {
            c.out.printf("Deleted: %s\n", st.name);
            dropNewline(c);
        } else {
            calerror(c, msg::kNotDefined, st.name);
        }
        return;
    }
    const char* value = d2a(c, st.result);
    if (statementFailed(c)) return;  // the value could not be written
    // "    name=factors=value", each part only where the statement has it.
    c.out.puts("    ");
    if (st.name) {
        c.out.puts(st.name);
        c.out.putc('=');
    }
    if (c.nt.factorText) {
        c.out.puts(c.nt.factorText);
        c.out.putc('=');
    }
    c.out.puts(value);
    oweNewline(c);
}

// The fields of command i of list: from the cut of the whole line, or,
// in a line cut as it runs, from its first characters or the field scan.
// There the statement is left open where its end is not found yet.
void fieldsOf(Calc& c, CommandList& list, int i, FieldSet& f)
{
    char* text = list.slot[i];
    if (!list.cutting) {
        // The scan's trace lines show once for the reader and once here.
        if (list.scanned[i] && !c.tracing(5) && !c.tracing(6))
            f = list.fields[i];
        else
            findccp(c, text, f);
        return;
    }
    list.open = text;
    list.nameSign = nullptr;
    if (list.equals && list.equals < text) list.equals = std::strchr(text, '=');
    if (!quickFields(text, list.equals != nullptr, f)) {
        endOpenCommand(c, list, f);
        return;
    }
    list.nameSign = f.assignSign;
    c.scan.openList = &list;
}

// Ends command i of a line cut as it runs, if it is still open, where the
// cut of the whole line would have, and finds the next.
void endCommand(Calc& c, CommandList& list, int i, bool evaluated)
{
    if (!list.cutting) return;
    c.scan.openList = nullptr;
    if (list.open) {
        // A statement that did not fail was read by the token scanner
        // alone, and no token it reads holds a quote, ";", "=" or a blank,
        // the characters that could put the cut's end elsewhere: it stopped
        // at the command's end (tests/line_cut.py checks that both ways
        // agree). Anything else leaves the end to the field scan.
        char* end = c.scan.scanCursor;
        if (evaluated && !statementFailed(c) && (!*end || isWhite(*end))) {
            endOpenCommandAt(list, end);
        } else {
            FieldSet f;
            endOpenCommand(c, list, f);
        }
    }
    findCommand(list, i + 1);
}

// Runs command i of list, a statement that is not a switch command.
void runStatement(Calc& c, CommandList& list, int i, Real& result)
{
    startStatement(c);
    c.nt.factorText = nullptr;
    result = 0;

    FieldSet f;
    fieldsOf(c, list, i, f);
    Statement st;
    st.name = f.nameStart;
    st.valueText = f.valueStart;
    if (st.name && !checkName(c, f, st)) {
        endCommand(c, list, i, false);
        return;
    }

    const unsigned long generation = c.store.generation;
    const bool evaluated = evaluate(c, st);
    result = st.result;
    endCommand(c, list, i, evaluated && st.valueText && !st.macroText && !st.stringMark);
    if (!evaluated) return;
    // The evaluation may have run macros that changed the store.
    if (st.name && c.store.generation != generation) st.var = findVariable(c.store, st.name);

    const bool existed = st.var != nullptr;
    assign(c, st);
    show(c, st, existed, list.slot[i + 1][0] == '\0');
}

}  // namespace

int runStatements(Calc& c, CommandList& list, char* line, Real& result)
{
    ScanState& s = c.scan;
    if (list.cutting && c.tracingAny()) cutRest(c, list, 1);
    if (c.tracing(3)) {
        c.out.puts(" parse(");
        for (int i = 1; i <= kMaxCommands && list.slot[i][0]; ++i) {
            c.out.puts(list.slot[i]);
            c.out.putc(' ');
        }
        c.out.putc(')');
    }
    // A nested list (a macro in an expression, a command file) runs
    // statements of its own; the expression around it goes on where it was,
    // stopped only if it was before. tokenValue is the one field not brought
    // back. After a macro the scanner sets it to the macro's value at once;
    // after an error prefix or suffix macro it keeps what that macro left,
    // which is what a failed assignment then stores.
    const StopKept stop(c);
    const Scoped cursor(s.scanCursor);
    const Scoped kind(s.tokenKind);
    const Scoped level(s.tokenLevel);
    const Scoped depth(s.parenDepth);
    const Scoped operation(c.op);
    // The statement around it may be open: its end is not for this list's
    // statements to find.
    const Scoped openList(s.openList, nullptr);

    int ret = 0;
    for (;;) {
        dropNewline(c);
        ret = 0;
        bool stopped = false;
        for (int i = 1; i <= kMaxCommands && list.slot[i][0]; ++i) {
            // Once a trace is on, the rest of the line is cut as it would
            // have been before it ran, for the trace to show each statement
            // as it runs from that cut.
            if (list.cutting && c.tracingAny()) cutRest(c, list, i);
            char* text = list.slot[i];
            // A failure's report names an operation of its own command.
            c.op = OpState{};
            if (interruptPending()) {
                stopped = true;
                break;
            }
            if (list.refused[i]) {
                reportArgumentTooLong(c);
                continue;
            }
            if (text[0] == '/') {
                // A switch command is read to its end by the field scan.
                if (list.cutting) {
                    list.open = text;
                    list.nameSign = nullptr;
                    endCommand(c, list, i, false);
                }
                if (!calswitch(c, text)) {
                    stopped = true;
                    break;
                }
                continue;
            }
            runStatement(c, list, i, result);
        }
        if (stopped) {
            ret = 0;
            break;
        }
        if (c.files.commandFile) {
            // A string macro hides the result that ends its own line only,
            // not those of the file's later lines.
            c.mac.stringResult = 0;
            if (readCommands(c, list, line)) continue;
            ret = 0;
            break;
        }
        ret = c.opt.keepRunning;
        break;
    }

    c.mac.stringResult = 0;
    return ret;
}

void runExpansion(Calc& c, CommandList& list, char* line, bool stringExpansion, Real& result)
{
    // The expansion runs as statements typed at the console: a command file
    // being read must not feed it further lines. What it does to quiet and
    // the page length stays inside.
    const Scoped file(c.files.commandFile, nullptr);
    const Scoped quiet(c.opt.quiet);
    const Scoped pageLines(c.opt.pageLines);
    cutCommands(c, list, line);
    if (!c.tracing(3)) c.opt.quiet = 1;
    if (stringExpansion) c.mac.stringResult = 1;
    runStatements(c, list, line, result);
}
