// The elementary functions as the calculator computes them (rsin, ...)
// against the C library's extended-precision result rounded once, which is
// what qiro87 did before it tested that rounding: the difference is the cost
// of the test and of the exact computation of the rare results it doubts.
// In micro_soft the first figure is the software arithmetic instead.
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

#include "eval/function_table.h"
#include "eval/operators.h"
#include "notation/state.h"
#include "platform/real.h"
#include "report/messages.h"
#include "support.h"

namespace {

std::vector<double> arguments(double lo, double hi)
{
    std::mt19937_64 rng(42);
    std::uniform_real_distribution<double> u(lo, hi);
    std::vector<double> v(4096);
    for (double& x : v) x = u(rng);
    return v;
}

void calculator(benchmark::State& state, Real (*f)(Real), double lo, double hi)
{
    const std::vector<double> args = arguments(lo, hi);
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(f(args[i]));
        i = (i + 1) % args.size();
    }
}

void extendedOnly(benchmark::State& state, long double (*f)(long double), double lo, double hi)
{
    const std::vector<double> args = arguments(lo, hi);
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(static_cast<double>(f(args[i])));
        i = (i + 1) % args.size();
    }
}

void calculatorPow(benchmark::State& state)
{
    const std::vector<double> xs = arguments(0.01, 100), ys = arguments(-30.5, 30.5);
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(rpow(xs[i], ys[i]));
        i = (i + 1) % xs.size();
    }
}

void extendedPow(benchmark::State& state)
{
    const std::vector<double> xs = arguments(0.01, 100), ys = arguments(-30.5, 30.5);
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(static_cast<double>(powl(xs[i], ys[i])));
        i = (i + 1) % xs.size();
    }
}

}  // namespace

BENCHMARK_CAPTURE(calculator, sin, rsin, -7.0, 7.0);
BENCHMARK_CAPTURE(extendedOnly, sin, sinl, -7.0, 7.0);
BENCHMARK_CAPTURE(calculator, atan, ratan, -10.0, 10.0);
BENCHMARK_CAPTURE(extendedOnly, atan, atanl, -10.0, 10.0);
BENCHMARK_CAPTURE(calculator, exp, rexp, -700.0, 700.0);
BENCHMARK_CAPTURE(extendedOnly, exp, expl, -700.0, 700.0);
BENCHMARK_CAPTURE(calculator, log, rlog, 1e-3, 1e6);
BENCHMARK_CAPTURE(extendedOnly, log, logl, 1e-3, 1e6);
BENCHMARK_CAPTURE(calculator, tanh, rtanh, -3.0, 3.0);
BENCHMARK_CAPTURE(extendedOnly, tanh, tanhl, -3.0, 3.0);
BENCHMARK(calculatorPow);
BENCHMARK(extendedPow);

// The functions of the angle family and the logarithms as a statement
// applies them (operate, in the angle unit given), against the formulas
// they replace: the argument divided by 57.29577951308232, the reciprocal of
// a rounded result, the logarithm formulas of the inverse hyperbolic
// functions, ln x / ln 10, and a quotient of rounded factorials.
namespace {

struct Call {
    const char* name;
    bool degrees;
    double lo, hi;
};

void statement(benchmark::State& state, Call call)
{
    support::Calculator calc;
    calc.c.opt.degreeMode = call.degrees ? 1 : 0;
    const int16_t code = functionCode(call.name);
    const std::vector<double> args = arguments(call.lo, call.hi);
    size_t i = 0;
    for (auto _ : state) {
        startStatement(calc.c);
        benchmark::DoNotOptimize(operate(calc.c, args[i], code, args[i]));
        i = (i + 1) % args.size();
    }
}

// The same loop as calculator's, under a name of its own in the results.
void formula(benchmark::State& state, Real (*f)(Real), double lo, double hi) { calculator(state, f, lo, hi); }

constexpr double kDegPerRad = 57.29577951308232;
Real sinOfDegrees(Real x) { return rsin(x / kDegPerRad); }
Real secOfRadians(Real x) { return 1 / rcos(x); }
Real sinhOfDegrees(Real x) { return rsinh(x / kDegPerRad); }
Real asecOfRadians(Real x) { return racos(1 / x); }
Real asinhByLogarithm(Real m) { return rlog(m + rsqrt(m * m + 1)); }
Real atanDegrees(Real x) { return ratan(x) * 180 / 3.141592653589793; }
Real log10ByQuotient(Real x) { return rlog(x) / rlog(10); }
Real sin2OfRadians(Real x)
{
    const Real r = rsin(x);
    return r * r;
}
Real sin2OfDegrees(Real x)
{
    const Real r = rdegrees(1, x);
    return r * r;
}
Real cosh3OfRadians(Real x)
{
    const Real r = rcosh(x);
    return r * r * r;
}
Real degByConstant(Real x) { return x * kDegPerRad; }
Real radByConstant(Real x) { return x / kDegPerRad; }
Real factorialByProduct(Real x)
{
    Real r = 1;
    for (int i = 1; Real(i) <= x; ++i) r = r * i;
    return r;
}
Real roundBySum(Real x)
{
    const Real s = x + Real(0.5);
    const Real t = rtrunc(s);
    return s < 0 && t != s ? t - 1 : t;
}
Real combByFactorials(Real)
{
    Real a = 1, b = 1, d = 1;
    for (int i = 1; i <= 60; ++i) a = a * i;
    for (int i = 1; i <= 30; ++i) b = b * i;
    for (int i = 1; i <= 30; ++i) d = d * i;
    return a / b / d;
}

}  // namespace

BENCHMARK_CAPTURE(statement, SIN_deg, Call{"SIN", true, -720, 720});
BENCHMARK_CAPTURE(formula, SIN_deg_old, sinOfDegrees, -720.0, 720.0);
BENCHMARK_CAPTURE(statement, SIN_rad, Call{"SIN", false, -7, 7});
BENCHMARK_CAPTURE(formula, SIN_rad_old, rsin, -7.0, 7.0);
BENCHMARK_CAPTURE(statement, SEC_rad, Call{"SEC", false, -7, 7});
BENCHMARK_CAPTURE(formula, SEC_rad_old, secOfRadians, -7.0, 7.0);
BENCHMARK_CAPTURE(statement, SEC_deg, Call{"SEC", true, -720, 720});
BENCHMARK_CAPTURE(statement, SINH_deg, Call{"SINH", true, -2000, 2000});
BENCHMARK_CAPTURE(formula, SINH_deg_old, sinhOfDegrees, -2000.0, 2000.0);
BENCHMARK_CAPTURE(statement, ASEC_rad, Call{"ASEC", false, 1, 100});
BENCHMARK_CAPTURE(formula, ASEC_rad_old, asecOfRadians, 1.0, 100.0);
BENCHMARK_CAPTURE(statement, ASINH_rad, Call{"ASINH", false, 0, 100});
BENCHMARK_CAPTURE(formula, ASINH_rad_old, asinhByLogarithm, 0.0, 100.0);
BENCHMARK_CAPTURE(statement, ASINH_deg, Call{"ASINH", true, 0, 100});
BENCHMARK_CAPTURE(statement, ATAN_deg, Call{"ATAN", true, -10, 10});
BENCHMARK_CAPTURE(formula, ATAN_deg_old, atanDegrees, -10.0, 10.0);
BENCHMARK_CAPTURE(statement, LOG10, Call{"LOG10", true, 1e-3, 1e6});
BENCHMARK_CAPTURE(formula, LOG10_old, log10ByQuotient, 1e-3, 1e6);
BENCHMARK_CAPTURE(formula, COMB_60_30_old, combByFactorials, 0.0, 1.0);
BENCHMARK_CAPTURE(statement, SIN2_rad, Call{"SIN2", false, -7, 7});
BENCHMARK_CAPTURE(formula, SIN2_rad_old, sin2OfRadians, -7.0, 7.0);
BENCHMARK_CAPTURE(statement, SIN2_deg, Call{"SIN2", true, -720, 720});
BENCHMARK_CAPTURE(formula, SIN2_deg_old, sin2OfDegrees, -720.0, 720.0);
BENCHMARK_CAPTURE(statement, COSH3_rad, Call{"COSH3", false, -200, 200});
BENCHMARK_CAPTURE(formula, COSH3_rad_old, cosh3OfRadians, -200.0, 200.0);
BENCHMARK_CAPTURE(statement, DEG, Call{"DEG", true, -10, 10});
BENCHMARK_CAPTURE(formula, DEG_old, degByConstant, -10.0, 10.0);
BENCHMARK_CAPTURE(statement, RAD, Call{"RAD", true, -720, 720});
BENCHMARK_CAPTURE(formula, RAD_old, radByConstant, -720.0, 720.0);
BENCHMARK_CAPTURE(statement, ROUND, Call{"ROUND", true, -1e6, 1e6});
BENCHMARK_CAPTURE(formula, ROUND_old, roundBySum, -1e6, 1e6);

namespace {
void comb6030(benchmark::State& state)
{
    support::Calculator calc;
    const int16_t code = functionCode("COMB");
    for (auto _ : state) {
        calc.out.clear();
        benchmark::DoNotOptimize(operate(calc.c, 60, code, 30));
    }
}
}  // namespace
BENCHMARK(comb6030);

namespace {
// n! of 0 to 170 in turn, as the operator applies it and as the product of
// the whole numbers it replaces.
void factorialOperator(benchmark::State& state)
{
    support::Calculator calc;
    int n = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(operate(calc.c, n, '!', 0));
        n = (n + 1) % 171;
    }
}
void factorialProduct(benchmark::State& state)
{
    int n = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(factorialByProduct(n));
        n = (n + 1) % 171;
    }
}
void comb1000(benchmark::State& state)
{
    support::Calculator calc;
    const int16_t code = functionCode("COMB");
    for (auto _ : state) benchmark::DoNotOptimize(operate(calc.c, 1000, code, 500));
}
}  // namespace
BENCHMARK(factorialOperator);
BENCHMARK(factorialProduct);
BENCHMARK(comb1000);
