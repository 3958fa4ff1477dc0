/*
 * Applies one operator or function to its operands and reports failures as calculator errors.
 * operate records the operation in c.op, sends the angle family to trans and handles the rest in
 * one switch, which passes other functions to callFunction. Such a function may call operate
 * again, as COMB does for its PERM and factorial steps. Logical operators work on 32-bit patterns
 * and share one conversion back to a number.
 */
#include "eval/operators.h"

#include "calc.h"
#include "eval/function_table.h"
#include "eval/functions.h"
#include "eval/scanner.h"
#include "platform/mathlib.h"
#include "platform/real.h"
#include "report/messages.h"

namespace {

constexpr int16_t kFactorCode = functionCode("FACTOR");

uint32_t shifted(uint32_t pattern, int32_t count, bool left)
{
    // The count is taken as an unsigned 16-bit number: -1 becomes 65535 and gives 0, while 65537
    // becomes 1.
    uint16_t n = static_cast<uint16_t>(static_cast<uint32_t>(count) & 0xFFFFu);
    // C++ leaves a 32-bit shift by 32 or more undefined, so such counts are answered here.
    if (n >= 32) return 0;
    return left ? pattern << n : pattern >> n;
}

}  // namespace

Real factorial(Calc& c, Real a)
{
    if (a == 0) a = 1;
    // 170! is about 7.3e306; 171! is beyond the range of a double.
    if (a > 170) {
        calerror(c, msg::kFactorialOverflow, toD(a));
        return 0;
    }
    if (a < 0) {
        calerror(c, msg::kFactorialUndefined, toD(a));
        return 0;
    }
    Real r = 1;
    // The loop's test drops a fraction: 4.5 multiplies 1 to 4 and gives 24.
    for (int i = 1; Real(i) <= a; ++i) r = r * i;
    return r;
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

    // On unsigned patterns >> fills with zeros, also for a negative operand.
    const uint32_t ua = static_cast<uint32_t>(la);
    const uint32_t ub = static_cast<uint32_t>(lb);
    uint32_t bits = 0;
    switch (code) {
    case '+': result = a + b; break;
    case '-': result = a - b; break;
    case '*': result = a * b; break;
    case '/':
        if (b == 0)
            calerror(c, msg::kDivisionByZero);
        else
            result = a / b;
        break;
    case '%':
        // A small fraction is not 0 but converts to 0, and an integer remainder by 0 is undefined;
        // hence the second test.
        if (b == 0 || lb == 0)
            calerror(c, msg::kModulusByZero);
        else
            result = la % lb;
        break;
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
        if (isFunctionCode(code))
            result = callFunction(c, code, a, b, la, lb);
        else
            calerror(c, msg::kUnknownOperation, static_cast<char>(code));
        break;
    }
    // Bit 31 is cleared, so a logical result is never negative: all 32 bits set give 2147483647.
    if (isLogicalCode(code)) result = Real(bits & 0x7FFFFFFFu);

    // FACTOR's result is traced without the "=" of the others.
    if (code == kFactorCode)
        tracef(c, 1, "%g\n", toD(result));
    else
        tracef(c, 1, "=%g\n", toD(result));
    return result;
}
