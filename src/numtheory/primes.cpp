// PRIMES(min,max): the primes from min to max in columns, and their count.
//
// The listing is defined by a sieve of one bit per number up to max whose
// outer loop visits every number: at the limit a 256 MiB table and minutes
// of work, most of it spent writing 105 million entries through printf and
// the number writer. We print the same bytes another way:
// - the numbers prime to 30 are sieved, eight to a byte, in segments that
//   fit the second-level cache, each starting from patterns with the
//   multiples of 7 to 47 removed; the larger primes cross off only their
//   multiples q*m with m prime to 30, eight to a turn of the wheel, the
//   small ones a first-level block at a time;
// - the sieve starts at the step of a table of prime counts below min, so
//   a listing costs what its range costs, and the count of primes up to
//   max starts from the table's count there;
// - the progress dots depend only on max (one at each power-of-two pass of
//   the defined loop), so they are printed as the sieve passes those
//   numbers;
// - an entry is copied from a template that changes once every few thousand
//   numbers, plus the low digits from a table; a decimal listing takes its
//   entries straight from the words of the sieve, two stores each. The
//   template is built from the same rules as printf's and the number
//   writer's text for a whole number, and checked against the number writer
//   before it is used.
#include <array>
#include <bit>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "calc.h"
#include "notation/numwrite.h"
#include "numtheory/numtheory.h"
#include "numtheory/tables.h"
#include "platform/interrupt.h"
#include "platform/real.h"
#include "platform/scoped.h"
#include "report/messages.h"

namespace {

// The sieve keeps one byte for each 30 numbers: bit i of byte k stands for
// 30k + kResidue[i], the numbers prime to 2, 3 and 5. A word of 8 bytes
// covers 240 numbers; kWordOffset gives bit b's number less the word's
// first.
constexpr uint32_t kResidue[9] = {1, 7, 11, 13, 17, 19, 23, 29, 31};
constexpr int spokeOf(uint32_t r)
{
    for (int i = 0; i < 8; ++i)
        if (kResidue[i] == r) return i;
    return -1;
}
constexpr auto kWordOffset = [] {
    std::array<uint8_t, 64> t{};
    for (uint32_t b = 0; b < 64; ++b) t[b] = static_cast<uint8_t>(30 * (b / 8) + kResidue[b % 8]);
    return t;
}();

// A segment is 96 KiB, 2949120 numbers, sieved by the small primes in
// blocks of 32 KiB that fit the first-level cache and by the others over
// the whole segment.
constexpr uint32_t kSegmentBytes = 3u << 15;
constexpr uint32_t kBlockBytes = 1u << 15;
constexpr uint32_t kSegmentWords = kSegmentBytes / 8;
constexpr uint32_t kSmallPrimeLimit = 2048;
constexpr int kColumnsWidth = 79;

// The primes from 7 to 47 meet nearly every byte, so their multiples are
// removed from patterns of bytes that repeat every product of a group (1
// fills a group of two).
constexpr uint32_t kPresieved[][3] = {{7, 11, 13}, {17, 19, 23}, {29, 31, 1}, {37, 41, 1}, {43, 47, 1}};
constexpr uint32_t kFirstCrossedPrime = 53;

// The multiples q*m that the sieve crosses off are those with m prime to
// 30, from q*q on: m steps through the spokes of the wheel, the residues
// 1, 7, 11, ... 29 modulo 30, and for a prime q = 30a + kResidue[c] the
// byte and the bit of q*m on spoke w of a turn that starts at byte B are
// B + a * (kResidue[w] - 1) + kSpokeByte[c][w] and kSpokeMask[c][w]; the
// next turn starts q bytes on. kSpokeStep[c][w] is the byte from spoke w
// to the next, less a times the gap between them.
struct SpokeTables {
    uint8_t byte[8][8];
    uint8_t mask[8][8];
    uint8_t step[8][8];
};
constexpr SpokeTables kSpoke = [] {
    SpokeTables t{};
    for (int c = 0; c < 8; ++c)
        for (int w = 0; w < 8; ++w) {
            const uint32_t r = kResidue[c];
            t.byte[c][w] = static_cast<uint8_t>(r * kResidue[w] / 30);
            t.mask[c][w] = static_cast<uint8_t>(~(1u << spokeOf(r * kResidue[w] % 30)));
            t.step[c][w] = static_cast<uint8_t>(r * kResidue[w + 1] / 30 - r * kResidue[w] / 30);
        }
    return t;
}();
constexpr uint32_t kGap[8] = {6, 4, 2, 4, 2, 4, 6, 2};

// A prime's place in the sieve: q = 30a + kResidue[c], its next multiple
// in byte next, on spoke w.
struct Crossing {
    uint32_t next;
    uint16_t a;
    uint8_t c;
    uint8_t w;
};

// Crosses off the multiples of one prime of class C in the len bytes from
// s, whose first byte is j bytes before the prime's next; gives the byte
// past the segment where the prime goes on.
template <int C>
uint32_t crossClass(uint8_t* s, uint32_t len, uint32_t j, uint32_t& spoke, uint32_t a)
{
    constexpr const uint8_t* byte = kSpoke.byte[C];
    constexpr const uint8_t* mask = kSpoke.mask[C];
    constexpr const uint8_t* step = kSpoke.step[C];
    uint32_t w = spoke;
    // One at a time to the start of a turn, whole turns of eight
    // multiples, then the rest one at a time.
    while (w != 0 && j < len) {
        s[j] &= mask[w];
        j += a * kGap[w] + step[w];
        w = (w + 1) % 8;
    }
    const uint32_t last = a * 28 + byte[7];
    if (w == 0 && j + last < len) {
        const uint32_t q = 30 * a + kResidue[C];
        const uint32_t o1 = a * 6 + byte[1], o2 = a * 10 + byte[2], o3 = a * 12 + byte[3];
        const uint32_t o4 = a * 16 + byte[4], o5 = a * 18 + byte[5], o6 = a * 22 + byte[6];
        uint8_t* p = s + j;
        uint8_t* const stop = s + (len - last);
        while (p < stop) {
            p[0] &= mask[0];
            p[o1] &= mask[1];
            p[o2] &= mask[2];
            p[o3] &= mask[3];
            p[o4] &= mask[4];
            p[o5] &= mask[5];
            p[o6] &= mask[6];
            p[last] &= mask[7];
            p += q;
        }
        j = static_cast<uint32_t>(p - s);
    }
    while (j < len) {
        s[j] &= mask[w];
        j += a * kGap[w] + step[w];
        w = (w + 1) % 8;
    }
    spoke = w;
    return j;
}

// Crosses off the multiples of a prime in the len bytes from byte first,
// held at s.
inline void cross(uint8_t* s, uint32_t first, uint32_t len, Crossing& x)
{
    uint32_t j = x.next - first;
    if (j >= len) return;
    uint32_t w = x.w;
    switch (x.c) {
    case 0: j = crossClass<0>(s, len, j, w, x.a); break;
    case 1: j = crossClass<1>(s, len, j, w, x.a); break;
    case 2: j = crossClass<2>(s, len, j, w, x.a); break;
    case 3: j = crossClass<3>(s, len, j, w, x.a); break;
    case 4: j = crossClass<4>(s, len, j, w, x.a); break;
    case 5: j = crossClass<5>(s, len, j, w, x.a); break;
    case 6: j = crossClass<6>(s, len, j, w, x.a); break;
    default: j = crossClass<7>(s, len, j, w, x.a); break;
    }
    x.next = first + j;
    x.w = static_cast<uint8_t>(w);
}

// dst[i] &= src[i] for n bytes, a word at a time.
inline void andBytes(uint8_t* dst, const uint8_t* src, uint32_t n)
{
    uint32_t i = 0;
    for (; i + 8 <= n; i += 8) {
        uint64_t d, s;
        std::memcpy(&d, dst + i, 8);
        std::memcpy(&s, src + i, 8);
        d &= s;
        std::memcpy(dst + i, &d, 8);
    }
    for (; i < n; ++i) dst[i] &= src[i];
}

// The segments of the sieve, in increasing order. Segment s holds the
// bytes from startByte + s * kSegmentBytes; its bits are set for the
// primes from 7 on (and for 1).
class Sieve {
public:
    // Ready to sieve from byte startByte on.
    bool allocate(uint32_t startByte)
    {
        const SmallPrimes& small = oddPrimesToRootOfLimit();
        size_t skip = 0;
        while (small.prime[skip] < kFirstCrossedPrime) ++skip;
        count_ = small.count - skip;
        bits_.reset(new (std::nothrow) uint64_t[kSegmentWords]);
        next_.reset(new (std::nothrow) Crossing[count_]);
        uint32_t patternBytes = 0;
        for (const auto& g : kPresieved) patternBytes += g[0] * g[1] * g[2];
        pattern_.reset(new (std::nothrow) uint8_t[patternBytes]);
        if (!bits_ || !next_ || !pattern_) return false;
        uint8_t* at = pattern_.get();
        for (const auto& g : kPresieved) {
            const uint32_t period = g[0] * g[1] * g[2];
            for (uint32_t k = 0; k < period; ++k) {
                uint8_t byte = 0;
                for (uint32_t i = 0; i < 8; ++i) {
                    const uint32_t n = 30 * k + kResidue[i];
                    bool prime = true;
                    for (uint32_t q : g) prime = prime && (q == 1 || n % q != 0);
                    if (prime) byte |= static_cast<uint8_t>(1u << i);
                }
                at[k] = byte;
            }
            at += period;
        }
        // From q*q on, or from the first multiple on a spoke from the
        // start on where q*q lies below it.
        const uint64_t start = 30 * uint64_t{startByte};
        for (size_t i = 0; i < count_; ++i) {
            const uint32_t q = small.prime[skip + i];
            uint64_t m = q;
            if (uint64_t{q} * q < start) m = (start + q - 1) / q;
            while (spokeOf(static_cast<uint32_t>(m % 30)) < 0) ++m;
            next_[i] = {static_cast<uint32_t>(q * m / 30), static_cast<uint16_t>(q / 30),
                        static_cast<uint8_t>(spokeOf(q % 30)),
                        static_cast<uint8_t>(spokeOf(static_cast<uint32_t>(m % 30)))};
        }
        return true;
    }

    // The kSegmentBytes bytes from byte first, as words.
    uint64_t* run(uint32_t first)
    {
        // Written a byte at a time, read a word at a time.
        auto* bits = reinterpret_cast<uint8_t*>(bits_.get());
        const uint8_t* pattern = pattern_.get();
        bool copied = false;
        for (const auto& g : kPresieved) {
            const uint32_t period = g[0] * g[1] * g[2];
            uint32_t k = first % period;
            for (uint32_t i = 0; i < kSegmentBytes;) {
                const uint32_t run = period - k < kSegmentBytes - i ? period - k : kSegmentBytes - i;
                if (copied)
                    andBytes(bits + i, pattern + k, run);
                else
                    std::memcpy(bits + i, pattern + k, run);
                i += run;
                k = 0;
            }
            pattern += period;
            copied = true;
        }
        if (first == 0) {
            // 1 is not a prime of the sieve; the presieved primes are
            // primes, not multiples.
            bits[0] &= ~uint8_t{1};
            for (const auto& g : kPresieved)
                for (uint32_t q : g)
                    if (q > 1) bits[q / 30] |= static_cast<uint8_t>(1u << spokeOf(q % 30));
        }
        // The primes whose square lies in or below the segment have
        // started; they are in increasing order.
        const uint64_t end = 30 * (uint64_t{first} + kSegmentBytes);
        while (started_ < count_ && squareOf(next_[started_]) < end) ++started_;
        size_t small = 0;
        while (small < started_ && primeOf(next_[small]) < kSmallPrimeLimit) ++small;
        for (uint32_t b = 0; b < kSegmentBytes; b += kBlockBytes)
            for (size_t i = 0; i < small; ++i) cross(bits + b, first + b, kBlockBytes, next_[i]);
        for (size_t i = small; i < started_; ++i) cross(bits, first, kSegmentBytes, next_[i]);
        return bits_.get();
    }

private:
    static uint32_t primeOf(const Crossing& x) { return 30 * uint32_t{x.a} + kResidue[x.c]; }
    static uint64_t squareOf(const Crossing& x) { return uint64_t{primeOf(x)} * primeOf(x); }

    std::unique_ptr<uint64_t[]> bits_;
    std::unique_ptr<uint8_t[]> pattern_;
    std::unique_ptr<Crossing[]> next_;
    size_t count_ = 0;
    size_t started_ = 0;
};

// The progress line: "Initializing", "working" and one dot at each pass
// 1, 2, 4, 8, ... of the defined loop over p = 3 ... max, pass k being
// p = k + 2. It is shown only on a terminal: in a file or a pipe its
// carriage returns would be mixed into the listing.
class Progress {
public:
    Progress(Calc& c, uint32_t top)
        : c_(c), shown_(c.console.outputIsTerminal()), passes_(top >= 3 ? top - 2 : 0)
    {
    }
    void show(const char* text)
    {
        if (!shown_) return;
        c_.out.puts(text);
        c_.out.flush();
    }
    void reached(uint64_t number)
    {
        const uint64_t done = number >= 2 ? number - 2 : 0;
        while (nextDot_ <= done && nextDot_ <= passes_) {
            show(".");
            nextDot_ *= 2;
        }
    }
    void finish() { reached(uint64_t{passes_} + 2); }
    void wipe() { show("\r                                \r"); }

private:
    Calc& c_;
    bool shown_;
    uint32_t passes_;
    uint64_t nextDot_ = 1;
};

// A column's text with its lead and padding; the widths come from the
// number writer's texts, which are shorter than its buffers.
constexpr int kPieceSize = 256;
static_assert(kNumLeft + kNumRight + 64 <= kPieceSize && kSexSize + 64 <= kPieceSize);
// The low digits are copied 16 bytes at a time from entries of 4, 8 or 16.
constexpr int kLowCopy = 16;

// Copies a piece of at most kPieceSize bytes; short ones in one fixed move.
// Both sides have room for the overrun.
inline char* put(char* out, const char* src, int n)
{
    if (n <= 16)
        std::memcpy(out, src, 16);
    else if (n <= 32)
        std::memcpy(out, src, 32);
    else
        std::memcpy(out, src, static_cast<size_t>(n));
    return out + n;
}

int digitsOf(uint32_t v, uint32_t base, char* end)
{
    int n = 0;
    do {
        *--end = digitChar(static_cast<int16_t>(v % base));
        v /= base;
        ++n;
    } while (v != 0);
    return n;
}

// What a column shows for the numbers of one block: they share everything
// but their low digits.
struct BlockView {
    uint32_t start = 0;
    uint32_t end = 0;            // the first number past the block
    bool whole = true;           // the first block: each number written whole
    const char* head = nullptr;  // lead, padding, prefix and the block's digits
    int headLen = 0;
    const char* low = nullptr;  // the low digits of start + i at i * lowStride
    int lowDigits = 0;
    int lowStride = 4;
    const char* suffix = nullptr;
    int suffixLen = 0;
    // The common case, a head of at most 8 bytes, four low digits and no
    // suffix: an entry is two stores.
    bool compact = false;
    uint64_t head8 = 0;
};

inline char* putCompact(char* out, const BlockView& v, uint32_t p)
{
    std::memcpy(out, &v.head8, 8);
    std::memcpy(out + v.headLen, v.low + static_cast<size_t>(p - v.start) * 4, 4);
    return out + v.headLen + 4;
}

inline char* putFromBlock(char* out, const BlockView& v, uint32_t p)
{
    out = put(out, v.head, v.headLen);
    std::memcpy(out, v.low + static_cast<size_t>(p - v.start) * v.lowStride, kLowCopy);
    out += v.lowDigits;
    if (v.suffixLen) out = put(out, v.suffix, v.suffixLen);
    return out;
}

constexpr int kBinades = 31;  // whole numbers 1 ... 2^31 - 1

int binadeOf(uint32_t p) { return 31 - std::countl_zero(p); }

// One column of an entry: a lead, then prefix, digits and suffix
// right-aligned in width with the fill character in front. The suffix
// depends on the binade of the number: the number writer's rounding term
// can show as a last fractional digit where it comes close to the spacing
// of the doubles there.
class Column {
public:
    void setup(const char* lead, int width, char fill, uint32_t base, const std::string& prefix)
    {
        leadLen_ = static_cast<int>(std::strlen(lead));
        std::memcpy(lead_, lead, static_cast<size_t>(leadLen_));
        width_ = width;
        fill_ = fill;
        base_ = base;
        prefix_ = prefix;
        for (Suffix& x : suffix_) x.len = 0;
        lowDigits_ = 1;
        block_ = base;
        while (uint64_t{block_} * base <= 16384) {
            block_ *= base;
            ++lowDigits_;
        }
        lowStride_ = lowDigits_ <= 4 ? 4 : lowDigits_ <= 8 ? 8 : 16;
        // The last entry's copy runs past the table.
        low_.assign(static_cast<size_t>(block_) * lowStride_ + kLowCopy, '0');
        for (uint32_t v = 0; v < block_; ++v) {
            char* end = &low_[static_cast<size_t>(v) * lowStride_] + lowDigits_;
            digitsOf(v, base, end);
        }
    }

    // Takes the suffix of a binade from a text of the number writer for a
    // number in it; false when the text is not prefix and digits first.
    bool learnSuffix(uint32_t p, const char* written)
    {
        const std::string start = text(p);
        if (std::strncmp(written, start.c_str(), start.size()) != 0) return false;
        const size_t len = std::strlen(written + start.size());
        if (len >= sizeof(Suffix::text) - 32) return false;
        Suffix& x = suffix_[binadeOf(p)];
        std::memset(x.text, 0, sizeof x.text);
        std::memcpy(x.text, written + start.size(), len);
        x.len = static_cast<int>(len);
        return true;
    }

    // The text that prefix, digits and suffix take for p.
    std::string text(uint32_t p) const
    {
        char digits[40];
        char* end = digits + sizeof digits;
        const int n = digitsOf(p, base_, end);
        const Suffix& x = suffix_[binadeOf(p)];
        std::string t = prefix_;
        t.append(end - n, end);
        t.append(x.text, x.text + x.len);
        return t;
    }

    // The block of p; the view stays valid until the next call.
    [[gnu::noinline]] BlockView view(uint32_t p)
    {
        BlockView v;
        const uint32_t block = p / block_;
        const int binade = binadeOf(p);
        const Suffix& x = suffix_[binade];
        const uint64_t binadeEnd = uint64_t{1} << (binade + 1);
        v.start = block * block_;
        v.end = v.start + block_;
        if (binadeEnd < v.end) v.end = static_cast<uint32_t>(binadeEnd);
        v.whole = block == 0;
        v.low = low_.data();
        v.lowDigits = lowDigits_;
        v.lowStride = lowStride_;
        v.suffix = x.text;
        v.suffixLen = x.len;
        if (v.whole) return v;
        char digits[40];
        const int nd = digitsOf(block, base_, digits + sizeof digits);
        const int textLen = static_cast<int>(prefix_.size()) + nd + lowDigits_ + x.len;
        int n = startPiece(head_, textLen);
        std::memcpy(head_ + n, digits + sizeof digits - nd, static_cast<size_t>(nd));
        v.head = head_;
        v.headLen = n + nd;
        if (lowDigits_ == 4 && v.headLen <= 8 && x.len == 0) {
            v.compact = true;
            std::memcpy(&v.head8, head_, 8);
        }
        return v;
    }

    [[gnu::noinline]] char* putWhole(char* out, uint32_t p) const
    {
        char piece[2 * kPieceSize];
        char digits[40];
        const int nd = digitsOf(p, base_, digits + sizeof digits);
        const Suffix& x = suffix_[binadeOf(p)];
        int n = startPiece(piece, static_cast<int>(prefix_.size()) + nd + x.len);
        std::memcpy(piece + n, digits + sizeof digits - nd, static_cast<size_t>(nd));
        n += nd;
        std::memcpy(piece + n, x.text, static_cast<size_t>(x.len));
        n += x.len;
        std::memcpy(out, piece, static_cast<size_t>(n));
        return out + n;
    }

private:
    int startPiece(char* piece, int textLen) const
    {
        int n = leadLen_;
        std::memcpy(piece, lead_, static_cast<size_t>(leadLen_));
        for (int pad = width_ - textLen; pad > 0; --pad) piece[n++] = fill_;
        std::memcpy(piece + n, prefix_.data(), prefix_.size());
        return n + static_cast<int>(prefix_.size());
    }

    struct Suffix {
        char text[kPieceSize];  // room to copy 32 bytes past the end
        int len = 0;
    };

    char lead_[4] = {};  // "  " or "="
    int leadLen_ = 0;
    int width_ = 0;
    char fill_ = ' ';
    uint32_t base_ = 10;
    std::string prefix_;
    Suffix suffix_[kBinades];
    int lowDigits_ = 1;
    int lowStride_ = 4;
    uint32_t block_ = 10;  // base to the power lowDigits_
    std::vector<char> low_;
    char head_[kPieceSize] = {};
};

// How the number writer shows a whole number from 1 to the limit in the
// current output base: a prefix, the digits, and a suffix that depends on
// the binade (sexagesimal minutes and seconds, or a rounding digit).
struct WholeNumberForm {
    uint32_t base;
    std::string prefix;
};

WholeNumberForm wholeNumberForm(const DisplayOptions& o)
{
    const Real b = o.workOutputBase;
    char lead[kNumberLeadSize];
    const size_t n = numberLead(b, o.showBasePrefix != 0, false, lead);
    return {b == 60 ? 10 : static_cast<uint32_t>(toD(rtrunc(b))), std::string(lead, n)};
}

// The words of a segment that hold the numbers from lo to hi: word i
// stands for the numbers from base + 240i on.
struct Words {
    const uint64_t* word;
    uint32_t count;
    uint32_t base;
};

class Listing {
public:
    explicit Listing(Calc& c) : c_(c) {}

    bool allocate()
    {
        buf_.reset(new (std::nothrow) char[kChunk + kSlack]);
        out_ = buf_.get();
        return buf_ != nullptr;
    }

    // The column widths, the count of columns and the conversion texts;
    // the number writer's traces, if any, show here as they always have.
    void layout(Real max, uint32_t top)
    {
        int w10 = 0;
        {
            const Scoped decimal(c_.opt.workOutputBase, 10);
            w10 = static_cast<int>(std::strlen(d2a(c_, max)));
        }
        other_ = c_.opt.workOutputBase != 10;
        wB_ = other_ ? static_cast<int>(std::strlen(d2a(c_, max))) : -1;
        long cols = c_.opt.pageLines != 0 ? c_.opt.pageLines : kColumnsWidth / (w10 + wB_ + 3);
        // Entries wider than the line still get a row each.
        if (cols == 0) cols = 1;
        if (c_.tracing(1)) {
            char format10[24], formatB[24];
            sprintlen(format10, sizeof format10, "  %%%02d.0lf", w10);
            sprintlen(formatB, sizeof formatB, "=%%%02ds", wB_);
            c_.out.printf("format10=%s, formatB=%s, /M:%d, cm(col_max):%ld\n", format10, formatB,
                          c_.opt.pageLines, cols);
        }
        // A row ends where the count of entries is a multiple of cols,
        // negative or not.
        cols_ = cols < 0 ? -cols : cols;
        // printf's zero flag: the conversion text has one while w10 has
        // a single digit.
        decimal_.setup("  ", w10, w10 < 10 ? '0' : ' ', 10, "");
        if (other_) {
            const WholeNumberForm f = wholeNumberForm(c_.opt);
            otherColumn_.setup("=", wB_, ' ', f.base, f.prefix);
            viaWriter_ = f.base < 2 || f.base > 36 || c_.tracing(0) || c_.tracing(8) || !learnForm(top);
        }
    }

    // Adds the entries for the numbers ps[0] ... ps[n-1], in increasing order.
    void add(const uint32_t* ps, size_t n)
    {
        if (viaWriter_) {
            for (size_t i = 0; i < n; ++i) addViaWriter(ps[i]);
        } else if (other_) {
            addFromBlocks<true>(ps, n);
        } else {
            addFromBlocks<false>(ps, n);
        }
        printed_ += static_cast<uint32_t>(n);
    }

    void flush()
    {
        c_.out.write(buf_.get(), static_cast<size_t>(out_ - buf_.get()));
        out_ = buf_.get();
    }

    uint32_t printed() const { return printed_; }

private:
    static constexpr long kChunk = 1 << 16;
    static constexpr long kSlack = 4L * kPieceSize;

    // Learns the suffix of every binade up to top from the number writer
    // and checks the form on the first, middle and last number of each.
    bool learnForm(uint32_t top)
    {
        for (int e = 0; e <= binadeOf(top < 1 ? 1 : top); ++e) {
            const uint32_t lo = uint32_t{1} << e;
            const uint32_t hi = lo + (lo - 1);
            if (!otherColumn_.learnSuffix(lo, d2a(c_, Real(lo)))) return false;
            for (uint32_t p : {lo + lo / 2, hi})
                if (otherColumn_.text(p) != d2a(c_, Real(p))) return false;
        }
        return true;
    }

    // The state lives in locals here: the entries are written through a
    // char pointer, which could otherwise alias every member.
    template <bool kOther>
    void addFromBlocks(const uint32_t* ps, size_t n)
    {
        char* const buf = buf_.get();
        char* out = out_;
        long col = col_;
        const long cols = cols_;
        BlockView d = decimalView_;
        BlockView o = otherView_;
        for (size_t i = 0; i < n; ++i) {
            const uint32_t p = ps[i];
            if (col == cols) {
                *out++ = '\n';
                col = 0;
            }
            ++col;
            if (p >= d.end) d = decimal_.view(p);
            out = d.whole ? decimal_.putWhole(out, p) : putFromBlock(out, d, p);
            if constexpr (kOther) {
                if (p >= o.end) o = otherColumn_.view(p);
                out = o.whole ? otherColumn_.putWhole(out, p) : putFromBlock(out, o, p);
            }
            if (out - buf >= kChunk) {
                c_.out.write(buf, static_cast<size_t>(out - buf));
                out = buf;
            }
        }
        out_ = out;
        col_ = col;
        decimalView_ = d;
        otherView_ = o;
    }

public:
    // The decimal column alone, for the primes of some words of the sieve,
    // taken from the words as they are written. Where the block's entries
    // are compact (as they are from 10^4 on, unless the entries are wider
    // than usual) an entry is two stores.
    void addDecimal(const Words& words)
    {
        char* const buf = buf_.get();
        char* out = out_;
        long col = col_;
        const long cols = cols_;
        uint32_t printed = 0;
        BlockView d = decimalView_;
        for (uint32_t w = 0; w < words.count; ++w) {
            uint64_t word = words.word[w];
            const uint32_t base = words.base + 240 * w;
            if (d.compact && base >= d.start && base + 240 <= d.end) {
                // The whole word in one compact block: each entry is the
                // block's head and four low digits, and the word's entries
                // fit the buffer's slack.
                const uint64_t head = d.head8;
                const size_t headLen = static_cast<size_t>(d.headLen);
                const char* low = d.low + static_cast<size_t>(base - d.start) * 4;
                while (word) {
                    const size_t at = kWordOffset[static_cast<size_t>(std::countr_zero(word))];
                    word &= word - 1;
                    ++printed;
                    if (col == cols) {
                        *out++ = '\n';
                        col = 0;
                    }
                    ++col;
                    std::memcpy(out, &head, 8);
                    std::memcpy(out + headLen, low + at * 4, 4);
                    out += headLen + 4;
                }
            } else {
                while (word) {
                    const uint32_t p = base + kWordOffset[static_cast<size_t>(std::countr_zero(word))];
                    word &= word - 1;
                    ++printed;
                    if (col == cols) {
                        *out++ = '\n';
                        col = 0;
                    }
                    ++col;
                    if (p >= d.end) d = decimal_.view(p);
                    if (d.compact)
                        out = putCompact(out, d, p);
                    else
                        out = d.whole ? decimal_.putWhole(out, p) : putFromBlock(out, d, p);
                    if (out - buf >= kChunk) {
                        c_.out.write(buf, static_cast<size_t>(out - buf));
                        out = buf;
                    }
                }
            }
            if (out - buf >= kChunk) {
                c_.out.write(buf, static_cast<size_t>(out - buf));
                out = buf;
            }
        }
        out_ = out;
        col_ = col;
        decimalView_ = d;
        printed_ += printed;
    }

    bool decimalOnly() const { return !other_ && !viaWriter_; }

private:
    // Through the number writer itself, for settings where it prints traces
    // of its own (they come between the two columns) or where its text is
    // not the form above.
    void addViaWriter(uint32_t p)
    {
        if (col_ == cols_) {
            *out_++ = '\n';
            col_ = 0;
        }
        ++col_;
        out_ = decimal_.putWhole(out_, p);
        flush();
        if (other_) {
            const char* text = d2a(c_, Real(p));
            c_.out.printf("=%*s", wB_, text);
        }
    }

    Calc& c_;
    std::unique_ptr<char[]> buf_;
    char* out_ = nullptr;
    Column decimal_;
    Column otherColumn_;
    BlockView decimalView_;
    BlockView otherView_;
    bool other_ = false;
    bool viaWriter_ = false;
    int wB_ = -1;
    long cols_ = 1;
    long col_ = 0;
    uint32_t printed_ = 0;
};

// std::popcount is a library call on the baseline x86-64 target, which has
// no population count instruction.
inline uint32_t bitCount(uint64_t x)
{
    x = x - ((x >> 1) & 0x5555555555555555u);
    x = (x & 0x3333333333333333u) + ((x >> 2) & 0x3333333333333333u);
    x = (x + (x >> 4)) & 0x0F0F0F0F0F0F0F0Fu;
    return static_cast<uint32_t>((x * 0x0101010101010101u) >> 56);
}

uint32_t bitsIn(const Words& words)
{
    uint32_t n = 0;
    for (uint32_t w = 0; w < words.count; ++w) n += bitCount(words.word[w]);
    return n;
}

// Clears the bits of the segment from byte first that stand for numbers
// outside lo ... hi, and gives the words that hold the rest.
Words numbersIn(uint64_t* bits, uint32_t first, uint64_t lo, uint64_t hi)
{
    const uint64_t start = 30 * uint64_t{first};
    const uint64_t end = start + 30 * uint64_t{kSegmentBytes};
    if (lo < start) lo = start;
    if (hi >= end) hi = end - 1;
    if (lo > hi) return {bits, 0, 0};
    const uint32_t from = static_cast<uint32_t>(lo - start);
    const uint32_t to = static_cast<uint32_t>(hi - start);
    const uint32_t wLo = from / 240;
    const uint32_t wHi = to / 240;
    for (uint32_t b = 0; b < 64; ++b) {
        const uint64_t bit = uint64_t{1} << b;
        if (240 * wLo + kWordOffset[b] < from) bits[wLo] &= ~bit;
        if (240 * wHi + kWordOffset[b] > to) bits[wHi] &= ~bit;
    }
    return {bits + wLo, wHi - wLo + 1, static_cast<uint32_t>(start + 240 * uint64_t{wLo})};
}

}  // namespace

Real primes(Calc& c, Real min, Real max)
{
    tracef(c, 1, " primes(%1.0lf,%1.0lf)\n", toD(min), toD(max));
    if (!(min >= 0 && min <= max && max >= 0 && max <= kLongLimit)) {
        calerror(c, msg::kPrimesRange, d2a(c, kLongLimit));
        return 0;
    }
    const uint32_t top = static_cast<uint32_t>(toD(rtrunc(max)));
    const uint32_t from = static_cast<uint32_t>(toD(rtrunc(min)));

    // The sieve starts at the step of the prime-count table below min, and
    // the count of primes up to max starts from the table's count there.
    const uint32_t step = from / kPrimeCountStep;
    const uint32_t countFrom = step == 0 ? 7 : step * kPrimeCountStep;

    Sieve sieve;
    Listing listing(c);
    if (!sieve.allocate(countFrom / 30) || !listing.allocate()) {
        calerror(c, msg::kNoMemory);
        return 0;
    }

    Progress progress(c, top);
    progress.show("Initializing");
    progress.show("\rworking     ");

    // 1 and 2, 3 and 5 where they are in range, or 1 and the primes below
    // the step; the sieve has the primes from 7 on.
    uint32_t computed = step == 0 ? 2 + (top >= 3) + (top >= 5) : 1 + kPrimesBelowStep[step];
    const uint32_t listFrom = from < 7 ? 7 : from;
    bool listingStarted = false;
    auto startListing = [&] {
        progress.finish();
        progress.wipe();
        listing.layout(max, top);
        listingStarted = true;
        for (uint32_t p : {1u, 2u, 3u, 5u})
            if (from <= p && top >= p) listing.add(&p, 1);
    };

    constexpr size_t kBatch = 4096;
    uint32_t batch[kBatch + 64];
    progress.reached(countFrom);
    const uint32_t lastByte = top / 30;
    for (uint32_t first = countFrom / 30; top >= 7 && first <= lastByte; first += kSegmentBytes) {
        if (interruptPending()) {
            if (listingStarted) {
                listing.flush();
                if (listing.printed()) c.out.putc('\n');
            } else {
                progress.wipe();
            }
            clearrest(c);
            return 0;
        }
        uint64_t* bits = sieve.run(first);
        const uint64_t start = 30 * uint64_t{first};
        const uint64_t end = start + 30 * uint64_t{kSegmentBytes};
        const Words counted = numbersIn(bits, first, countFrom, top);
        // A segment listed whole is counted by its listing.
        const bool countedByListing = listFrom <= (start > countFrom ? start : countFrom);
        if (!countedByListing) computed += bitsIn(counted);
        if (end <= listFrom) {
            progress.reached(end - 1);
            continue;
        }
        if (!listingStarted) startListing();
        const Words listed = numbersIn(bits, first, listFrom, top);
        const uint32_t listedBefore = listing.printed();
        if (listing.decimalOnly()) {
            listing.addDecimal(listed);
        } else {
            size_t n = 0;
            for (uint32_t w = 0; w < listed.count; ++w) {
                uint64_t word = listed.word[w];
                const uint32_t base = listed.base + 240 * w;
                while (word) {
                    batch[n++] = base + kWordOffset[static_cast<size_t>(std::countr_zero(word))];
                    word &= word - 1;
                }
                if (n >= kBatch) {
                    listing.add(batch, n);
                    n = 0;
                }
            }
            listing.add(batch, n);
        }
        if (countedByListing) computed += listing.printed() - listedBefore;
    }
    if (!listingStarted) startListing();
    listing.flush();

    c.out.printf("\n\n%6.0lf primes were calculated.\n", static_cast<double>(computed));
    c.out.printf("%6.0lf primes between %1.0lf and %1.0lf.\n", static_cast<double>(listing.printed()),
                 toD(min), toD(max));
    return Real(listing.printed());
}
