// FACTOR's worst cases (a prime and products of two primes near the square
// root of the limit, where trial division runs longest), uniform random
// numbers with each kernel, the sieve alone, and PRIMES listings written
// into memory, for both number types.
#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

#include "calc.h"
#include "notation/state.h"
#include "numtheory/numtheory.h"
#include "numtheory/sieve.h"
#include "numtheory/state.h"
#include "support.h"

namespace {

void factorText(benchmark::State& state)
{
    const int32_t n = static_cast<int32_t>(state.range(0));
    char buf[kFactorTextSize];
    for (auto _ : state) {
        benchmark::DoNotOptimize(writeFactorization(buf, sizeof buf, n));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(factorText)->Arg(2147483647)->Arg(2147117569)->Arg(2146654199)->Arg(2147483646)->Arg(360);

// Uniform random numbers below 2^31, the common case: most keep a large
// prime factor, so the trial division runs to the root of what is left.
void factorUniform(benchmark::State& state, TrialLanes lanes)
{
    std::mt19937 rng(16);
    std::vector<int32_t> numbers(4096);
    for (int32_t& n : numbers) n = static_cast<int32_t>(rng() >> 1) | 1;
    char buf[kFactorTextSize];
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(writeFactorization(buf, sizeof buf, numbers[i++ % numbers.size()], lanes));
        benchmark::ClobberMemory();
    }
}
BENCHMARK_CAPTURE(factorUniform, widest, TrialLanes::kWidest);
BENCHMARK_CAPTURE(factorUniform, narrow, TrialLanes::kNarrow);

// The sieve without the listing: the count of the primes in a range.
void sieveCount(benchmark::State& state, uint32_t lo, uint32_t hi)
{
    for (auto _ : state) {
        sieve::Segments s;
        sieve::Words w{};
        uint32_t n = 0;
        if (s.start(lo, hi))
            while (s.next(w)) n += sieve::countPrimes(w);
        benchmark::DoNotOptimize(n);
    }
}
BENCHMARK_CAPTURE(sieveCount, to_1e6, 0, 1000000);
BENCHMARK_CAPTURE(sieveCount, to_1e8, 0, 100000000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(sieveCount, top_1e8, 2047483647, 2147483647)->Unit(benchmark::kMillisecond);

void primesListing(benchmark::State& state, double min, double max, double base)
{
    support::Calculator calc;
    Calc& c = calc.c;
    std::string& out = calc.out;
    c.opt.outputBase = c.opt.workOutputBase = base;
    for (auto _ : state) {
        out.clear();
        benchmark::DoNotOptimize(primes(c, min, max));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * out.size()));
}
BENCHMARK_CAPTURE(primesListing, to_1e6, 0, 1e6, 10);
BENCHMARK_CAPTURE(primesListing, to_1e6_base16, 0, 1e6, 16);
BENCHMARK_CAPTURE(primesListing, top_1e6, 2147483647 - 1e6, 2147483647, 10)->Unit(benchmark::kMillisecond);

}  // namespace
