// The loop of trial division around a kernel, for the files of the
// kernels: each instantiates it with its own kernel, which is then inlined,
// and compiles it with its own instruction set. It has internal linkage, so
// that a copy compiled for wide lanes cannot stand in for another.
#pragma once

#include "numtheory/trial.h"

namespace {

template <unsigned (*candidates)(const TrialTable&, uint32_t, int)>
__attribute__((always_inline)) inline int trialLoop(const TrialTable& t, uint32_t& m, PrimePower* found)
{
    int n = 0;
    // Two groups a pass, both tested against m as it was: a prime of the
    // second that divides m still does once the first's are divided out,
    // and each is tested again before it is divided out.
    static_assert(kTrialGroups % 2 == 0);
    for (int g = 0; g < kTrialGroups; g += 2) {
        const int first = g * kTrialGroup;
        if (uint32_t{t.p[first]} * t.p[first] > m) break;
        const uint32_t both = candidates(t, m, first) | candidates(t, m, first + kTrialGroup) << kTrialGroup;
        for (uint32_t hits = both; hits != 0; hits &= hits - 1) {
            const int i = first + __builtin_ctz(hits);
            uint32_t q = m * t.inverse[i];
            if (q > t.maxQuotient[i]) continue;
            uint32_t exponent = 0;
            do {
                m = q;
                ++exponent;
                q = m * t.inverse[i];
            } while (q <= t.maxQuotient[i]);
            found[n++] = {t.p[i], exponent};
        }
    }
    return n;
}

}  // namespace
