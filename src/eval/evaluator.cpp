#include "eval/evaluator.h"

#include "calc.h"
#include "eval/function_table.h"
#include "eval/operators.h"
#include "eval/scanner.h"
#include "eval/state.h"
#include "notation/state.h"
#include "platform/real.h"
#include "report/messages.h"

Real eval(Calc& c, char* text)
{
    tracef(c, 1, " eval(%s)\n", text);
    c.scan.parenDepth = 0;
    // Nothing has been read yet: the "(" and ")" checks must not see the
    // last token of an earlier expression.
    c.scan.tokenKind = kEndToken;
    c.opt.workInputBase = c.opt.inputBase;
    c.opt.workOutputBase = c.opt.outputBase;
    c.scan.scanCursor = text;
    gettoken(c);
    Real result = evalf(c, 0);
    // A comma ends an argument, and nothing else: outside a call the text
    // behind it would be dropped unread.
    if (c.scan.tokenKind == kComma) calerror(c, msg::kCommaOutsideCall);
    return result;
}

// The right operand is evaluated at the operator's own level, so equal levels group from the left:
// in 8-3-2 the inner call returns 3 at the second minus, giving 5 and then 3.
Real evalf(Calc& c, int level)
{
    tracef(c, 7, " evalf(%d)\n", level);
    ScanState& s = c.scan;
    Real result = getvalue(c);
    Real right = 0;
    for (;;) {
        if (s.tokenKind == kValue) calerror(c, msg::kValueForOperator, toD(s.tokenValue));
        int16_t op = s.tokenKind;
        int16_t opLevel = s.tokenLevel;
        // The end token always ends the level, whatever depth an unmatched
        // ")" has left behind.
        if (op == kEndToken || opLevel <= level) return result;
        if (op == '!') {
            // A postfix ! has no right operand. Its token is turned into a value before gettoken,
            // whose checks look at the preceding token.
            s.tokenLevel = static_cast<int16_t>(level);
            s.tokenKind = kValue;
            gettoken(c);
        } else {
            gettoken(c);
            right = evalf(c, opLevel);
        }
        result = operate(c, result, op, right);
    }
}

Real getvalue(Calc& c)
{
    tracef(c, 7, "getvalue[");
    ScanState& s = c.scan;
    Real result = s.tokenValue;
    int16_t kind = s.tokenKind;
    bool traced = c.tracing(1) && (kind == '-' || kind == '+');
    Real second = 0;
    // A sign takes a single operand, so it applies before a binary operator that follows: -2^2 is
    // (-2)^2, which gives 4.
    if (kind == '-') {
        result = -unaryop(c, second);
    } else if (kind == '+') {
        result = unaryop(c, second);
    } else if (kind == '!') {
        // The ! is not consumed here: evalf meets it next and applies it to this 1.
        result = 1;
    } else if (isFunctionCode(kind) || kind == kNot) {
        result = unaryop(c, second);
        if (takesTwoArguments(kind))
            result = operate(c, result, kind, second);
        else
            result = operate(c, result, kind, result);
    } else if (kind == kValue) {
        gettoken(c);
    } else {
        char buf[2];
        calerror(c, msg::kTokenForValue, tokenText(kind, buf));
        gettoken(c);
    }
    if (traced) {
        c.out.printf("=%g", toD(result));
        if (!c.tracing(7)) c.out.putc('\n');
    }
    tracef(c, 7, "=%g]\n", toD(result));
    return result;
}

Real unaryop(Calc& c, Real& second)
{
    ScanState& s = c.scan;
    int16_t op = s.tokenKind;
    Real result = 0;
    if (*s.scanCursor == '(') {
        // The group belongs to the operator: it is evaluated at the depth
        // of this "(" and ends exactly at its ")".
        int level = s.parenDepth + 7;
        gettoken(c);
        result = evalf(c, level);
        if (takesTwoArguments(op)) {
            if (s.tokenKind != kComma) {
                calerror(c, msg::kCommaMissing);
            } else {
                gettoken(c);
                second = evalf(c, level);
            }
        }
        // A comma still inside the call's parentheses starts an argument
        // the function does not take; one behind its ")" is the caller's.
        if (isFunctionCode(op) && s.tokenKind == kComma && s.parenDepth >= level)
            calerror(c, msg::kTooManyArguments, functionName(op));
    } else {
        gettoken(c);
        result = getvalue(c);
    }
    if (op == '-' || op == '+') tracef(c, 1, "unaryop('%c',%g)", op, toD(result));
    return result;
}
