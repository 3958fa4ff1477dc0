// The elementary functions as the calculator computes them (rsin, ...)
// against the C library's extended-precision result rounded once, which is
// what qiro87 did before it tested that rounding: the difference is the cost
// of the test and of the exact computation of the rare results it doubts.
// In micro_soft the first figure is the software arithmetic instead.
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

#include "platform/real.h"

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
