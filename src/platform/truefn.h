// The functions of the angle family that no hardware or fast software path
// gives, correctly rounded to the nearest double in both programs: the
// trigonometric functions of an angle in degrees (reduced exactly, so that
// multiples of 30, 45 and 90 degrees give their exact values), the
// reciprocal functions as one rounding of the true value, the inverse
// functions of 1/x without rounding 1/x, and results in degrees without a
// rounded pi. Each is computed by MPFR, in a precision raised until the
// result's rounding is certain. qiro takes them all from here; qiro87
// takes the circular functions of degrees from its extended precision
// where its rounding test trusts that, and everything else from here.
//
// The arguments are doubles inside the function's domain (the callers
// report the domain errors first). A pole gives an infinity, a result beyond
// the double range an infinity with its sign, a result below it a zero.
#pragma once

#include <cstdint>

namespace truefn {

enum class Circular : uint8_t { kCos, kSin, kTan, kCot, kSec, kCsc };
enum class Hyperbolic : uint8_t { kCosh, kSinh, kTanh, kCoth, kSech, kCsch };

// f(x) with x in degrees.
double degrees(Circular f, double x);
// f(x) with x in radians; used for cot, sec and csc (the others have their
// own fast paths).
double radians(Circular f, double x);
// f(x * pi / 180).
double hyperbolicDegrees(Hyperbolic f, double x);
// f(x) with x in radians; used for coth, sech and csch.
double hyperbolicRadians(Hyperbolic f, double x);

// The inverse functions, their result in degrees or in radians. The
// circular ones take x with its sign (acot(x) is atan(1/x), asec(x) is
// acos(1/x), acsc(x) is asin(1/x)); the hyperbolic ones take m = |x| and
// give the value for m (the calculator makes them odd).
enum class Inverse : uint8_t {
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
};
double inverse(Inverse f, double x, bool inDegrees);

// The squared and cubed forms (n 2 or 3): f(x)^n rounded once, with the
// arguments of the functions above (m = |x| for the inverse hyperbolic
// ones). An infinity beyond the double range.
double circularPower(Circular f, double x, bool inDegrees, unsigned n);
double hyperbolicPower(Hyperbolic f, double x, bool inDegrees, unsigned n);
double inversePower(Inverse f, double x, bool inDegrees, unsigned n);

// x * 180 / pi and x * pi / 180, rounded once; an infinity beyond the
// double range.
double radiansToDegrees(double x);
double degreesToRadians(double x);

// n! rounded once, for n up to 170.
double factorial(unsigned n);

// The factorial counts of the calculator, whose x! is that of the whole
// part of x (1 below 1): a! / (a - b)!, and that over b! when choosing, for
// 0 <= b <= a, the difference exact. The exact integer rounded once; an
// infinity beyond the double range.
double arrangements(double a, double b, bool choosing);
// The natural logarithm of the same count (for the report of its overflow).
double logArrangements(double a, double b, bool choosing);

}  // namespace truefn
