// The larger run of the software arithmetic's check: qiro's + - * / against
// the hardware, bit for bit, on many more operand pairs than the unit test
// takes (100 million by default), exp, log, sin and cos against MPFR on a
// hundredth as many arguments, and the time of one operation through the
// integer unit and through MPFR alone.
//
//     build/bench/arith_check [pairs] [seed]
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "operand_pairs.h"
#include "platform/real.h"

namespace {

uint64_t bitsOf(double d)
{
    uint64_t b;
    std::memcpy(&b, &d, sizeof b);
    return b;
}

bool same(double x, double y) { return bitsOf(x) == bitsOf(y) || (std::isnan(x) && std::isnan(y)); }

double seconds(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

}  // namespace

int main(int argc, char** argv)
{
    const long pairs = argc > 1 ? std::atol(argv[1]) : 100000000;
    const uint64_t seed = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 1;
    OperandPairs gen(seed);
    long mismatches = 0;
    for (long i = 0; i < pairs; ++i) {
        double a, b;
        gen.next(a, b);
        const Real x = a, y = b;
        const double got[4] = {toD(x + y), toD(x - y), toD(x * y), toD(x / y)};
        const double want[4] = {a + b, a - b, a * b, a / b};
        for (int k = 0; k < 4; ++k) {
            if (same(got[k], want[k])) continue;
            if (++mismatches <= 20) std::printf("%a %c %a: %a, not %a\n", a, "+-*/"[k], b, got[k], want[k]);
        }
    }
    std::printf("%ld pairs, %ld operations, %ld differ from the hardware\n", pairs, 4 * pairs, mismatches);

    // The functions on the same operands, wide and narrow.
    const struct {
        char op;
        Real (*f)(Real);
    } functions[] = {{'E', rexp}, {'L', rlog}, {'S', rsin}, {'C', rcos}};
    long functionMismatches = 0;
    const long arguments = pairs / 100;
    for (const auto& fn : functions) {
        for (long i = 0; i < arguments; ++i) {
            double a, b;
            gen.next(a, b);
            const double x = fn.op == 'L' ? std::fabs(a) : (i & 1) ? a : std::fmod(a, 1024.0);
            const double got = toD(fn.f(x)), want = softfp::viaMpfr(fn.op, x, 0);
            if (same(got, want)) continue;
            if (++functionMismatches <= 20) std::printf("%c(%a): %a, not %a\n", fn.op, x, got, want);
        }
    }
    std::printf("%ld arguments of each of exp, log, sin, cos, %ld differ from MPFR\n", arguments,
                functionMismatches);
    mismatches += functionMismatches;

    // Timing on ordinary operands: normal numbers of moderate size.
    std::vector<double> v(1 << 16);
    std::mt19937_64 rng(seed);
    std::uniform_real_distribution<double> dist(-1e6, 1e6);
    for (double& d : v) d = dist(rng);
    std::vector<double> small(v.size());  // arguments of the functions, within +-500
    for (size_t i = 0; i < v.size(); ++i) small[i] = v[i] / 2000;
    const size_t mask = v.size() - 1;
    const long rounds = 400000;
    std::printf("%-4s %14s %14s\n", "op", "integer unit", "MPFR alone");
    for (char op : {'+', '-', '*', '/', 'E', 'L', 'S', 'C'}) {
        double sink = 0;
        auto t0 = std::chrono::steady_clock::now();
        for (long i = 0; i < rounds; ++i) {
            const bool function = op >= 'A';
            const Real x = function ? small[i & mask] : v[i & mask], y = v[(i * 7 + 3) & mask];
            Real r;
            switch (op) {
            case '+': r = x + y; break;
            case '-': r = x - y; break;
            case '*': r = x * y; break;
            case '/': r = x / y; break;
            case 'E': r = rexp(x); break;
            case 'L': r = rlog(rfabs(x)); break;
            case 'S': r = rsin(x); break;
            default: r = rcos(x); break;
            }
            sink += toD(r);
        }
        const double fast = seconds(t0);
        t0 = std::chrono::steady_clock::now();
        for (long i = 0; i < rounds; ++i) {
            const double x = op >= 'A' ? small[i & mask] : v[i & mask];
            sink += softfp::viaMpfr(op, op == 'L' ? std::fabs(x) : x, v[(i * 7 + 3) & mask]);
        }
        const double slow = seconds(t0);
        std::printf("%-4c %11.1f ns %11.1f ns%s\n", op, 1e9 * fast / rounds, 1e9 * slow / rounds,
                    sink == 12345.678 ? " " : "");
    }
    return mismatches == 0 ? 0 : 1;
}
