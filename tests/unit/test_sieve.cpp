// The segmented sieve and FACTOR's trial kernels, each against plain
// computations: a sieve of one entry per number, and the remainder of a
// division.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "numtheory/sieve.h"
#include "numtheory/trial.h"

namespace {

std::vector<uint32_t> plainPrimesBelow(uint32_t end)
{
    std::vector<bool> composite(end, false);
    std::vector<uint32_t> primes;
    for (uint32_t n = 2; n < end; ++n) {
        if (composite[n]) continue;
        primes.push_back(n);
        for (uint64_t m = uint64_t{n} * n; m < end; m += n) composite[m] = true;
    }
    return primes;
}

// The primes from lo to hi, by crossing off the multiples of every prime to
// the root in a table of one entry per number of the range.
std::vector<uint32_t> plainPrimesBetween(uint32_t lo, uint32_t hi)
{
    std::vector<bool> composite(hi - lo + 1, false);
    for (uint32_t p : plainPrimesBelow(46341)) {
        if (uint64_t{p} * p > hi) break;
        uint64_t m = uint64_t{p} * p;
        if (m < lo) m = (uint64_t{lo} + p - 1) / p * p;
        for (; m <= hi; m += p) composite[m - lo] = true;
    }
    std::vector<uint32_t> primes;
    for (uint64_t n = lo; n <= hi; ++n)
        if (n >= 2 && !composite[n - lo]) primes.push_back(static_cast<uint32_t>(n));
    return primes;
}

TEST(Sieve, HandsOutThePrimesOfARangeSegmentBySegment)
{
    using namespace sieve;
    constexpr uint32_t kSpan = kSegmentNumbers;
    constexpr uint32_t kBlock = kBlockNumbers;
    std::vector<std::pair<uint32_t, uint32_t>> ranges = {
        {0, 0},
        {0, 6},
        {0, 7},
        {7, 7},
        {8, 10},
        {0, 1000},
        {239, 481},
        {kBlock - 40, kBlock + 40},
        {0, kSpan - 1},
        {0, kSpan},
        {kSpan - 1, kSpan + 1},
        {kSpan - 1, 2 * kSpan + 1},
        {1000003, 1000003 + 2 * kSpan + 17},
        {3 * kBlock - 1, 4 * kBlock + 30},
        {kLimit - 3 * kSpan - 5, kLimit},
        {kLimit - 100, kLimit},
        {kLimit, kLimit},
    };
    // Where each pattern of the presieved primes starts over.
    for (size_t g = 0; g < kPatterns; ++g) {
        const uint32_t period = kNumbersPerByte * patternBytes(g);
        ranges.push_back({period - 40, period + 40});
        ranges.push_back({7 * period - 40, 7 * period + 40});
    }
    for (const auto& [lo, hi] : ranges) {
        Segments s;
        ASSERT_TRUE(s.start(lo, hi));
        std::vector<uint32_t> got;
        uint64_t segmentStart = lo / kNumbersPerByte * uint64_t{kNumbersPerByte};
        uint32_t counted = 0;
        Words w{};
        while (s.next(w)) {
            // The segments follow each other from the byte of lo on.
            ASSERT_EQ(s.first(), segmentStart) << lo;
            ASSERT_EQ(s.end(), s.first() + kSpan);
            segmentStart = s.end();
            counted += countPrimes(w);
            forEachPrime(w, [&](uint32_t p) { got.push_back(p); });
        }
        EXPECT_FALSE(s.next(w));
        std::vector<uint32_t> want;
        for (uint32_t p : plainPrimesBetween(lo, hi))
            if (p >= 7) want.push_back(p);
        EXPECT_EQ(got, want) << lo << ".." << hi;
        EXPECT_EQ(counted, want.size()) << lo << ".." << hi;
        // Past hi, or for a range of no primes from 7 on, no segment.
        if (hi >= 7) {
            EXPECT_GE(segmentStart, hi) << lo;
        }
    }
}

TEST(Sieve, ClipKeepsTheNumbersOfItsRangeOnly)
{
    using namespace sieve;
    Segments s;
    ASSERT_TRUE(s.start(0, 10000));
    Words w{};
    ASSERT_TRUE(s.next(w));
    // Both ends inside a word, on a word's edge, and an empty range.
    const uint32_t cases[][2] = {{250, 470}, {240, 479}, {240, 240}, {1000, 999}, {9000, 20000}};
    for (const auto& c : cases) {
        std::vector<uint64_t> copy(w.word, w.word + w.count);
        const Words clipped = clip({copy.data(), w.count, w.base}, c[0], c[1]);
        std::vector<uint32_t> got;
        forEachPrime(clipped, [&](uint32_t p) { got.push_back(p); });
        std::vector<uint32_t> want;
        if (c[0] <= c[1])
            for (uint32_t p : plainPrimesBetween(c[0], c[1] < 10000 ? c[1] : 10000)) want.push_back(p);
        EXPECT_EQ(got, want) << c[0] << ".." << c[1];
        if (c[0] > c[1]) {
            EXPECT_EQ(clipped.count, 0u);
        }
    }
}

TEST(Sieve, TheSmallOddPrimes)
{
    std::vector<uint32_t> want = plainPrimesBelow(sieve::kSmallPrimesEnd);
    want.erase(want.begin());  // 2
    const sieve::SmallPrimes& got = sieve::smallOddPrimes();
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) ASSERT_EQ(got[i], want[i]) << i;
}

TEST(Trial, TheTableHoldsEveryOddPrimeToTheRootOfTheLimit)
{
    const TrialTable& t = trialTable();
    const std::vector<uint32_t> primes = plainPrimesBelow(46341);
    ASSERT_LE(primes.size() - 1, static_cast<size_t>(kTrialCount));
    for (size_t i = 1; i < primes.size(); ++i) ASSERT_EQ(t.p[i - 1], primes[i]) << i;
    for (int k = 0; k < kTrialCount; ++k) {
        ASSERT_EQ(t.inverse[k] * t.p[k], 1u) << t.p[k];
        ASSERT_EQ(t.maxQuotient[k], 0xFFFFFFFFu / t.p[k]) << t.p[k];
    }
}

// Numbers whose quotients by a prime of the table land on the edges of the
// kernels' comparisons: 0, the bound and the numbers next to it, both sides
// of 2^31 (the narrow kernel compares signed lanes), and the top.
std::vector<uint32_t> hardInputsFor(uint32_t p, uint32_t maxQuotient)
{
    std::vector<uint32_t> m;
    for (uint32_t q : {0u, 1u, 2u, maxQuotient - 1, maxQuotient, maxQuotient + 1, 0x7FFFFFFFu, 0x80000000u,
                       0xFFFFFFFEu, 0xFFFFFFFFu})
        m.push_back(q * p);  // m * inverse is then q, modulo 2^32
    for (uint32_t v : {1u, 2u, p - 1, p + 1, p * p, 0x7FFFFFFFu, 0x80000000u, 0xFFFFFFFFu}) m.push_back(v);
    return m;
}

void expectKernelDivides(TrialCandidates kernel, const char* name)
{
    const TrialTable& t = trialTable();
    for (int first = 0; first < kTrialCount; first += kTrialGroup) {
        // The hard inputs of every lane of the group, and of the next
        // group's first.
        std::vector<uint32_t> inputs;
        for (int i = first; i < first + kTrialGroup + 1 && i < kTrialCount; ++i) {
            const std::vector<uint32_t> more = hardInputsFor(t.p[i], t.maxQuotient[i]);
            inputs.insert(inputs.end(), more.begin(), more.end());
        }
        for (uint32_t m : inputs) {
            unsigned want = 0;
            for (int i = 0; i < kTrialGroup; ++i)
                if (m % t.p[first + i] == 0) want |= 1u << i;
            ASSERT_EQ(kernel(t, m, first), want) << name << " m=" << m << " group from " << t.p[first];
        }
    }
}

TEST(Trial, TheNarrowKernelFindsTheDivisorsOfAGroup) { expectKernelDivides(trialCandidatesNarrow, "narrow"); }

TEST(Trial, TheWideKernelFindsTheDivisorsOfAGroup)
{
#if defined(__x86_64__)
    if (!trialHasWideLanes()) GTEST_SKIP() << "this processor has no AVX2";
    expectKernelDivides(trialCandidatesAvx2, "AVX2");
#else
    GTEST_SKIP() << "no wide kernel on this target";
#endif
}

}  // namespace
