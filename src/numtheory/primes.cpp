// PRIMES(min,max): the primes from min to max in columns, and their count.
//
// The listing is defined by a sieve of one bit per number up to max whose
// outer loop visits every number: at the limit a 256 MiB table and minutes
// of work, most of it spent writing 105 million entries through printf and
// the number writer. We print the same bytes another way:
// - the odd numbers are sieved in segments that fit the first-level cache,
//   each starting from patterns with the multiples of 3 to 61 removed; the
//   larger primes cross off only their multiples q*m with m prime to 30;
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

constexpr uint32_t kSegmentBits = 1u << 18;  // odd numbers per segment: 32 KiB
constexpr uint32_t kSegmentWords = kSegmentBits / 64;
constexpr uint32_t kPatternPeriod = 3 * 5 * 7 * 11 * 13;  // odd numbers
// Primes below 64 meet every word of the segment, so their multiples are
// removed word by word from patterns; the larger ones are crossed off.
constexpr uint32_t kFirstCrossedPrime = 67;
constexpr int kColumnsWidth = 79;

// Bit i of the pattern stands for the odd number 2i+1, and is set when no
// prime from 3 to 13 divides it; it repeats every kPatternPeriod bits and
// runs one segment past a period so that any segment can be cut from it.
const uint64_t* presievePattern()
{
    static const std::vector<uint64_t> words = [] {
        const size_t count = (kPatternPeriod + 63) / 64 + kSegmentWords + 1;
        std::vector<uint64_t> w(count, 0);
        for (size_t bit = 0; bit < count * 64; ++bit) {
            const uint32_t n = 2 * static_cast<uint32_t>(bit % kPatternPeriod) + 1;
            if (n % 3 && n % 5 && n % 7 && n % 11 && n % 13) w[bit / 64] |= uint64_t{1} << (bit % 64);
        }
        return w;
    }();
    return words.data();
}

// For a prime q from 17 to 61, the words of odd numbers that q does not
// divide; they repeat every q words.
struct WordPattern {
    uint32_t q;
    uint64_t word[64];
};

const std::vector<WordPattern>& wordPatterns()
{
    static const std::vector<WordPattern> patterns = [] {
        std::vector<WordPattern> all;
        for (uint32_t q : {17u, 19u, 23u, 29u, 31u, 37u, 41u, 43u, 47u, 53u, 59u, 61u}) {
            WordPattern p{q, {}};
            for (uint32_t w = 0; w < q; ++w) {
                p.word[w] = ~uint64_t{0};
                for (uint32_t b = 0; b < 64; ++b)
                    if ((2 * (64 * w + b) + 1) % q == 0) p.word[w] &= ~(uint64_t{1} << b);
            }
            all.push_back(p);
        }
        return all;
    }();
    return patterns;
}

// The residues prime to 30 in increasing order are the spokes of a wheel;
// the multiples q*m of a prime with m on a spoke are those not divisible by
// 2, 3 or 5. kWheelSpoke gives the place of a residue (-1 off the wheel),
// kWheelHalfStep half the distance to the next spoke: the bit index of q*m
// grows by q times that.
constexpr int8_t kWheelSpoke[30] = {-1, 0,  -1, -1, -1, -1, -1, 1,  -1, -1, -1, 2,  -1, 3,  -1,
                                    -1, -1, 4,  -1, 5,  -1, -1, -1, 6,  -1, -1, -1, -1, -1, 7};
constexpr uint32_t kWheelHalfStep[8] = {3, 2, 1, 2, 1, 2, 3, 1};

inline void clearBit(uint64_t* bits, uint32_t j) { bits[j / 64] &= ~(uint64_t{1} << (j % 64)); }

// The odd numbers of one segment at a time, in increasing order. Bit i of
// segment s stands for 2(s * kSegmentBits + i) + 1 and is set for the odd
// primes; 1 is handled by the listing itself.
class Sieve {
public:
    // Ready to sieve from segment startSegment on.
    bool allocate(uint32_t startSegment)
    {
        const SmallPrimes& small = oddPrimesToRootOfLimit();
        size_t skip = 0;
        while (small.prime[skip] < kFirstCrossedPrime) ++skip;
        prime_ = small.prime + skip;
        count_ = small.count - skip;
        bits_.reset(new (std::nothrow) uint64_t[kSegmentWords]);
        next_.reset(new (std::nothrow) Crossing[count_]);
        if (!bits_ || !next_) return false;
        // From q*q on, the multiples q*m with m prime to 30: m steps
        // through the wheel of the residues 1, 7, 11, ... 29 modulo 30.
        // Where q*q lies below the start, the first such multiple from the
        // start on.
        const uint64_t start = 2 * (uint64_t{startSegment} * kSegmentBits) + 1;
        for (size_t i = 0; i < count_; ++i) {
            const uint32_t q = prime_[i];
            uint64_t m = q;
            if (uint64_t{q} * q < start) m = (start + q - 1) / q;
            while (kWheelSpoke[m % 30] < 0) ++m;
            next_[i] = {static_cast<uint32_t>((q * m - 1) / 2), static_cast<uint32_t>(kWheelSpoke[m % 30])};
        }
        return true;
    }

    const uint64_t* run(uint32_t segment)
    {
        uint64_t* bits = bits_.get();
        const uint32_t first = segment * kSegmentBits;
        const uint32_t end = first + kSegmentBits;
        const uint32_t offset = first % kPatternPeriod;
        const uint64_t* pattern = presievePattern() + offset / 64;
        const unsigned shift = offset % 64;
        if (shift == 0) {
            std::memcpy(bits, pattern, kSegmentWords * sizeof(uint64_t));
        } else {
            for (uint32_t i = 0; i < kSegmentWords; ++i)
                bits[i] = (pattern[i] >> shift) | (pattern[i + 1] << (64 - shift));
        }
        const uint32_t firstWord = first / 64;
        for (const WordPattern& p : wordPatterns()) {
            uint32_t k = firstWord % p.q;
            for (uint32_t i = 0; i < kSegmentWords;) {
                uint32_t run = p.q - k;
                if (run > kSegmentWords - i) run = kSegmentWords - i;
                for (uint32_t t = 0; t < run; ++t) bits[i + t] &= p.word[k + t];
                i += run;
                k = 0;
            }
        }
        if (segment == 0) {
            // 1 is not sieved; the primes below 64 are primes, not multiples.
            bits[0] &= ~uint64_t{1};
            for (uint32_t q = 3; q < 64; q += 2)
                if (isSmallPrime(q)) bits[0] |= uint64_t{1} << (q / 2);
        }
        // Every prime that has started has a step below the segment's
        // length, so it meets every segment; the first that has not
        // started, and all after it, start later.
        for (size_t i = 0; i < count_; ++i) {
            Crossing& x = next_[i];
            if (x.index >= end) break;
            uint32_t j = x.index - first;
            uint32_t spoke = x.spoke;
            const uint32_t q = prime_[i];
            // The steps come from a table, so that the next index waits for
            // an addition only.
            const uint32_t step[4] = {0, q, 2 * q, 3 * q};
            // One at a time to the start of a turn of the wheel, then whole
            // turns of eight multiples, then the rest one at a time.
            while (spoke != 0 && j < kSegmentBits) {
                clearBit(bits, j);
                j += step[kWheelHalfStep[spoke]];
                spoke = (spoke + 1) % 8;
            }
            if (spoke == 0) {
                while (j + 14 * q < kSegmentBits) {
                    clearBit(bits, j);
                    clearBit(bits, j + 3 * q);
                    clearBit(bits, j + 5 * q);
                    clearBit(bits, j + 6 * q);
                    clearBit(bits, j + 8 * q);
                    clearBit(bits, j + 9 * q);
                    clearBit(bits, j + 11 * q);
                    clearBit(bits, j + 14 * q);
                    j += 15 * q;
                }
                while (j < kSegmentBits) {
                    clearBit(bits, j);
                    j += step[kWheelHalfStep[spoke]];
                    spoke = (spoke + 1) % 8;
                }
            }
            x = {first + j, spoke};
        }
        return bits;
    }

private:
    static bool isSmallPrime(uint32_t q)
    {
        for (uint32_t d = 3; d * d <= q; d += 2)
            if (q % d == 0) return false;
        return true;
    }

    struct Crossing {
        uint32_t index;  // the next multiple q*m to cross off
        uint32_t spoke;  // the place of m % 30 on the wheel
    };
    std::unique_ptr<uint64_t[]> bits_;
    std::unique_ptr<Crossing[]> next_;
    const uint16_t* prime_ = nullptr;
    size_t count_ = 0;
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
constexpr int kLowStride = 16;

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
    const char* low = nullptr;  // the low digits of start + i at i * kLowStride
    int lowDigits = 0;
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
    std::memcpy(out + v.headLen, v.low + static_cast<size_t>(p - v.start) * kLowStride, 4);
    return out + v.headLen + 4;
}

inline char* putFromBlock(char* out, const BlockView& v, uint32_t p)
{
    out = put(out, v.head, v.headLen);
    std::memcpy(out, v.low + static_cast<size_t>(p - v.start) * kLowStride, kLowStride);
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
        low_.assign(static_cast<size_t>(block_) * kLowStride, '0');
        for (uint32_t v = 0; v < block_; ++v) {
            char* end = &low_[static_cast<size_t>(v) * kLowStride] + lowDigits_;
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
    if (b == 60) return {10, o.showBasePrefix ? "0b60+" : ":+"};
    WholeNumberForm f{static_cast<uint32_t>(toD(rtrunc(b))), ""};
    if (o.showBasePrefix) {
        const int tens = static_cast<int>(toD(rtrunc(b / 10)));
        const int units = static_cast<int>(toD(rtrunc(b - 10 * Real(tens))));
        f.prefix = {'0', 'b', static_cast<char>('0' + tens % 10), static_cast<char>('0' + units % 10), '+'};
    } else if (b == 8) {
        f.prefix = "`";
    } else if (b == 16) {
        f.prefix = "#";
    }
    return f;
}

// The bits of word w of a segment that lie from bit lo up to bit hi.
inline uint64_t inRange(uint64_t word, uint32_t w, uint32_t lo, uint32_t hi)
{
    if (w == lo / 64) word &= ~uint64_t{0} << (lo % 64);
    if ((w + 1) * 64 > hi) word &= ~uint64_t{0} >> (64 - hi % 64);
    return word;
}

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
    // The decimal column alone, for the odd primes of bits lo to hi of a
    // segment that starts at bit first, taken from the words as they are
    // written. Where the block's entries are compact (as they are from 10^4
    // on, unless the entries are wider than usual) an entry is two stores.
    void addDecimal(const uint64_t* bits, uint32_t lo, uint32_t hi, uint32_t first)
    {
        char* const buf = buf_.get();
        char* out = out_;
        long col = col_;
        const long cols = cols_;
        uint32_t printed = 0;
        BlockView d = decimalView_;
        for (uint32_t w = lo / 64; w * 64 < hi; ++w) {
            uint64_t word = inRange(bits[w], w, lo, hi);
            const uint32_t base = 2 * (first + w * 64) + 1;
            while (word) {
                const uint32_t p = base + 2 * static_cast<uint32_t>(std::countr_zero(word));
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

uint32_t bitsInRange(const uint64_t* bits, uint32_t from, uint32_t to)
{
    uint32_t n = 0;
    for (uint32_t w = from / 64; w * 64 < to; ++w) {
        uint64_t word = bits[w];
        if (w == from / 64) word &= ~uint64_t{0} << (from % 64);
        if ((w + 1) * 64 > to) word &= ~uint64_t{0} >> (64 - to % 64);
        n += bitCount(word);
    }
    return n;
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
    static_assert(kPrimeCountStep % (2 * kSegmentBits) == 0);
    const uint32_t step = from / kPrimeCountStep;
    const uint32_t firstSegment = step * (kPrimeCountStep / 2 / kSegmentBits);

    Sieve sieve;
    Listing listing(c);
    if (!sieve.allocate(firstSegment) || !listing.allocate()) {
        calerror(c, msg::kNoMemory);
        return 0;
    }

    Progress progress(c, top);
    progress.show("Initializing");
    progress.show("\rworking     ");

    // Odd numbers 3 ... top are bits 1 ... last; the listing of odd primes
    // starts at bit firstListed.
    const bool anyOdd = top >= 3;
    const uint32_t last = anyOdd ? (top - 1) / 2 : 0;
    const uint32_t firstListed = (from < 3 ? 3 : from) / 2;
    const uint32_t segments = anyOdd ? last / kSegmentBits + 1 : 0;

    // 1 and 2, or 1 and the primes below the step (2 among them).
    uint32_t computed = step == 0 ? 2 : 1 + kPrimesBelowStep[step];
    bool listingStarted = false;
    auto startListing = [&] {
        progress.finish();
        progress.wipe();
        listing.layout(max, top);
        listingStarted = true;
        for (uint32_t p : {1u, 2u})
            if (from <= p && top >= p) listing.add(&p, 1);
    };

    constexpr size_t kBatch = 4096;
    uint32_t batch[kBatch + 64];
    progress.reached(2 * uint64_t{firstSegment} * kSegmentBits);
    for (uint32_t s = firstSegment; s < segments; ++s) {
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
        const uint32_t first = s * kSegmentBits;
        const uint32_t end = s + 1 == segments ? last + 1 : first + kSegmentBits;
        const uint64_t* bits = sieve.run(s);
        const uint32_t lo = (firstListed > first ? firstListed : first) - first;
        const uint32_t hi = end - first;
        // A segment listed whole is counted by its listing.
        const bool countedByListing = first >= firstListed && s != 0;
        if (!countedByListing) computed += bitsInRange(bits, s == 0 ? 1 : 0, hi);
        if (end <= firstListed) {
            progress.reached(2 * uint64_t{end} - 1);
            continue;
        }
        if (!listingStarted) startListing();
        const uint32_t listedBefore = listing.printed();
        if (listing.decimalOnly()) {
            listing.addDecimal(bits, lo, hi, first);
            if (countedByListing) computed += listing.printed() - listedBefore;
            continue;
        }
        size_t n = 0;
        for (uint32_t w = lo / 64; w * 64 < hi; ++w) {
            uint64_t word = inRange(bits[w], w, lo, hi);
            const uint32_t base = 2 * (first + w * 64) + 1;
            while (word) {
                batch[n++] = base + 2 * static_cast<uint32_t>(std::countr_zero(word));
                word &= word - 1;
            }
            if (n >= kBatch) {
                listing.add(batch, n);
                n = 0;
            }
        }
        listing.add(batch, n);
        if (countedByListing) computed += listing.printed() - listedBefore;
    }
    if (!listingStarted) startListing();
    listing.flush();

    c.out.printf("\n\n%6.0lf primes were calculated.\n", static_cast<double>(computed));
    c.out.printf("%6.0lf primes between %1.0lf and %1.0lf.\n", static_cast<double>(listing.printed()),
                 toD(min), toD(max));
    return Real(listing.printed());
}
