// A GMP integer that frees itself: the exact paths of the number reader
// and writer hold their big numbers in these.
#pragma once

#include <gmp.h>

struct Mpz {
    mpz_t z;
    Mpz() { mpz_init(z); }
    ~Mpz() { mpz_clear(z); }
    Mpz(const Mpz&) = delete;
    Mpz& operator=(const Mpz&) = delete;
};
