#include "notation/tens.h"

#include <gmp.h>

#include <cstdint>

#include "platform/mpz.h"

namespace {

struct Table {
    TenPower powers[kTenHighest - kTenLowest + 1];
    Table()
    {
        Mpz x, q;
        for (int k = kTenLowest; k <= kTenHighest; ++k) {
            TenPower& t = powers[k - kTenLowest];
            mpz_ui_pow_ui(x.z, 10, static_cast<unsigned long>(k < 0 ? -k : k));
            const long bits = static_cast<long>(mpz_sizeinbase(x.z, 2));
            long shift = 0;
            if (k >= 0) {
                shift = bits - 128;
                if (shift >= 0)
                    mpz_tdiv_q_2exp(q.z, x.z, static_cast<mp_bitcnt_t>(shift));
                else
                    mpz_mul_2exp(q.z, x.z, static_cast<mp_bitcnt_t>(-shift));
            } else {
                // 2^(127 + bits) / 10^-k lies in (2^127, 2^128).
                shift = -(127 + bits);
                mpz_set_ui(q.z, 1);
                mpz_mul_2exp(q.z, q.z, static_cast<mp_bitcnt_t>(127 + bits));
                mpz_tdiv_q(q.z, q.z, x.z);
            }
            uint64_t limbs[2] = {0, 0};
            size_t count = 0;
            mpz_export(limbs, &count, -1, sizeof(uint64_t), 0, 0, q.z);
            t.mant = (static_cast<unsigned __int128>(limbs[1]) << 64) | limbs[0];
            t.shift = static_cast<int>(shift);
        }
    }
};

}  // namespace

const TenPower& tenPower(int q)
{
    static const Table table;
    return table.powers[q - kTenLowest];
}
