// FACTOR and PRIMES against plain transcriptions of their definitions.
//
// The program factors by primes up to the square root and sieves the odd
// numbers in segments; the oracles below do what the definitions say, step
// by step (trial division by every wheel candidate up to the cofactor; a
// table of one bit per number, a sieve loop over every number, printf and
// the number writer for every entry). Both must print the same bytes.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "calc.h"
#include "notation/numwrite.h"
#include "notation/options.h"
#include "notation/state.h"
#include "numtheory/numtheory.h"
#include "numtheory/sieve.h"
#include "numtheory/state.h"
#include "numtheory/tables.h"
#include "platform/real.h"
#include "report/messages.h"
#include "support.h"

namespace {

// --- FACTOR -------------------------------------------------------------

std::string oracleFactorText(int32_t n)
{
    std::string text;
    char piece[32];
    const int s = n >= 0 ? 1 : -1;
    int64_t m = static_cast<int64_t>(n) * s;
    std::snprintf(piece, sizeof piece, "%d", s);
    text += piece;
    int64_t p = 2, previous = 0;
    int count = 1, toggle = 0;
    while (p <= m) {
        if (m % p != 0) {
            if (p <= 5) {
                p = p == 2 ? 3 : p + 2;
            } else {
                p += toggle == 0 ? 4 : 2;
                toggle ^= 1;
            }
            continue;
        }
        if (p == previous) {
            ++count;
            if (count == 2) text += "^";
        } else {
            if (count != 1) {
                std::snprintf(piece, sizeof piece, "%d", count);
                text += piece;
                count = 1;
            }
            std::snprintf(piece, sizeof piece, "*%ld", static_cast<long>(p));
            text += piece;
        }
        previous = p;
        m /= p;
    }
    if (count > 1) {
        std::snprintf(piece, sizeof piece, "%d", count);
        text += piece;
    }
    return text;
}

// FACTOR's text, after checking that both trial division paths give it.
std::string fastFactorText(int32_t n)
{
    char buf[kFactorTextSize];
    const size_t len = writeFactorization(buf, sizeof buf, n);
    EXPECT_EQ(len, std::strlen(buf));
    char narrow[kFactorTextSize];
    writeFactorization(narrow, sizeof narrow, n, TrialLanes::kNarrow);
    EXPECT_STREQ(narrow, buf) << n;
    return buf;
}

TEST(Factor, MatchesTrialDivisionOnEveryNumberNearZero)
{
    for (int32_t n = -3000; n <= 40000; ++n) {
        if (n == 0) continue;
        ASSERT_EQ(fastFactorText(n), oracleFactorText(n)) << n;
    }
}

TEST(Factor, MatchesTrialDivisionOnHardCases)
{
    // Prime squares and products of two primes near the square root of the
    // limit, prime powers, many small primes, and numbers near the limit
    // with small factors only.
    std::vector<int32_t> cases = {
        46337 * 46337,
        46337 * 46327,
        46327 * 46307,
        65521 * 32749,
        2 * 3 * 5 * 7 * 11 * 13 * 17 * 19 * 23,
        1 << 30,
        1 << 29,
        1162261467 /* 3^19 */,
        1220703125 /* 5^13 */,
        2147483646,
        2147483646 / 2,
        2147483640,
        2147483600,
        2147395600 /* 46340^2 */,
        25,
        49,
        121,
        169,
        289,
        361,
        2 * 46337,
        3 * 46337 * 5,
    };
    std::mt19937 rng(4);
    // Random numbers: the oracle's cost is the largest prime factor.
    for (int i = 0; i < 300; ++i) cases.push_back(static_cast<int32_t>(rng() % (1u << 23)) + 1);
    // Random products of a smooth part and a medium prime-ish part.
    for (int i = 0; i < 300; ++i) {
        int64_t v = 1;
        while (v < (int64_t{1} << 24)) v *= rng() % 97 + 2;
        const int64_t big = rng() % 60000 + 2;
        if (v * big <= kLongLimit) v *= big;
        if (v <= kLongLimit) cases.push_back(static_cast<int32_t>(v));
    }
    for (int32_t n : cases) {
        ASSERT_EQ(fastFactorText(n), oracleFactorText(n)) << n;
        ASSERT_EQ(fastFactorText(-n), oracleFactorText(-n)) << -n;
    }
}

TEST(Factor, LargestPrimeFactorsNearTheLimit)
{
    // Trial division to the cofactor would take seconds here.
    EXPECT_EQ(fastFactorText(2147483647), "1*2147483647");
    EXPECT_EQ(fastFactorText(-2147483647), "-1*2147483647");
    EXPECT_EQ(fastFactorText(2147483629), "1*2147483629");        // the prime before it
    EXPECT_EQ(fastFactorText(2 * 1073741789), "1*2*1073741789");  // the largest prime below 2^30
    EXPECT_EQ(fastFactorText(3 * 715827881), "1*3*715827881");
}

TEST(Factor, FactorsAtTheEndsOfTrialGroups)
{
    // The odd primes are tried sixteen at a time, up to the cofactor's
    // root: factors at both ends of a group (59 ends the first, 61 begins
    // the second), several in one group, repeated ones, the largest primes
    // below the root of the limit, and cofactors left after the root.
    const int64_t cases[] = {
        59 * 61,
        int64_t{59} * 59 * 59 * 61 * 61,
        53 * 59 * 61 * 67,
        int64_t{61} * 67 * 71 * 73 * 79,
        int64_t{3} * 59 * 61 * 8191,
        8167,
        int64_t{8167} * 8171,
        int64_t{3} * 5 * 8171 * 8179,
        int64_t{8171} * 262139,
        int64_t{8171} * 8171 * 8,
        46337,
        int64_t{46337} * 46337,
        int64_t{46327} * 46337,
        int64_t{46337} * 46337 + 2,
        int64_t{2} * 46337 * 23167,
        int64_t{3} * 46337 * 15443,
    };
    for (int64_t n : cases) {
        ASSERT_LE(n, kLongLimit);
        ASSERT_EQ(fastFactorText(static_cast<int32_t>(n)), oracleFactorText(static_cast<int32_t>(n))) << n;
    }
}

bool isPrimeByTrialDivision(uint32_t n)
{
    if (n < 2) return false;
    for (uint32_t d = 2; d * d <= n; ++d)
        if (n % d == 0) return false;
    return true;
}

// Whether the odd n > 1 passes the strong probable-prime test to base 2,
// by the textbook definition.
bool strongProbablePrime2(uint32_t n)
{
    uint64_t d = n - 1;
    int s = 0;
    while (d % 2 == 0) {
        d /= 2;
        ++s;
    }
    uint64_t x = 1, a = 2;
    for (uint64_t e = d; e; e /= 2) {
        if (e % 2) x = x * a % n;
        a = a * a % n;
    }
    if (x == 1 || x == n - 1) return true;
    for (int i = 1; i < s; ++i) {
        x = x * x % n;
        if (x == n - 1) return true;
    }
    return false;
}

std::vector<bool> compositeTable(uint32_t below)
{
    std::vector<bool> composite(below, false);
    composite[0] = composite[1] = true;
    for (uint32_t p = 2; p * p < below; ++p)
        if (!composite[p])
            for (uint32_t q = p * p; q < below; q += p) composite[q] = true;
    return composite;
}

TEST(Factor, TheBase2PseudoprimesSplitIntoTheirPrimes)
{
    // The composites that a strong probable-prime test to base 2 takes for
    // primes (products of primes that are close or of a special shape) are
    // split into primes that multiply back to them.
    constexpr uint32_t kBelow = 1u << 22;
    const std::vector<bool> composite = compositeTable(kBelow);
    std::vector<uint32_t> pseudoprimes;
    for (uint32_t n = 3; n < kBelow; n += 2)
        if (composite[n] && strongProbablePrime2(n)) pseudoprimes.push_back(n);
    ASSERT_EQ(pseudoprimes.size(), 104u);
    for (const uint32_t n : pseudoprimes) {
        const std::string text = fastFactorText(static_cast<int32_t>(n));
        ASSERT_EQ(text[0], '1') << n;
        uint64_t product = 1;
        unsigned long previous = 0;
        const char* at = text.c_str() + 1;
        while (*at == '*') {
            char* end = nullptr;
            const unsigned long p = std::strtoul(at + 1, &end, 10);
            unsigned long e = 1;
            if (*end == '^') e = std::strtoul(end + 1, &end, 10);
            ASSERT_GT(p, previous) << text;
            ASSERT_TRUE(isPrimeByTrialDivision(static_cast<uint32_t>(p))) << text;
            for (unsigned long k = 0; k < e; ++k) product *= p;
            previous = p;
            at = end;
        }
        ASSERT_EQ(*at, '\0') << text;
        ASSERT_EQ(product, n) << text;
    }
}

// The number of primes from lo up to hi (not included), by a segmented
// sieve written out plainly.
uint32_t primesBetween(uint32_t lo, uint32_t hi)
{
    std::vector<bool> composite(hi - lo, false);
    const std::vector<bool> small = compositeTable(46341);
    for (uint32_t p = 2; p < 46341 && uint64_t{p} * p < hi; ++p) {
        if (small[p]) continue;
        uint64_t first = uint64_t{p} * p;
        if (first < lo) first = (uint64_t{lo} + p - 1) / p * p;
        for (uint64_t q = first; q < hi; q += p) composite[q - lo] = true;
    }
    uint32_t count = 0;
    for (uint32_t n = lo; n < hi; ++n)
        if (n >= 2 && !composite[n - lo]) ++count;
    return count;
}

TEST(Primes, TheTableOfPrimeCountsAgreesWithADirectCount)
{
    for (size_t k : {0, 1, 2, 3, 255, 256, 510, 511}) {
        const uint32_t lo = static_cast<uint32_t>(k) * kPrimeCountStep;
        const uint32_t next = k + 1 < kPrimeCountSteps ? kPrimesBelowStep[k + 1] : 105097565;
        ASSERT_EQ(next - kPrimesBelowStep[k], primesBetween(lo, lo + kPrimeCountStep)) << k;
    }
    EXPECT_EQ(kPrimesBelowStep[0], 0u);
    EXPECT_EQ(kPrimesBelowStep[1], 295947u);  // the known count below 2^22
}

// --- PRIMES -------------------------------------------------------------

// The listing exactly as defined: one bit per number up to max, a loop over
// every p from 3 to max, printf and d2a for every entry.
Real oraclePrimes(Calc& c, Real min, Real max)
{
    tracef(c, 1, " primes(%1.0lf,%1.0lf)\n", toD(min), toD(max));
    if (!(min >= 0 && min <= max && max >= 0 && max <= kLongLimit)) {
        calerror(c, msg::kPrimesRange, d2a(c, kLongLimit));
        return 0;
    }
    const double mx = toD(max);
    std::vector<uint8_t> table(static_cast<size_t>(mx / 8 + 1));
    auto marked = [&](long p) { return (table[static_cast<size_t>(p / 8)] >> (p % 8)) & 1; };
    const bool progress = c.console.outputIsTerminal();
    if (progress) c.out.puts("Initializing");
    std::memset(table.data(), 0xAA, table.size());
    table[0] = 0xAE;
    if (progress) c.out.puts("\rworking     ");
    long count = 2, pass = 0, nextDot = 1;
    for (long p = 3; p <= mx; ++p) {
        if (++pass == nextDot) {
            if (progress) c.out.putc('.');
            nextDot *= 2;
        }
        if (!marked(p)) continue;
        for (long j = 2 * p; j <= mx; j += p) table[static_cast<size_t>(j / 8)] &= ~(1 << (j % 8));
        ++count;
    }
    if (progress) c.out.puts("\r                                \r");

    const Real saved = c.opt.workOutputBase;
    c.opt.workOutputBase = 10;
    const int w10 = static_cast<int>(std::strlen(d2a(c, max)));
    c.opt.workOutputBase = saved;
    const int wB = saved != 10 ? static_cast<int>(std::strlen(d2a(c, max))) : -1;
    long cols = c.opt.pageLines ? c.opt.pageLines : 79 / (w10 + wB + 3);
    if (cols == 0) cols = 1;  // our choice where no entry fits a line
    char format10[24], formatB[24];
    std::snprintf(format10, sizeof format10, "  %%%02d.0lf", w10);
    std::snprintf(formatB, sizeof formatB, "=%%%02ds", wB);
    tracef(c, 1, "format10=%s, formatB=%s, /M:%d, cm(col_max):%ld\n", format10, formatB, c.opt.pageLines,
           cols);

    long printed = 0;
    for (long p = static_cast<long>(std::trunc(toD(min))); p <= mx; ++p) {
        if (!marked(p)) continue;
        if (printed > 0 && printed % cols == 0) c.out.puts("\n");
        char entry[64];
        std::snprintf(entry, sizeof entry, format10, static_cast<double>(p));
        c.out.puts(entry);
        if (wB != -1) {
            const char* text = d2a(c, Real(static_cast<double>(p)));
            c.out.printf("=%*s", wB, text);
        }
        ++printed;
    }
    c.out.printf("\n\n%6.0lf primes were calculated.\n", static_cast<double>(count));
    c.out.printf("%6.0lf primes between %1.0lf and %1.0lf.\n", static_cast<double>(printed), toD(min),
                 toD(max));
    return Real(static_cast<double>(printed));
}

struct Settings {
    Real base = 10;
    int16_t prefix = 0;
    int16_t fracDigits = 0;
    int16_t pageLines = 0;
    int debug = -1;        // /D level, -1 for none
    bool terminal = true;  // standard output a terminal: progress shown
};

struct Listed {
    std::string out;
    double value;
};

template <typename F>
Listed runListing(F listing, const Settings& s, Real min, Real max)
{
    support::Calculator calc;
    Calc& c = calc.c;
    c.console.setOutputIsTerminal(s.terminal);
    c.opt.outputBase = c.opt.workOutputBase = s.base;
    c.opt.showBasePrefix = s.prefix;
    c.opt.fracDigits = s.fracDigits;
    c.opt.pageLines = s.pageLines;
    if (s.debug >= 0) setTraceLevel(c, s.debug);
    const double value = toD(listing(c, min, max));
    return {calc.out, value};
}

void expectSameListing(const Settings& s, double min, double max)
{
    const Listed fast = runListing(primes, s, min, max);
    const Listed oracle = runListing(oraclePrimes, s, min, max);
    ASSERT_EQ(fast.value, oracle.value) << min << ".." << max << " base " << toD(s.base);
    // The first difference, with some text around it: a listing may be
    // megabytes long.
    if (fast.out != oracle.out) {
        size_t at = 0;
        while (at < fast.out.size() && at < oracle.out.size() && fast.out[at] == oracle.out[at]) ++at;
        const size_t from = at < 80 ? 0 : at - 80;
        FAIL() << min << ".." << max << " base " << toD(s.base) << " /B " << s.prefix << " /F "
               << s.fracDigits << " /M " << s.pageLines << ": byte " << at << " of " << oracle.out.size()
               << "\n  got      " << testing::PrintToString(fast.out.substr(from, 160)) << "\n  expected "
               << testing::PrintToString(oracle.out.substr(from, 160));
    }
}

// The boundaries of the program's sieve: its segments, the blocks in which
// the small primes cross off their multiples, and the start of a segment
// at a multiple of the prime-count table's step.
constexpr double kSpan = sieve::kSegmentNumbers;
constexpr double kBlock = sieve::kBlockNumbers;
constexpr double kStep = kPrimeCountStep;

TEST(Primes, MatchesTheDefinitionOnSmallAndBoundaryRanges)
{
    const double ranges[][2] = {
        {0, 0},
        {0, 1},
        {0, 2},
        {0, 3},
        {1, 1},
        {2, 2},
        {3, 3},
        {4, 4},
        {2, 10},
        {0, 30},
        {10.7, 20.2},
        {0, 100},
        {97, 97},
        {98, 100},
        {0, 1000.5},
        {5, 5},
        {0, 9999},
        {0, 10000},
        {9990, 10010},
        {kSpan - 1, kSpan + 1},
        {kSpan - 200, kSpan},
        {kSpan, kSpan + 200},
        {0, kSpan - 1},
        {0, kSpan},
        {0, kSpan + 1},
        {kSpan - 1, 2 * kSpan + 1},
        {2 * kSpan, 2 * kSpan},
        {0, 3 * kSpan + 7},
        {3 * kSpan - 5, 3 * kSpan - 1},
        {kBlock - 40, kBlock + 40},
        {0, 2 * kBlock + 1},
        {kBlock * 3 - 1, kBlock * 4 + 30},
        {0, 241},
        {239, 481},
        // The sieve starts at the step of the prime-count table below min.
        {kStep - 3, kStep + 3},
        {kStep, kStep},
        {kStep, kStep + 1},
        {kStep + 1, kStep + 500},
        {2 * kStep - 1, 2 * kStep},
        {3 * kStep + 7, 3 * kStep + 7000},
        {kStep - 30, kStep + kSpan + 30},
        {5 * kStep + kSpan - 7, 5 * kStep + kSpan + 7},
    };
    for (const auto& r : ranges) expectSameListing(Settings{}, r[0], r[1]);
    // Where the patterns of the presieved primes start over.
    for (size_t g = 0; g < sieve::kPatterns; ++g) {
        const double period = sieve::kNumbersPerByte * sieve::patternBytes(g);
        expectSameListing(Settings{}, period - 40, period + 40);
    }
}

TEST(Primes, NoProgressTextUnlessTheOutputIsATerminal)
{
    Settings pipe;
    pipe.terminal = false;
    for (double max : {0.0, 10.0, kSpan + 1}) {
        const Listed fast = runListing(primes, pipe, 0, max);
        EXPECT_EQ(fast.out.find('\r'), std::string::npos) << max;
        EXPECT_EQ(fast.out.find("Initializing"), std::string::npos) << max;
        EXPECT_EQ(fast.out.find("working"), std::string::npos) << max;
        EXPECT_EQ(fast.out.substr(0, fast.out.find("\n\n")).find('.'), std::string::npos) << max;
        expectSameListing(pipe, 0, max);
    }
    // On a terminal the same listing follows the progress line.
    const Listed shown = runListing(primes, Settings{}, 0, 10);
    const Listed bare = runListing(primes, pipe, 0, 10);
    EXPECT_EQ(shown.out, "Initializing\rworking     ....\r                                \r" + bare.out);
}

TEST(Primes, MatchesTheDefinitionInEveryBaseAndLayout)
{
    const Real bases[] = {2, 3, 7, 8, 10, 16, 16.5, 36, 60};
    for (Real base : bases) {
        for (int16_t prefix : {0, 1}) {
            for (int16_t fracDigits : {0, 3}) {
                for (int16_t pageLines : {0, 3, -1}) {
                    Settings s{base, prefix, fracDigits, pageLines};
                    expectSameListing(s, 0, 300);
                    // Crosses a segment and the blocks of low digits in
                    // every base, up to seven-digit entries.
                    expectSameListing(s, 519000, 531000.5);
                }
            }
        }
    }
}

TEST(Primes, ListingsOfManySegmentsMatchTheDefinition)
{
    // A listing of several segments is made in parts, each of which must
    // start its rows where the entries before it left off: column counts
    // that divide no part's count, the widths of every base and the
    // binades where the entries change form.
    const struct {
        Settings s;
        double min, max;
    } cases[] = {
        {Settings{}, 0, 4 * kSpan + 11},
        {Settings{10, 0, 0, 7}, 3, 3 * kSpan},
        {Settings{10, 0, 0, -3}, kSpan / 2, 3 * kSpan + kSpan / 3},
        {Settings{16, 1, 0, 0}, 16777216 - kSpan, 16777216 + kSpan},
        {Settings{60, 0, 0, 0}, 0, 2 * kSpan + 1},
        {Settings{2, 0, 30, 0}, 4194304 - kSpan, 4194304 + kSpan / 2},
        {Settings{36, 1, 3, 5}, kStep - kSpan, kStep + 2 * kSpan},
    };
    for (const auto& t : cases) {
        for (bool terminal : {false, true}) {
            Settings s = t.s;
            s.terminal = terminal;
            expectSameListing(s, t.min, t.max);
        }
    }
}

TEST(Primes, TheNumberWritersRoundingDigitInSomeBinades)
{
    // Where 0.501 units of the last digit come close to the spacing of the
    // doubles, the writer shows a last fractional digit 1 for whole
    // numbers: in base 16 from 2^24 to 2^25, in base 2 with 30 digits
    // from 2^22 to 2^23.
    expectSameListing(Settings{16}, 16777000, 16778000);
    expectSameListing(Settings{2, 0, 30}, 4194000, 4195000);
}

TEST(Primes, TracesAndTheNumberWritersOwnTracesComeInTheirPlace)
{
    for (int debug : {0, 1, 8}) {
        expectSameListing(Settings{16, 0, 0, 0, debug}, 0, 60);
        expectSameListing(Settings{10, 0, 0, 0, debug}, 0, 60);
    }
}

TEST(Primes, EntriesWiderThanTheLine)
{
    // 71 fractional digits in base 2 make the width of max larger than a
    // line; every entry then has a row of its own.
    expectSameListing(Settings{2, 1, 71, 0}, 0, 100.3);
    expectSameListing(Settings{10, 1, 71, 0}, 1, 100.1);
}

TEST(Primes, ArgumentsOutOfRange)
{
    const double ranges[][2] = {{5, 3}, {-1, 10}, {0, 2147483648.0}, {-0.5, 0}, {0, -1}};
    for (const auto& r : ranges) {
        expectSameListing(Settings{}, r[0], r[1]);
        expectSameListing(Settings{16}, r[0], r[1]);
    }
}

TEST(Primes, TheTopOfTheRange)
{
    // The defined sieve would need a 256 MiB table here; the entries are
    // checked against trial division and the count against the known
    // number of primes below 2^31 (105097565, plus 1).
    // With /B the decimal column is as wide as 0b10+2147483647.
    Settings s{16, 1, 0, 0};
    const Listed fast = runListing(primes, s, 2147483000, 2147483647);
    std::string expected = "Initializing\rworking     ";
    for (int i = 0; i < 31; ++i) expected += '.';
    expected += "\r                                \r";
    support::Calculator writer;
    Calc& c = writer.c;
    c.opt.workOutputBase = 16;
    c.opt.showBasePrefix = 1;
    long printed = 0;
    for (uint32_t p = 2147483000; p <= 2147483647u; ++p) {
        if (!isPrimeByTrialDivision(p)) continue;
        if (printed > 0 && printed % 2 == 0) expected += "\n";
        char entry[64];
        std::snprintf(entry, sizeof entry, "  %15u=%13s", p, d2a(c, Real(static_cast<double>(p))));
        expected += entry;
        ++printed;
    }
    expected += "\n\n105097566 primes were calculated.\n";
    char closing[80];
    std::snprintf(closing, sizeof closing, "%6ld primes between 2147483000 and 2147483647.\n", printed);
    expected += closing;
    EXPECT_EQ(fast.out, expected);
    EXPECT_EQ(fast.value, printed);
}

TEST(Primes, HighRangesCountFromTheTable)
{
    // The count of primes up to max against the known numbers of primes
    // below 10^9 and 2 * 10^9 (1 included, as the listing counts it); the
    // entries against trial division.
    const struct {
        uint32_t min, max;
        const char* calculated;
    } ranges[] = {
        {999999000, 1000000000, "50847535"},
        {1999999000, 2000000000, "98222288"},
    };
    for (const auto& r : ranges) {
        Settings s{};
        s.terminal = false;
        const Listed fast = runListing(primes, s, r.min, r.max);
        std::string expected;
        long printed = 0;
        for (uint32_t p = r.min; p <= r.max; ++p) {
            if (!isPrimeByTrialDivision(p)) continue;
            if (printed > 0 && printed % 6 == 0) expected += "\n";
            char entry[64];
            std::snprintf(entry, sizeof entry, "  %10u", p);
            expected += entry;
            ++printed;
        }
        char closing[160];
        std::snprintf(closing, sizeof closing,
                      "\n\n%s primes were calculated.\n%6ld primes between %u and %u.\n", r.calculated,
                      printed, r.min, r.max);
        expected += closing;
        EXPECT_EQ(fast.out, expected) << r.min;
        EXPECT_EQ(fast.value, printed);
    }
}

}  // namespace
