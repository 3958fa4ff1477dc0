// The number type of the calculator.
//
// Every value is an IEEE binary64 number. The qiro program (QIRO_SOFT) does
// all of its arithmetic in software, so each operation gives the correctly
// rounded double, the same bits on any machine. The common cases stay in
// the integer unit: + - * / of normal doubles with a normal result, whole
// powers up to the 64th (and their reciprocals where the power is exact)
// and truncation exactly, EXP, LOG, SIN and COS of ordinary arguments in
// fixed point wherever an error bound proves the rounding. Everything else
// (subnormals, infinities, NaN, overflow, the doubted fixed-point results,
// the other functions) goes through GNU MPFR at 53 bits with the binary64
// exponent range and subnormals. qiro87 uses the hardware unit and the C
// library (hwfp below). Numeric code is written once against Real and the
// r* functions below.
#pragma once

#include <cmath>
#include <cstdint>

#if QIRO_SOFT

namespace softfp {
double add(double a, double b);
double sub(double a, double b);
double mul(double a, double b);
double div(double a, double b);
double trunc(double a);
double sqrt(double a);
double exp(double a);
double log(double a);
double pow(double a, double b);
double sin(double a);
double cos(double a);
double tan(double a);
double sinh(double a);
double cosh(double a);
double tanh(double a);
double asin(double a);
double acos(double a);
double atan(double a);
double asinh(double a);
double acosh(double a);
double atanh(double a);
double log10(double a);
double log2(double a);
// True when a double converts to the software form and back unchanged (a
// check for the tests).
bool conversionsExact(double d);
// True when MPFR's fields mean what the direct conversions assume: they
// agree with the library's own conversions on doubles that set every field
// differently (for the tests).
bool directConversions();
// The operation op (one of + - * / ^, or E, L, S, C for exp, log, sin and
// cos of a) computed by MPFR alone, without the integer unit's short cuts:
// the reference of tests and benchmarks.
double viaMpfr(char op, double a, double b);
}  // namespace softfp

class Real {
public:
    constexpr Real() : v_(0.0) {}
    constexpr Real(double d) : v_(d) {}  // NOLINT: literals and stored doubles convert freely
    constexpr Real(int i) : v_(i) {}     // NOLINT
    constexpr Real(long i) : v_(static_cast<double>(i)) {}           // NOLINT
    constexpr Real(long long i) : v_(static_cast<double>(i)) {}      // NOLINT
    constexpr Real(unsigned i) : v_(i) {}                            // NOLINT
    constexpr Real(unsigned long i) : v_(static_cast<double>(i)) {}  // NOLINT
    constexpr double bits() const { return v_; }

    friend Real operator+(Real a, Real b) { return softfp::add(a.v_, b.v_); }
    friend Real operator-(Real a, Real b) { return softfp::sub(a.v_, b.v_); }
    friend Real operator*(Real a, Real b) { return softfp::mul(a.v_, b.v_); }
    friend Real operator/(Real a, Real b) { return softfp::div(a.v_, b.v_); }
    friend constexpr Real operator-(Real a) { return Real(-a.v_); }  // sign flip is exact
    Real& operator+=(Real b) { return *this = *this + b; }
    Real& operator-=(Real b) { return *this = *this - b; }
    Real& operator*=(Real b) { return *this = *this * b; }
    Real& operator/=(Real b) { return *this = *this / b; }
    friend constexpr bool operator==(Real a, Real b) { return a.v_ == b.v_; }
    friend constexpr bool operator!=(Real a, Real b) { return a.v_ != b.v_; }
    friend constexpr bool operator<(Real a, Real b) { return a.v_ < b.v_; }
    friend constexpr bool operator>(Real a, Real b) { return a.v_ > b.v_; }
    friend constexpr bool operator<=(Real a, Real b) { return a.v_ <= b.v_; }
    friend constexpr bool operator>=(Real a, Real b) { return a.v_ >= b.v_; }

private:
    double v_;
};

inline Real rtrunc(Real x) { return softfp::trunc(x.bits()); }
inline Real rsqrt(Real x) { return softfp::sqrt(x.bits()); }
inline Real rexp(Real x) { return softfp::exp(x.bits()); }
inline Real rlog(Real x) { return softfp::log(x.bits()); }
inline Real rpow(Real x, Real y) { return softfp::pow(x.bits(), y.bits()); }
inline Real rsin(Real x) { return softfp::sin(x.bits()); }
inline Real rcos(Real x) { return softfp::cos(x.bits()); }
inline Real rtan(Real x) { return softfp::tan(x.bits()); }
inline Real rsinh(Real x) { return softfp::sinh(x.bits()); }
inline Real rcosh(Real x) { return softfp::cosh(x.bits()); }
inline Real rtanh(Real x) { return softfp::tanh(x.bits()); }
inline Real rasin(Real x) { return softfp::asin(x.bits()); }
inline Real racos(Real x) { return softfp::acos(x.bits()); }
inline Real ratan(Real x) { return softfp::atan(x.bits()); }
inline Real rasinh(Real x) { return softfp::asinh(x.bits()); }
inline Real racosh(Real x) { return softfp::acosh(x.bits()); }
inline Real ratanh(Real x) { return softfp::atanh(x.bits()); }
inline Real rlog10(Real x) { return softfp::log10(x.bits()); }
inline Real rlog2(Real x) { return softfp::log2(x.bits()); }
// cos, sin, tan, cot, sec and csc (f 0 to 5, as truefn::Circular) of x
// degrees, correctly rounded; a pole is an infinity.
Real rdegrees(int f, Real x);
// acos, asin, atan and acot (f 0 to 3, as truefn::Inverse) of x in
// degrees, correctly rounded.
Real rdegreesInverse(int f, Real x);

#else

using Real = double;

namespace hwfp {
// pow as the C library computes it, except that a whole power of a double
// whose exact value fits 128 bits is rounded from that exact value: the
// library can round a result that lies exactly half-way the wrong way
// (10^23, 3^34), and the software arithmetic never does.
double pow(double x, double y);
// The elementary functions, correctly rounded: computed in the FPU's
// extended precision and rounded once to double, except where that result
// lies so close to the half-way point between two doubles that its own
// error could tip the rounding; those few are computed exactly.
double exp(double x);
double log(double x);
double sin(double x);
double cos(double x);
double tan(double x);
double sinh(double x);
double cosh(double x);
double tanh(double x);
double asin(double x);
double acos(double x);
double atan(double x);
double asinh(double x);
double acosh(double x);
double atanh(double x);
double log10(double x);
double log2(double x);
// cos, sin, tan, cot, sec and csc (f 0 to 5) of x degrees: the angle
// reduced exactly to within 45 degrees of a multiple of 90, its function in
// extended precision, rounded with the test below; the exact values and
// poles (at multiples of 15 degrees) and the doubted results come from
// MPFR.
double degrees(int f, double x);
// acos, asin, atan and acot (f 0 to 3) of x in degrees: the extended
// result times 180/pi in extended precision, rounded the same way.
double degreesInverse(int f, double x);
// True when the extended result r may round to another double than the
// exact value it approximates (for the tests).
bool mayRoundWrong(long double r);
}  // namespace hwfp

inline double rtrunc(double x) { return std::trunc(x); }
inline double rsqrt(double x) { return std::sqrt(x); }
inline double rpow(double x, double y) { return hwfp::pow(x, y); }
inline double rexp(double x) { return hwfp::exp(x); }
inline double rlog(double x) { return hwfp::log(x); }
inline double rsin(double x) { return hwfp::sin(x); }
inline double rcos(double x) { return hwfp::cos(x); }
inline double rtan(double x) { return hwfp::tan(x); }
inline double rsinh(double x) { return hwfp::sinh(x); }
inline double rcosh(double x) { return hwfp::cosh(x); }
inline double rtanh(double x) { return hwfp::tanh(x); }
inline double rasin(double x) { return hwfp::asin(x); }
inline double racos(double x) { return hwfp::acos(x); }
inline double ratan(double x) { return hwfp::atan(x); }
inline double rasinh(double x) { return hwfp::asinh(x); }
inline double racosh(double x) { return hwfp::acosh(x); }
inline double ratanh(double x) { return hwfp::atanh(x); }
inline double rlog10(double x) { return hwfp::log10(x); }
inline double rlog2(double x) { return hwfp::log2(x); }
// cos, sin, tan, cot, sec and csc (f 0 to 5, as truefn::Circular) of x
// degrees, correctly rounded; a pole is an infinity.
inline double rdegrees(int f, double x) { return hwfp::degrees(f, x); }
// acos, asin, atan and acot (f 0 to 3, as truefn::Inverse) of x in
// degrees, correctly rounded.
inline double rdegreesInverse(int f, double x) { return hwfp::degreesInverse(f, x); }

#endif

// The double that carries the value: for printing with %g and for exact
// conversions. No arithmetic is done on it.
inline double toD(Real x)
{
#if QIRO_SOFT
    return x.bits();
#else
    return x;
#endif
}

inline Real rfabs(Real x) { return x < 0 ? -x : x; }
inline bool risnan(Real x) { return x != x; }
inline bool risfinite(Real x) { return std::isfinite(toD(x)); }

// The long limit: the largest signed 32-bit value.
constexpr int32_t kLongLimit = 2147483647;

// Whole-number conversion used by the operators: values within the long
// limit truncate toward zero, everything else (-2^31 and NaN included) is 0.
inline int32_t toLong(Real x)
{
    if (!(x >= -kLongLimit && x <= kLongLimit)) return 0;
    return static_cast<int32_t>(toD(rtrunc(x)));
}
