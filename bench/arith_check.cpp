// The larger run of the software arithmetic's check: qiro's + - * / against
// the hardware, bit for bit, on many more operand pairs than the unit test
// takes (100 million by default), and the time of one operation through the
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
            if (++mismatches <= 20)
                std::printf("%a %c %a: %a, not %a\n", a, "+-*/"[k], b, got[k], want[k]);
        }
    }
    std::printf("%ld pairs, %ld operations, %ld differ from the hardware\n", pairs, 4 * pairs, mismatches);

    // Timing on ordinary operands: normal numbers of moderate size.
    std::vector<double> v(1 << 16);
    std::mt19937_64 rng(seed);
    std::uniform_real_distribution<double> dist(-1e6, 1e6);
    for (double& d : v) d = dist(rng);
    const size_t mask = v.size() - 1;
    const long rounds = 4000000;
    std::printf("%-4s %14s %14s\n", "op", "integer unit", "MPFR alone");
    for (char op : {'+', '-', '*', '/'}) {
        double sink = 0;
        auto t0 = std::chrono::steady_clock::now();
        for (long i = 0; i < rounds; ++i) {
            const Real x = v[i & mask], y = v[(i * 7 + 3) & mask];
            const Real r = op == '+' ? x + y : op == '-' ? x - y : op == '*' ? x * y : x / y;
            sink += toD(r);
        }
        const double fast = seconds(t0);
        t0 = std::chrono::steady_clock::now();
        for (long i = 0; i < rounds; ++i) sink += softfp::viaMpfr(op, v[i & mask], v[(i * 7 + 3) & mask]);
        const double slow = seconds(t0);
        std::printf("%-4c %11.1f ns %11.1f ns%s\n", op, 1e9 * fast / rounds, 1e9 * slow / rounds,
                    sink == 12345.678 ? " " : "");
    }
    return mismatches == 0 ? 0 : 1;
}
