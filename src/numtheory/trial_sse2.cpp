// The narrow kernel: four lanes of SSE2, which every x86-64 processor has;
// plain code on a target without it.
#include "numtheory/trial.h"
#include "numtheory/trial_loop.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

inline unsigned candidates(const TrialTable& t, uint32_t m, int first)
{
#if defined(__SSE2__)
    // Four primes a step: two multiplications of two lanes each (the even
    // lanes, then the odd ones), their low halves put back in order and
    // compared with the bounds, both moved by 2^31 for a signed comparison.
    const __m128i mm = _mm_set1_epi32(static_cast<int>(m));
    const __m128i bias = _mm_set1_epi32(static_cast<int>(0x80000000u));
    unsigned above = 0;  // the lanes whose quotient is too large
    for (int h = 0; h < kTrialGroup; h += 4) {
        const __m128i inv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(&t.inverse[first + h]));
        const __m128i even = _mm_mul_epu32(mm, inv);
        const __m128i odd = _mm_mul_epu32(mm, _mm_srli_epi64(inv, 32));
        const __m128i mixed = _mm_castps_si128(
            _mm_shuffle_ps(_mm_castsi128_ps(even), _mm_castsi128_ps(odd), _MM_SHUFFLE(2, 0, 2, 0)));
        const __m128i q = _mm_shuffle_epi32(mixed, _MM_SHUFFLE(3, 1, 2, 0));
        const __m128i bound = _mm_loadu_si128(reinterpret_cast<const __m128i*>(&t.maxQuotient[first + h]));
        const __m128i over = _mm_cmpgt_epi32(_mm_xor_si128(q, bias), _mm_xor_si128(bound, bias));
        above |= static_cast<unsigned>(_mm_movemask_ps(_mm_castsi128_ps(over))) << h;
    }
    return ~above & ((1u << kTrialGroup) - 1);
#else
    unsigned hits = 0;
    for (int i = 0; i < kTrialGroup; ++i)
        if (m * t.inverse[first + i] <= t.maxQuotient[first + i]) hits |= 1u << i;
    return hits;
#endif
}

}  // namespace

unsigned trialCandidatesNarrow(const TrialTable& t, uint32_t m, int first) { return candidates(t, m, first); }

int trialDivideNarrow(const TrialTable& t, uint32_t& m, PrimePower* found)
{
    return trialLoop<candidates>(t, m, found);
}
