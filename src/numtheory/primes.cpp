// PRIMES(min,max): the primes from min to max in columns, and their count.
//
// The listing is defined by a sieve of one bit per number up to max whose
// outer loop visits every number: at the limit a 256 MiB table and minutes
// of work, most of it spent writing 105 million entries through printf and
// the number writer. We print the same bytes another way:
// - the primes come from the segmented sieve (sieve.h), which starts at the
//   step of a table of prime counts below min, so a listing costs what its
//   range costs, and the count of primes up to max starts from the table's
//   count there;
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
#include <vector>

#include "calc.h"
#include "notation/numwrite.h"
#include "notation/state.h"
#include "numtheory/numtheory.h"
#include "numtheory/sieve.h"
#include "numtheory/tables.h"
#include "platform/interrupt.h"
#include "platform/real.h"
#include "platform/scoped.h"
#include "report/messages.h"

namespace {

constexpr int kColumnsWidth = 79;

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
    void addDecimal(const sieve::Words& words)
    {
        char* const buf = buf_.get();
        char* out = out_;
        long col = col_;
        const long cols = cols_;
        uint32_t printed = 0;
        BlockView d = decimalView_;
        for (uint32_t w = 0; w < words.count; ++w) {
            uint64_t word = words.word[w];
            const uint32_t base = words.base + sieve::kNumbersPerWord * w;
            if (d.compact && base >= d.start && base + sieve::kNumbersPerWord <= d.end) {
                // The whole word in one compact block: each entry is the
                // block's head and four low digits, and the word's entries
                // fit the buffer's slack.
                const uint64_t head = d.head8;
                const size_t headLen = static_cast<size_t>(d.headLen);
                const char* low = d.low + static_cast<size_t>(base - d.start) * 4;
                while (word) {
                    const size_t at = sieve::kWordOffset[static_cast<size_t>(std::countr_zero(word))];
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
                    const uint32_t p = base + sieve::kWordOffset[static_cast<size_t>(std::countr_zero(word))];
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

    sieve::Segments sieve;
    Listing listing(c);
    if (!sieve.start(countFrom, top) || !listing.allocate()) {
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
    for (;;) {
        if (interruptPending()) {
            if (listingStarted) {
                listing.flush();
                if (listing.printed()) c.out.putc('\n');
            } else {
                progress.wipe();
            }
            stopStatement(c);
            return 0;
        }
        sieve::Words counted{};
        if (!sieve.next(counted)) break;
        const uint64_t start = sieve.first();
        const uint64_t end = sieve.end();
        // A segment listed whole is counted by its listing.
        const bool countedByListing = listFrom <= (start > countFrom ? start : countFrom);
        if (!countedByListing) computed += sieve::countPrimes(counted);
        if (end <= listFrom) {
            progress.reached(end - 1);
            continue;
        }
        if (!listingStarted) startListing();
        const sieve::Words listed = sieve::clip(counted, listFrom, top);
        const uint32_t listedBefore = listing.printed();
        if (listing.decimalOnly()) {
            listing.addDecimal(listed);
        } else {
            size_t n = 0;
            for (uint32_t w = 0; w < listed.count; ++w) {
                const sieve::Words one{listed.word + w, 1, listed.base + sieve::kNumbersPerWord * w};
                sieve::forEachPrime(one, [&](uint32_t p) { batch[n++] = p; });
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
