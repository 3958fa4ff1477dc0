#include "eval/functions.h"

#include <array>
#include <cmath>
#include <cstring>
#include <iterator>

#include "calc.h"
#include "eval/operators.h"
#include "numtheory/numtheory.h"

namespace {

constexpr double kDegPerRad = 57.29577951308232;
constexpr double kPi = 3.141592653589793;
// The double one unit below 1e-33: an inverse reciprocal function needs an
// argument of larger magnitude, so that 1/x stays finite.
constexpr double kSmallestInverse = 9.999999999999999e-34;
// Results this close to 0 are taken as 0, so that COS(90) is 0 and SEC(90)
// is reported instead of giving a huge value.
constexpr double kRoundToZero = 1e-9;

constexpr int kAngleBases = 24;

enum AngleBase {
    kAcos,
    kAsin,
    kAtan,
    kAcot,
    kAsec,
    kAcsc,
    kAcosh,
    kAsinh,
    kAtanh,
    kAcoth,
    kAsech,
    kAcsch,
    kCos,
    kSin,
    kTan,
    kCot,
    kSec,
    kCsc,
    kCosh,
    kSinh,
    kTanh,
    kCoth,
    kSech,
    kCsch,
};

bool isInverse(int base) { return base < kCos; }
bool isReciprocal(int base) { return base % 6 > 2; }

// s times the inverse hyperbolic function of m = |y|: the family is odd
// in every case.
Real inverseHyperbolic(Calc& c, int kind, Real m, int s)
{
    switch (kind) {
    case 0: return Real(s) * m_log(c, m + m_sqrt(c, m * m - 1));
    case 1: return Real(s) * m_log(c, m + m_sqrt(c, m * m + 1));
    default: return Real(s) * m_log(c, (1 + m) / (1 - m)) / 2;
    }
}

Real angleFunction(Calc& c, int base, Real y, Real m, int s)
{
    switch (base) {
    case kAcos:
    case kAsec: return m_acos(c, y);
    case kAsin:
    case kAcsc: return m_asin(c, y);
    case kAtan:
    case kAcot: return m_atan(c, y);
    case kAcosh:
    case kAsech: return inverseHyperbolic(c, 0, m, s);
    case kAsinh:
    case kAcsch: return inverseHyperbolic(c, 1, m, s);
    case kAtanh:
    case kAcoth: return inverseHyperbolic(c, 2, m, s);
    case kCos:
    case kSec: return m_cos(c, y);
    case kSin:
    case kCsc: return m_sin(c, y);
    case kTan:
    case kCot: return m_tan(c, y);
    case kCosh:
    case kSech: return m_cosh(c, y);
    case kSinh:
    case kCsch: return m_sinh(c, y);
    default: return m_tanh(c, y);
    }
}

// The largest whole number not above x, in the arithmetic of the program.
// Subtracting 1 is exact here: a number with a fraction is below 2^52.
Real wholeFloor(Real x)
{
    const Real t = rtrunc(x);
    return x < 0 && t != x ? t - 1 : t;
}

// The C standard's portable example generator: the same integer arithmetic,
// and so the same sequence, on every machine and in both programs.
int nextRandom(RandState& r)
{
    r.state = r.state * 1103515245u + 12345u;
    return static_cast<int>((r.state / 65536u) % 32768u);
}

Real permutations(Calc& c, Real a, Real b)
{
    if (a < 0 || b < 0 || b > a) {
        calerror(c, "?Permutations of %g taken %g at a time is not defined.\n", toD(a), toD(b));
        return 0;
    }
    const Real f = operate(c, a, '!', 0);
    if (c.opt.commandFailed) return 0;
    return f / operate(c, a - b, '!', 0);
}

// The long conversion never yields -2^31, so the magnitude fits.
uint32_t magnitude(int32_t l) { return l < 0 ? 0u - static_cast<uint32_t>(l) : static_cast<uint32_t>(l); }

uint32_t wholeGcd(uint32_t a, uint32_t b)
{
    if (b == 0) return a;
    for (;;) {
        const uint32_t r = a % b;
        if (r == 0) return b;
        if (r == 1) return 1;
        a = b;
        b = r;
    }
}

Real leastCommonMultiple(int32_t la, int32_t lb)
{
    const uint32_t a = magnitude(la);
    const uint32_t b = magnitude(lb);
    const uint32_t divisor = wholeGcd(a, b);
    // Both arguments 0: the quotient would be 0/0; the usual convention
    // makes the least common multiple of 0 and 0 zero.
    if (divisor == 0) return 0;
    // Dividing first keeps the product below 2^62; it is exact in 64 bits
    // and rounded once, to the nearest double, only above 2^53.
    return Real(static_cast<double>(uint64_t{a / divisor} * b));
}

// The functions that operate computes itself. One-argument functions get
// their argument as both operands; la and lb are the long conversions.
struct Operands {
    Real a, b;
    int32_t la, lb;
};
using Handler = Real (*)(Calc&, const Operands&);

Real combinations(Calc& c, const Operands& x);

const struct {
    const char* name;
    Handler run;
} kOtherFunctionTable[] = {
    {"ABS", [](Calc&, const Operands& x) { return rfabs(x.a); }},
    {"DEG", [](Calc&, const Operands& x) { return x.a * kDegPerRad; }},
    {"EXP", [](Calc& c, const Operands& x) { return m_exp(c, x.a); }},
    {"EXP10", [](Calc& c, const Operands& x) { return m_pow(c, 10, x.a); }},
    {"EXP2", [](Calc& c, const Operands& x) { return m_pow(c, 2, x.a); }},
    {"INT", [](Calc&, const Operands& x) { return Real(x.la); }},
    {"FRAC", [](Calc&, const Operands& x) { return x.a - Real(x.la); }},
    {"LOG", [](Calc& c, const Operands& x) { return m_log(c, x.a); }},
    {"LOG10", [](Calc& c, const Operands& x) { return m_log(c, x.a) / m_log(c, 10); }},
    {"LOG2", [](Calc& c, const Operands& x) { return m_log(c, x.a) / m_log(c, 2); }},
    {"FACTOR", [](Calc& c, const Operands& x) { return factor(c, x.a); }},
    {"RAD", [](Calc&, const Operands& x) { return x.a / kDegPerRad; }},
    {"RAND",
     [](Calc& c, const Operands& x) {
         if (x.la != 0) c.rng.state = static_cast<uint32_t>(x.la) & 0xFFFFu;
         return Real(nextRandom(c.rng));
     }},
    {"ROUND", [](Calc&, const Operands& x) { return wholeFloor(x.a + Real(0.5)); }},
    {"SQRT", [](Calc& c, const Operands& x) { return m_sqrt(c, x.a); }},
    {"SIGN", [](Calc&, const Operands& x) { return x.a < 0 ? Real(-1) : Real(1); }},
    {"TRUNC", [](Calc&, const Operands& x) { return Real(x.la); }},
    {"GCD", [](Calc&, const Operands& x) { return lgcd(x.la, x.lb); }},
    {"LCM", [](Calc&, const Operands& x) { return leastCommonMultiple(x.la, x.lb); }},
    {"COMB", combinations},
    {"PERM", [](Calc& c, const Operands& x) { return permutations(c, x.a, x.b); }},
    {"PRIMES", [](Calc& c, const Operands& x) { return primes(c, x.a, x.b); }},
};

constexpr int kFirstOther = kFirstFunction + 3 * kAngleBases;
constexpr int kOtherFunctions = kLastFunction - kFirstOther + 1;
static_assert(std::size(kOtherFunctionTable) == kOtherFunctions);

int16_t codeOf(const char* name)
{
    for (int i = 0; i < kFunctionTableSize; ++i)
        if (std::strcmp(kFunctionNames[i], name) == 0) return static_cast<int16_t>(kFirstFunction + i);
    return 0;
}

// Each handler goes where its name stands in the function-name table.
std::array<Handler, kOtherFunctions> handlersByCode()
{
    std::array<Handler, kOtherFunctions> byCode{};
    for (const auto& f : kOtherFunctionTable) {
        const int index = codeOf(f.name) - kFirstOther;
        if (index >= 0 && index < kOtherFunctions) byCode[static_cast<size_t>(index)] = f.run;
    }
    return byCode;
}

Real combinations(Calc& c, const Operands& x)
{
    static const int16_t perm = codeOf("PERM");
    const Real p = operate(c, x.a, perm, x.b);
    if (c.opt.commandFailed) return 0;
    return p / operate(c, x.b, '!', 0);
}

}  // namespace

Real trans(Calc& c, int16_t code, Real x)
{
    const int index = code - kFirstFunction;
    const int base = index % kAngleBases;
    const int power = index / kAngleBases;
    const char* name = functionName(code);
    const bool inverse = isInverse(base);

    Real y = x;
    Real degrees;
    if (!inverse && c.opt.degreeMode) {
        y = x / kDegPerRad;
        degrees = x;
    } else {
        degrees = y * kDegPerRad;
    }
    const int s = y >= 0 ? 1 : -1;
    Real m = rfabs(y);

    if (inverse && isReciprocal(base)) {
        if (!(m > kSmallestInverse)) {
            calerror(c, "?%s() Division by Zero.\n", name);
            return 0;
        }
        y = Real(s) / m;
        m = 1 / m;
        degrees = 1 / degrees;
    }
    // At 1 the inverse hyperbolic tangent's formula divides by zero.
    if ((base == kAtanh || base == kAcoth) && m == 1) {
        calerror(c, "?%s() Division by Zero.\n", name);
        return 0;
    }

    tracef(c, 1, "trans(%s,%gdeg=%grad)", name, toD(degrees), toD(y));
    Real r = angleFunction(c, base, y, m, s);
    tracef(c, 1, "=(r=%g,i=%d)", toD(r), s);

    if (rfabs(r) < kRoundToZero) r = 0;
    if (!inverse && isReciprocal(base)) {
        if (r != 0) {
            r = 1 / r;
        } else {
            calerror(c, "?%s() DOMAIN error.\n", name);
            r = 0;
        }
    }
    if (inverse && c.opt.degreeMode) r = r * 180 / kPi;
    if (power == 1) r = r * r;
    if (power == 2) r = r * r * r;
    return r;
}

Real callFunction(Calc& c, int16_t code, Real a, Real b, int32_t la, int32_t lb)
{
    static const std::array<Handler, kOtherFunctions> handlers = handlersByCode();
    const int index = code - kFirstOther;
    if (index < 0 || index >= kOtherFunctions || !handlers[static_cast<size_t>(index)]) {
        calerror(c, "?Unknown operator \"%c\" found.\n", static_cast<char>(code));
        return 0;
    }
    return handlers[static_cast<size_t>(index)](c, Operands{a, b, la, lb});
}

Real lgcd(int32_t la, int32_t lb) { return Real(wholeGcd(magnitude(la), magnitude(lb))); }
