/*
 * Turns a failed math operation into an error report. The hook rebuilds the operation's text from
 * the code and operands last stored in the calculator's state, then picks a message by failure
 * kind. Those stored fields must therefore still describe the failing operation when the hook
 * runs.
 */
#include "eval/matherr.h"

#include <cstring>

#include "calc.h"
#include "eval/function_table.h"
#include "eval/scanner.h"
#include "eval/state.h"
#include "platform/mathlib.h"
#include "platform/real.h"
#include "report/messages.h"

void matherrhook(Calc& c, const MathErrorInfo& info)
{
    // The operation that failed, as it is written.
    char from[80];
    const OpState& op = c.op;
    const int code = op.lastOpCode;
    // Both bounds matter because strchr converts the code to a char and also matches the
    // terminating null: 0 would pass as an operator, and ASIN's 301 would wrap to 45, which is
    // '-'.
    if (code > 0 && code < kFirstFunction && std::strchr("+-*/%^", code))
        sprintlen(from, sizeof from, "%g%c%g", toD(op.lastOpLeft), code, toD(op.lastOpRight));
    else if (isFunctionCode(code))
        sprintlen(from, sizeof from, "%s(%g)", functionName(code), toD(op.lastOpLeft));
    // The rest name the operation as it is written: the prefix "~" before
    // its operand, the other logical operators between theirs, "!" after.
    else if (code == kNot)
        sprintlen(from, sizeof from, "~%g", toD(op.lastOpRight));
    else if (isLogicalCode(code))
        sprintlen(from, sizeof from, "%g%s%g", toD(op.lastOpLeft), kLogicalOpText[code - kAnd],
                  toD(op.lastOpRight));
    else if (code == '!')
        sprintlen(from, sizeof from, "%g!", toD(op.lastOpLeft));
    else
        sprintlen(from, sizeof from, "%s", messageText(msg::kNoOperation));

    const auto report = [&](auto message) {
        calerror(c, message, info.name, toD(info.arg1), toD(info.retval), static_cast<const char*>(from));
    };
    // An unlisted kind takes the default, so one report is made per call.
    switch (info.kind) {
    case kDomain: report(msg::kMathDomain); break;
    case kSingularity: report(msg::kMathSingularity); break;
    case kOverflow: report(msg::kMathOverflow); break;
    case kUnderflow: report(msg::kMathUnderflow); break;
    case kTotalLoss: report(msg::kMathTotalLoss); break;
    case kPartialLoss: report(msg::kMathPartialLoss); break;
    default: report(msg::kMathUnknown); break;
    }
}
