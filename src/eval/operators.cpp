#include "eval/operators.h"

#include <cmath>
#include <initializer_list>

#include "calc.h"
#include "eval/function_table.h"
#include "eval/functions.h"
#include "eval/scanner.h"
#include "eval/state.h"
#include "numtheory/wholes.h"
#include "platform/mathlib.h"
#include "platform/real.h"
#include "platform/truefn.h"
#include "report/messages.h"

namespace {

constexpr int16_t kFactorCode = functionCode("FACTOR");

uint32_t shifted(uint32_t pattern, int32_t count, bool left)
{
    // A negative count moves every bit out, whatever its low bits say.
    if (count < 0) return 0;
    uint16_t n = static_cast<uint16_t>(static_cast<uint32_t>(count) & 0xFFFFu);
    if (n >= 32) return 0;
    return left ? pattern << n : pattern >> n;
}

// The natural logarithm of |a code b|, the true result of a sum,
// difference, product or quotient of finite operands, for the overflow
// report. Only the message shows it, so plain double arithmetic does, the
// same in both programs.
double logOfTrueResult(double a, int16_t code, double b)
{
    switch (code) {
    case '*': return std::log(std::fabs(a)) + std::log(std::fabs(b));
    case '/': return std::log(std::fabs(a)) - std::log(std::fabs(b));
    // Halved, a sum of two doubles stays finite.
    case '+': return std::log(std::fabs(a / 2 + b / 2)) + std::log(2.0);
    default: return std::log(std::fabs(a / 2 - b / 2)) + std::log(2.0);
    }
}

// Infinity and NaN are not values of the calculator. A sum, difference,
// product or quotient beyond the double range is an overflow like that of
// the power function: reported as the exponential of its logarithm, and
// replaced by the largest double of its sign. A result that is no number
// (only an operand that is none or infinite gives one) is a domain error,
// replaced by 0.
Real checkedArithmetic(Calc& c, Real a, int16_t code, Real b, Real r)
{
    if (risfinite(r)) return r;
    if (risnan(r)) {
        const char* name = code == '+'   ? "add"
                           : code == '-' ? "sub"
                           : code == '*' ? "mul"
                           : code == '/' ? "div"
                                         : "mod";
        return mathFailure(c, kDomain, name, a, 0);
    }
    // An infinite operand is passed on; no operator makes one.
    if (!risfinite(a) || !risfinite(b)) return r;
    return overflowed(c, logOfTrueResult(toD(a), code, toD(b)), r < 0);
}

// The logical operators take their operands as 32-bit patterns; a value
// without one is reported rather than taken as 0. "~" gets its operand on
// both sides, the shifts their count on the right.
bool logicalOperandsFit(Calc& c, Real a, Real b)
{
    for (const Real x : {a, b}) {
        if (!inLongRange(toD(x))) {
            calerror(c, msg::kOutsideLongRange, toD(x));
            return false;
        }
    }
    return true;
}

}  // namespace

// Named as the power function names its own overflow: the exponential of
// the result's logarithm.
Real overflowed(Calc& c, double logMagnitude, bool negative)
{
    const Real largest = mathFailure(c, kOverflow, "exp", logMagnitude, kMaxDouble);
    return negative ? -largest : largest;
}

Real factorial(Calc& c, Real a)
{
    if (a == 0) a = 1;
    if (a > 170) {
        calerror(c, msg::kFactorialOverflow, toD(a));
        return 0;
    }
    if (a < 0) {
        calerror(c, msg::kFactorialUndefined, toD(a));
        return 0;
    }
    // Rounded once: the running product rounds from 23! on.
    return truefn::factorial(static_cast<unsigned>(toD(rtrunc(a))));
}

Real operate(Calc& c, Real a, int16_t code, Real b)
{
    c.op.lastOpCode = code;
    c.op.lastOpLeft = a;
    c.op.lastOpRight = b;
    Real result = 0;

    if (isAngleFunction(code)) {
        result = trans(c, code, b);
        tracef(c, 1, "=%g\n", toD(result));
        return result;
    }

    const int32_t la = toLong(a);
    const int32_t lb = toLong(b);

    if (c.tracing(1)) {
        if (code == '!')
            c.out.printf("operate(%g,%c)", toD(a), '!');
        else if (takesTwoArguments(code))
            c.out.printf("operate(%s,%g,%g)", functionName(code), toD(a), toD(b));
        else if (isFunctionCode(code))
            c.out.printf("operate(%s,%g)", functionName(code), toD(b));
        else if (code == kNot)
            c.out.printf("operate(%s,%g)", "~", toD(b));
        else if (isLogicalCode(code))
            c.out.printf("operate(%g,%s,%g)", toD(a), kLogicalOpText[code - kAnd], toD(b));
        else
            c.out.printf("operate(%g,%c,%g)", toD(a), static_cast<char>(code), toD(b));
    }
    if (isLogicalCode(code))
        tracef(c, 4, "=operate(%ld,%s,%ld)", static_cast<long>(la), kLogicalOpText[code - kAnd],
               static_cast<long>(lb));

    const uint32_t ua = static_cast<uint32_t>(la);
    const uint32_t ub = static_cast<uint32_t>(lb);
    uint32_t bits = 0;
    const bool fits = !isLogicalCode(code) || logicalOperandsFit(c, a, b);
    switch (code) {
    case '+': result = checkedArithmetic(c, a, code, b, a + b); break;
    case '-': result = checkedArithmetic(c, a, code, b, a - b); break;
    case '*': result = checkedArithmetic(c, a, code, b, a * b); break;
    case '/':
        if (b == 0)
            calerror(c, msg::kDivisionByZero);
        else
            result = checkedArithmetic(c, a, code, b, a / b);
        break;
    case '%': {
        // The remainder of the whole parts: exact for any magnitude, so the
        // library's fmod gives the same double in both programs. Adding 0
        // turns the -0 of a negative dividend's zero remainder into 0.
        const Real divisor = rtrunc(b);
        if (divisor == 0)
            calerror(c, msg::kModulusByZero);
        else
            result = checkedArithmetic(c, a, code, b, Real(std::fmod(toD(rtrunc(a)), toD(divisor))) + 0);
        break;
    }
    case '^': result = (b == 0) ? Real(1) : m_pow(c, a, b); break;
    case '!': result = factorial(c, a); break;
    case kAnd: bits = ua & ub; break;
    case kOr: bits = ua | ub; break;
    case kNot: bits = ~ua; break;
    case kNand: bits = ~(ua & ub); break;
    case kNor: bits = ~(ua | ub); break;
    case kShiftRight: bits = shifted(ua, lb, false); break;
    case kShiftLeft: bits = shifted(ua, lb, true); break;
    case kXor: bits = ua ^ ub; break;
    default:
        // A statement that cannot be read runs no function after its error:
        // PRIMES and FACTOR would print for arguments that were never read.
        if (isFunctionCode(code) && !statementMalformed(c))
            result = callFunction(c, code, a, b, la, lb);
        else if (isFunctionCode(code))
            result = 0;
        else
            calerror(c, msg::kUnknownOperation, static_cast<char>(code));
        break;
    }
    if (isLogicalCode(code) && fits) result = Real(bits & 0x7FFFFFFFu);

    // FACTOR's result is traced without the "=" of the others.
    if (code == kFactorCode)
        tracef(c, 1, "%g\n", toD(result));
    else
        tracef(c, 1, "=%g\n", toD(result));
    return result;
}
