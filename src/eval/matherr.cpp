#include "eval/matherr.h"

#include <cstring>

#include "calc.h"

namespace {

const char* kindWord(int16_t kind)
{
    switch (kind) {
    case kDomain: return "DOMAIN";
    case kSingularity: return "SINGULARITY";
    case kOverflow: return "OVERFLOW";
    case kUnderflow: return "UNDERFLOW";
    case kTotalLoss: return "TOTAL-LOSS of SIGNIFICANCE";
    case kPartialLoss: return "PARTIAL-LOSS of SIGNIFICANCE";
    default: return "";
    }
}

}  // namespace

int16_t matherrhook(Calc& c, const MathErrorInfo& info)
{
    char buf[160];
    size_t n = 0;
    auto room = [&] { return sizeof buf - n; };
    n += sprintlen(buf + n, room(), "?%s", kindWord(info.kind));
    n += sprintlen(buf + n, room(), " error %s(%g)=%g  from  ", info.name, toD(info.arg1), toD(info.retval));
    const OpState& op = c.op;
    const int code = op.lastOpCode;
    if (code > 0 && code < kFirstFunction && std::strchr("+-*/%^", code))
        sprintlen(buf + n, room(), "%g%c%g\n", toD(op.lastOpLeft), code, toD(op.lastOpRight));
    else if (isFunctionCode(code))
        sprintlen(buf + n, room(), "%s(%g)\n", functionName(code), toD(op.lastOpLeft));
    // The rest name the operation as it is written: the prefix "~" before
    // its operand, the other logical operators between theirs, "!" after.
    else if (code == kNot)
        sprintlen(buf + n, room(), "~%g\n", toD(op.lastOpRight));
    else if (isLogicalCode(code))
        sprintlen(buf + n, room(), "%g%s%g\n", toD(op.lastOpLeft), kLogicalOpText[code - kAnd],
                  toD(op.lastOpRight));
    else if (code == '!')
        sprintlen(buf + n, room(), "%g!\n", toD(op.lastOpLeft));
    else
        sprintlen(buf + n, room(), "(no operation)\n");
    calerror(c, "%s", buf);
    return 1;
}
