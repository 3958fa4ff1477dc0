// Pairs of doubles that reach every road through the software arithmetic:
// random bit patterns (subnormals, infinities and NaN among them), sparse
// and full mantissas that make ties and exact results, exponents close
// together (cancellation in a difference) and exponent sums and differences
// at the edges of the normal range (products and quotients that overflow,
// underflow or just stay normal). The arithmetic's unit test and its larger
// run in bench/ share them.
#pragma once

#include <cstdint>
#include <cstring>
#include <random>

class OperandPairs {
public:
    explicit OperandPairs(uint64_t seed) : rng_(seed) {}

    void next(double& a, double& b)
    {
        const int ea = exponent();
        int eb;
        switch (rng_() % 6) {
        case 0: eb = exponent(); break;
        case 1:  // near a: sums that cancel, quotients near 1
            eb = ea + static_cast<int>(rng_() % 121) - 60;
            break;
        case 2:  // a product near the top or the bottom of the range
            eb = ((rng_() & 1) ? 2046 + 1023 : 1023) - ea + static_cast<int>(rng_() % 7) - 3;
            break;
        case 3:  // a quotient near the top or the bottom of the range
            eb = ea - ((rng_() & 1) ? 2046 - 1023 : 1 - 1023) + static_cast<int>(rng_() % 7) - 3;
            break;
        default: eb = ea + static_cast<int>(rng_() % 7) - 3; break;
        }
        a = make(ea);
        b = make(eb < 0 ? 0 : eb > 2047 ? 2047 : eb);
    }

private:
    int exponent()
    {
        switch (rng_() % 8) {
        case 0: return static_cast<int>(rng_() % 2048);
        case 1: return static_cast<int>(rng_() % 40);         // subnormals and the bottom of the range
        case 2: return 2047 - static_cast<int>(rng_() % 40);  // the top, infinities and NaN
        default: return 1023 + static_cast<int>(rng_() % 121) - 60;
        }
    }

    uint64_t mantissa()
    {
        constexpr uint64_t kMask = (uint64_t{1} << 52) - 1;
        switch (rng_() % 6) {
        case 0:  // a few bits: exact results and ties
            return (rng_() & rng_() & rng_() & rng_()) & kMask;
        case 1:  // a small whole number's top bits
            return (rng_() & kMask) & ~((uint64_t{1} << (rng_() % 53)) - 1);
        case 2: return kMask - (rng_() % 4);
        case 3: return rng_() % 4;
        default: return rng_() & kMask;
        }
    }

    double make(int e)
    {
        uint64_t bits = (rng_() & (uint64_t{1} << 63)) | (static_cast<uint64_t>(e) << 52) | mantissa();
        double d;
        std::memcpy(&d, &bits, sizeof d);
        return d;
    }

    std::mt19937_64 rng_;
};
