// Microbenchmarks of the hot paths: the number reader and writer, the token
// scanner and the evaluator. Built twice (micro_soft, micro_hw) so that a
// change that slows either number type shows.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>

#include "calc.h"
#include "eval/evaluator.h"
#include "eval/scanner.h"
#include "eval/state.h"
#include "notation/numread.h"
#include "notation/numwrite.h"
#include "notation/state.h"
#include "platform/real.h"
#include "support.h"

namespace {

// Times one call of the reader, the writer, the evaluator or the scanner per iteration, on a
// calculator built once before the timed loop. Results go to DoNotOptimize so the work isn't
// discarded. The registrations at the end supply each text or value and its base.
void readNumber(benchmark::State& state, const char* text, double base)
{
    support::Calculator f;
    // eval copies inputBase into workInputBase before it reads anything. a2d is called here
    // without eval, so the working base is set directly.
    f.c.opt.workInputBase = base;
    for (auto _ : state) {
        Real v = 0;
        benchmark::DoNotOptimize(a2d(f.c, v, text));
        // a2d returns the count of characters read and delivers the number through v, so both are
        // kept alive.
        benchmark::DoNotOptimize(v);
    }
}

// A fracDigits of 0 leaves the number of fractional digits to the writer.
void writeNumber(benchmark::State& state, double value, double base, int fracDigits = 0)
{
    support::Calculator f;
    f.c.opt.workOutputBase = base;
    f.c.opt.fracDigits = static_cast<int16_t>(fracDigits);
    for (auto _ : state) benchmark::DoNotOptimize(d2a(f.c, value));
}

void evaluate(benchmark::State& state, const char* expr)
{
    support::Calculator f;
    char text[160];
    for (auto _ : state) {
        // The expression is copied afresh into a writable buffer for each pass, and the copy is
        // part of the measured time. It must fit in 160 bytes with its NUL, as strcpy checks
        // nothing.
        std::strcpy(text, expr);
        // The calculator lives through all iterations, so anything printed would otherwise pile up
        // in out.
        f.out.clear();
        benchmark::DoNotOptimize(eval(f.c, text));
    }
}

void scanTokens(benchmark::State& state, const char* expr)
{
    support::Calculator f;
    char text[160];
    for (auto _ : state) {
        std::strcpy(text, expr);
        // The same scanner fields that eval resets before its first gettoken; without the new
        // cursor, the next pass would start at the end of the text.
        f.c.scan.scanCursor = text;
        f.c.scan.parenDepth = 0;
        f.c.scan.tokenKind = kEndToken;
        // The test follows the call, so the kEndToken set above doesn't end the loop before the
        // first token.
        do {
            gettoken(f.c);
        } while (f.c.scan.tokenKind != kEndToken);
    }
}

}  // namespace

BENCHMARK_CAPTURE(readNumber, decimal, "3.14159265358979", 10);
BENCHMARK_CAPTURE(readNumber, exponent, "6.02214076e23", 10);
BENCHMARK_CAPTURE(readNumber, hex_prefix, "#7FFFFFFF", 10);
BENCHMARK_CAPTURE(readNumber, sexagesimal, ":12:34:56.789", 10);
BENCHMARK_CAPTURE(readNumber, integer, "65536", 10);
BENCHMARK_CAPTURE(readNumber, short_fraction, "0.75", 10);
BENCHMARK_CAPTURE(readNumber, digits19, "1234567890.123456789", 10);
BENCHMARK_CAPTURE(readNumber, roundtrip17, "2.7182818284590451e-5", 10);
BENCHMARK_CAPTURE(readNumber, subnormal, "4.9406564584124654e-324", 10);
BENCHMARK_CAPTURE(readNumber, huge_exponent, "1e-999999999", 10);
BENCHMARK_CAPTURE(readNumber, digits150,
                  "3.14159265358979323846264338327950288419716939937510582097494459230781640628"
                  "6208998628034825342117067982148086513282306647093844609550582231725359408128",
                  10);
// In base 7.25 the exponent digits 10 are 7.25: a power with a fraction.
BENCHMARK_CAPTURE(readNumber, fractional_power, "3.5e10", 7.25);
// Typical results: a whole number, short and long decimals, a value whose
// shortest text has more digits than are shown, a large and a tiny one.
BENCHMARK_CAPTURE(writeNumber, whole, 65536, 10);
BENCHMARK_CAPTURE(writeNumber, decimal, 3.14159265358979, 10);
BENCHMARK_CAPTURE(writeNumber, short_decimal, 123456.789, 10);
// In doubles this sum is 0.30000000000000004, not 0.3.
BENCHMARK_CAPTURE(writeNumber, sum_0_1_0_2, 0.1 + 0.2, 10);
BENCHMARK_CAPTURE(writeNumber, third, 1.0 / 3, 10);
BENCHMARK_CAPTURE(writeNumber, sqrt2_times_1e6, 1414213.562373095, 10);
BENCHMARK_CAPTURE(writeNumber, large, 6.02214076e23, 10);
BENCHMARK_CAPTURE(writeNumber, small, 4.5e-13, 10);
BENCHMARK_CAPTURE(writeNumber, tiny, 6.62607015e-34, 10);
BENCHMARK_CAPTURE(writeNumber, fixed20, 1.0 / 7, 10, 20);
BENCHMARK_CAPTURE(writeNumber, base16, 123456.789, 16);
BENCHMARK_CAPTURE(writeNumber, base16_whole, 2000000011, 16);
BENCHMARK_CAPTURE(writeNumber, base2, 0.1, 2);
BENCHMARK_CAPTURE(writeNumber, base8_large, 6.02214076e23, 8);
BENCHMARK_CAPTURE(writeNumber, base36, 0.1, 36);
// About 12:34:56.789: 0.5824413 * 60 = 34.946478, and 0.946478 * 60 = 56.78868.
BENCHMARK_CAPTURE(writeNumber, base60, 12.5824413, 60);
BENCHMARK_CAPTURE(scanTokens, mixed, "(1.5+Pi)*2^3-#FF/7%3&255||~0");
BENCHMARK_CAPTURE(evaluate, arithmetic, "(1.5+2.25)*3-4/7^2");
BENCHMARK_CAPTURE(evaluate, bitwise, "(255&15|48)<<2||~0>>3");
BENCHMARK_CAPTURE(evaluate, variables, "Pi*Pi-Pi/2+Pi^3");

BENCHMARK_MAIN();
