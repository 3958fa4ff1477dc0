// Checked elementary functions. Each detects the failures the calculator
// reports (domain errors, poles, overflow, underflow), hands a record of the
// failure to the math-error hook and returns the substitute value it chose
// itself, whatever the hook does; otherwise it returns the function's own
// result. The two kinds of lost significance are words of the hook only:
// the trigonometric functions have their true result at every finite
// argument.
#pragma once

#include <cstdint>

#include "platform/real.h"

enum MathErrorKind : int16_t {
    kDomain = 1,
    kSingularity = 2,
    kOverflow = 3,
    kUnderflow = 4,
    kTotalLoss = 5,
    kPartialLoss = 6,
};

struct MathErrorInfo {
    int16_t kind = 0;       // MathErrorKind
    const char* name = "";  // the library function, lower case
    Real arg1 = 0;          // its first argument
    Real arg2 = 0;          // the exponent of pow; unused otherwise
    Real retval = 0;        // the substitute result, shown in the message
};

// Receives failures: Calc passes them on to its reentry.mathError, which
// reports them (eval/matherr.cpp); a check that runs silently, such as a
// save's reading back of a number (files/loadsave.cpp), learns of the
// report without showing it. The record is the hook's to read only.
class MathHook {
public:
    virtual void report(const MathErrorInfo& info) = 0;

protected:
    ~MathHook() = default;
};

constexpr double kMaxDouble = 1.7976931348623157e+308;

// Hands a failure to the hook and returns retval.
Real mathFailure(MathHook& h, int16_t kind, const char* name, Real arg, Real retval);
// A result beyond the double range (an infinity from a finite argument) is
// an overflow of the function name at arg: reported, and the largest double
// with the result's sign in its place.
Real m_ranged(MathHook& h, const char* name, Real arg, Real value);

Real m_acos(MathHook& h, Real x);
Real m_asin(MathHook& h, Real x);
Real m_atan(MathHook& h, Real x);
Real m_cosh(MathHook& h, Real x);
Real m_sinh(MathHook& h, Real x);
Real m_tanh(MathHook& h, Real x);
Real m_exp(MathHook& h, Real x);
Real m_log(MathHook& h, Real x);
// The base-10 and base-2 logarithms, correctly rounded; they fail as log
// fails, in its name and with its substitute.
Real m_log10(MathHook& h, Real x);
Real m_log2(MathHook& h, Real x);
Real m_sqrt(MathHook& h, Real x);
Real m_pow(MathHook& h, Real x, Real y);
