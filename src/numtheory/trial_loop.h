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
    for (int g = 0; g < kTrialGroups; ++g) {
        const int first = g * kTrialGroup;
        if (uint32_t{t.p[first]} * t.p[first] > m) break;
        for (unsigned hits = candidates(t, m, first); hits != 0; hits &= hits - 1) {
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
