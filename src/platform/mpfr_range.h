// MPFR's exponent range is process-wide; the arithmetic of both programs
// keeps it at the double's range. A computation that needs another sets it
// with an ExponentRange, which puts the old one back when it goes.
#pragma once

#include <mpfr.h>

class ExponentRange {
public:
    ExponentRange(mpfr_exp_t lo, mpfr_exp_t hi) : lo_(mpfr_get_emin()), hi_(mpfr_get_emax())
    {
        mpfr_set_emin(lo);
        mpfr_set_emax(hi);
    }
    ExponentRange(const ExponentRange&) = delete;
    ExponentRange& operator=(const ExponentRange&) = delete;
    ~ExponentRange()
    {
        mpfr_set_emin(lo_);
        mpfr_set_emax(hi_);
    }

private:
    mpfr_exp_t lo_, hi_;
};
