// Whole powers are the correctly rounded value in both number types: the
// number reader scales by base^exponent and "^" mostly takes whole
// exponents, so both programs must agree on them to the last bit.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/real.h"

namespace {

TEST(RealPow, WholePowersAreCorrectlyRounded)
{
    const struct {
        double x;
        int n;
        double expected;
    } cases[] = {
        // Exactly half-way between two doubles: ties go to the even one.
        {10, 23, 0x1.52d02c7e14af6p+76},
        {3, 34, 0x1.d9fe779881944p+53},
        {-3, 34, 0x1.d9fe779881944p+53},
        {2.5, 23, 0x1.52d02c7e14af6p+30},
        // A hair from half-way.
        {23, 32, 0x1.afbaa794cc81ap+144},
        {10, 210, 0x1.8557f31326bbbp+697},
        {5, 210, 0x1.8557f31326bbbp+487},
        {7, 101, 0x1.74f3c6c8b69b3p+283},
        {3, 631, 0x1.1489ecf0691a5p+1000},
        {3, -477, 0x1.f677bda3323dbp-757},
        {23, -21, 0x1.00ec97c1492abp-95},
        {6, -381, 0x1.18003586d3817p-985},
        {19, -119, 0x1.693164ca6b486p-506},
        // Ordinary ones, odd powers of negative bases, the edges of the range.
        {10, -5, 0x1.4f8b588e368f1p-17},
        {-3, 33, -0x1.3bfefa65abb83p+52},
        {-1.5, -101, -0x1.e3f97d43eaa0cp-60},
        {10, 308, 0x1.1ccf385ebc8a0p+1023},
        {1.5, 1750, 0x1.9b64d0768f358p+1023},
        {10, -320, 0x0.00000000007e8p-1022},
        {3, -670, 0x0.00000000010dbp-1022},
        {7, -380, 0x0.0000000000094p-1022},
        {-7, -381, -0x0.0000000000015p-1022},
        {10, -323, 0x0.0000000000002p-1022},
        {2, -1074, 0x0.0000000000001p-1022},
        {3, -678, 0x0.0000000000001p-1022},
        {2, -1075, 0},
        {0.5, 1075, 0},
        {10, -324, 0},
        {10, 309, std::numeric_limits<double>::infinity()},
        {-10, 309, -std::numeric_limits<double>::infinity()},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(testing::Message() << k.x << "^" << k.n);
        const double r = toD(rpow(k.x, k.n));
        EXPECT_EQ(r, k.expected);
        EXPECT_EQ(std::signbit(r), std::signbit(k.expected));
    }
}

}  // namespace
