// The table of powers of ten that the number reader and writer scale by:
// every entry against GMP's exact integers.
#include <gmp.h>
#include <gtest/gtest.h>

#include <cstdint>

#include "notation/tens.h"
#include "platform/mpz.h"

namespace {

void setU128(mpz_t z, unsigned __int128 u)
{
    const uint64_t limbs[2] = {static_cast<uint64_t>(u), static_cast<uint64_t>(u >> 64)};
    mpz_import(z, 2, -1, sizeof(uint64_t), 0, 0, limbs);
}

// 10^q = mant * 2^shift cut short: mant has 128 bits, and over one
// denominator mant * 2^shift <= 10^q < (mant + 1) * 2^shift.
TEST(TenPowers, EveryEntryIsTheTopOfItsPowerCutShort)
{
    Mpz mant, low, high, exact, scale;
    for (int q = kTenLowest; q <= kTenHighest; ++q) {
        const TenPower& t = tenPower(q);
        setU128(mant.z, t.mant);
        ASSERT_EQ(mpz_sizeinbase(mant.z, 2), 128u) << "10^" << q;
        // low = mant * 2^max(shift, 0) * 10^max(-q, 0), high the same for
        // mant + 1, exact = 10^max(q, 0) * 2^max(-shift, 0).
        mpz_ui_pow_ui(scale.z, 10, static_cast<unsigned long>(q < 0 ? -q : 0));
        if (t.shift > 0) mpz_mul_2exp(scale.z, scale.z, static_cast<mp_bitcnt_t>(t.shift));
        mpz_mul(low.z, mant.z, scale.z);
        mpz_add(high.z, low.z, scale.z);
        mpz_ui_pow_ui(exact.z, 10, static_cast<unsigned long>(q > 0 ? q : 0));
        if (t.shift < 0) mpz_mul_2exp(exact.z, exact.z, static_cast<mp_bitcnt_t>(-t.shift));
        EXPECT_LE(mpz_cmp(low.z, exact.z), 0) << "10^" << q;
        EXPECT_LT(mpz_cmp(exact.z, high.z), 0) << "10^" << q;
    }
}

}  // namespace
