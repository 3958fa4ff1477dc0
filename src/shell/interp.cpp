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
#include "shell/fields.h"
#include "shell/reader.h"
#include "shell/switches.h"
#include "store/state.h"
#include "store/store.h"

namespace {

// Runs one statement that is not a switch command.
// fields is the statement's scan from the command reader, if it made one.
void runStatement(Calc& c, char* text, const FieldSet* fields, bool last, Real& result)
{
    startStatement(c);
    c.nt.factorText = nullptr;
    char str[kStringSize];
    str[0] = '\0';
    bool stringMark = false;
    result = 0;
    Variable* var = nullptr;

    FieldSet f;
    // The scan's trace lines show once for the reader and once here.
    if (fields && !c.tracing(5) && !c.tracing(6))
        f = *fields;
    else
        findccp(c, text, f);
    char* name = f.nameStart;
    bool paramList = false;
    if (name) {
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
            return;
        }
        if (count > kMaxNameLength) {
            calerror(c, msg::kNameTooLong, name);
            return;
        }
        if (*q == '(') {
            // The list holds the parameters and nothing else: its ")" is
            // right before the "=", or the stored name would carry the rest.
            const char* close = std::strchr(q, ')');
            if (!close || close + 1 != f.assignSign) {
                calerror(c, msg::kBadVariableName);
                return;
            }
            // Only a macro's text may follow: in apostrophes, or as a string
            // that begins with one (as saves write a text with an apostrophe
            // inside). A deletion names the macro with its list as defined.
            paramList = true;
            if (f.valueStart && *f.valueStart != '\'' && *f.valueStart != '"') {
                calerror(c, msg::kParamsNeedMacro);
                return;
            }
        }
        *f.assignSign = '\0';
        var = getdata(c, name);
        if (var == c.store.varFirst) {
            calerror(c, msg::kPermanentPi);
            return;
        }
    }

    char* vs = f.valueStart;
    bool macroText = vs && *vs == '\'';
    unsigned long generation = c.store.generation;
    if (vs && *vs == '"') {
        qsset(c, vs, str);
        stringMark = true;
        if (paramList && str[0] != '\'' && !statementFailed(c)) {
            calerror(c, msg::kParamsNeedMacro);
            return;
        }
    } else if (vs && !macroText) {
        result = eval(c, vs);
    }
    // The evaluation may have run macros that changed the store.
    if (name && c.store.generation != generation) var = findVariable(c.store, name);

    bool existed = var != nullptr;
    if (name && !statementMalformed(c)) {
        if (!vs) {
            if (var) deldata(c, var);
        } else if (stringMark) {
            // A string that could not be decoded whole leaves the variable
            // as it was.
            if (!statementFailed(c)) addata(c, name, str, 0);
        } else if (macroText) {
            addata(c, name, vs, 0);
        } else if (var) {
            var->value = result;
        } else {
            addata(c, name, noText, result);
        }
    }

    if (!statementFailed(c) && stringMark && !name) {
        c.out.printf("%s", str);
        return;
    }
    if (c.mac.stringResult == 1 && last) return;
    if (statementFailed(c) || c.opt.quiet || stringMark || macroText) return;
    if (name && !vs) {
        if (existed) {
            c.out.printf("Deleted: %s\n", name);
            dropNewline(c);
        } else {
            calerror(c, msg::kNotDefined, name);
        }
        return;
    }
    const char* value = d2a(c, result);
    if (statementFailed(c)) return;  // the value could not be written
    // "    name=factors=value", each part only where the statement has it.
    c.out.puts("    ");
    if (name) {
        c.out.puts(name);
        c.out.putc('=');
    }
    if (c.nt.factorText) {
        c.out.puts(c.nt.factorText);
        c.out.putc('=');
    }
    c.out.puts(value);
    oweNewline(c);
}

}  // namespace

int parse(Calc& c, CommandList& list, char* line, Real& result)
{
    ScanState& s = c.scan;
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

    int ret = 0;
    for (;;) {
        dropNewline(c);
        ret = 0;
        bool stopped = false;
        for (int i = 1; i <= kMaxCommands && list.slot[i][0]; ++i) {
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
                if (!calswitch(c, text)) {
                    stopped = true;
                    break;
                }
                continue;
            }
            runStatement(c, text, list.scanned[i] ? &list.fields[i] : nullptr, list.slot[i + 1][0] == '\0',
                         result);
        }
        if (stopped) {
            ret = 0;
            break;
        }
        if (c.files.commandFile) {
            // A string macro hides the result that ends its own line only,
            // not those of the file's later lines.
            c.mac.stringResult = 0;
            if (readcmds(c, list, line, 0) == 1) continue;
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
    readcmds(c, list, line, 1);
    if (!c.tracing(3)) c.opt.quiet = 1;
    if (stringExpansion) c.mac.stringResult = 1;
    parse(c, list, line, result);
}
