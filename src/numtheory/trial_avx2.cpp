// The wide kernel: eight lanes of AVX2, a multiplication of their low 32
// bits and an unsigned minimum for the comparison. The build compiles this
// file alone for AVX2; trialDivider calls it only on a processor that has
// it.
#if defined(__x86_64__)
#include <immintrin.h>

#include "numtheory/trial.h"
#include "numtheory/trial_loop.h"

namespace {

inline unsigned candidates(const TrialTable& t, uint32_t m, int first)
{
    const __m256i mm = _mm256_set1_epi32(static_cast<int>(m));
    unsigned hits = 0;
    for (int h = 0; h < kTrialGroup; h += 8) {
        const __m256i q = _mm256_mullo_epi32(
            mm, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(&t.inverse[first + h])));
        const __m256i bound = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(&t.maxQuotient[first + h]));
        const __m256i hit = _mm256_cmpeq_epi32(_mm256_min_epu32(q, bound), q);
        hits |= static_cast<unsigned>(_mm256_movemask_ps(_mm256_castsi256_ps(hit))) << h;
    }
    return hits;
}

}  // namespace

unsigned trialCandidatesAvx2(const TrialTable& t, uint32_t m, int first) { return candidates(t, m, first); }

int trialDivideAvx2(const TrialTable& t, uint32_t& m, PrimePower* found)
{
    return trialLoop<candidates>(t, m, found);
}
#endif
