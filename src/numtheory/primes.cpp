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
//   before it is used;
// - a long listing is sieved and written out on every core, in parts that
//   the calculator's thread writes in order.
#include <algorithm>
#include <atomic>
#include <bit>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <exception>
#include <memory>
#include <mutex>
#include <new>
#include <string>
#include <thread>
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

// Where a listing's bytes go: it hands over its buffer once at least
// kChunk bytes are in it, and goes on in the buffer it gets back.
class Sink {
public:
    virtual char* take(char* buf, size_t n) = 0;

protected:
    ~Sink() = default;
};

// The bytes a listing may write past kChunk before it hands its buffer over.
constexpr long kChunk = 1 << 16;
constexpr long kSlack = 4L * kPieceSize;
constexpr size_t kBufferBytes = kChunk + kSlack;

// Straight to the calculator's output, from one buffer.
class OutputSink final : public Sink {
public:
    explicit OutputSink(Calc& c) : c_(c) {}
    char* allocate()
    {
        buf_.reset(new (std::nothrow) char[kBufferBytes]);
        return buf_.get();
    }
    char* take(char* buf, size_t n) override
    {
        c_.out.write(buf, n);
        return buf;
    }

private:
    Calc& c_;
    std::unique_ptr<char[]> buf_;
};

// The entries of a listing, in order; a copy goes on from any entry on
// (startAt) into a sink of its own.
class Listing {
public:
    explicit Listing(Calc& c) : c_(c) {}

    void attach(Sink& sink, char* buf)
    {
        sink_ = &sink;
        buf_ = out_ = buf;
    }

    // The next entry added is the listing's entry number `entry`, from 0.
    void startAt(uint32_t entry)
    {
        col_ = entry == 0 ? 0 : static_cast<long>((entry - 1) % static_cast<uint32_t>(cols_)) + 1;
        printed_ = 0;
        decimalView_ = BlockView{};
        otherView_ = BlockView{};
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
        entryWidth_ = w10 + 2 + (other_ ? wB_ + 1 : 0);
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
            printed_ += static_cast<uint32_t>(n);
        } else if (other_) {
            addEntries<true>(ps, n, nullptr);
        } else {
            addEntries<false>(ps, n, nullptr);
        }
    }

    // Hands over what is in the buffer.
    void flush()
    {
        buf_ = sink_->take(buf_, static_cast<size_t>(out_ - buf_));
        out_ = buf_;
    }
    // What is in the buffer, not handed over.
    char* buffer() const { return buf_; }
    size_t buffered() const { return static_cast<size_t>(out_ - buf_); }

    uint32_t printed() const { return printed_; }
    // Whether the entries can be written from any thread: they then come
    // from the tables of the columns alone, never from the number writer.
    bool standsAlone() const { return !viaWriter_; }
    // The width of an entry, as wide as that of max; most are.
    int entryWidth() const { return entryWidth_; }

    // The entries for the primes of some words of the sieve.
    void addWords(const sieve::Words& listed)
    {
        if (viaWriter_) {
            sieve::forEachPrime(listed, [&](uint32_t p) { add(&p, 1); });
        } else if (other_) {
            addEntries<true>(nullptr, 0, &listed);
        } else {
            addEntries<false>(nullptr, 0, &listed);
        }
    }

private:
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

    // The one loop of entries: for the numbers ps[0] ... ps[n-1], or for
    // the primes of the words. Each column of an entry is copied from its
    // block: the head and the low digits, which in the common case (a
    // decimal block from 10^4 on) are two stores. The state lives in locals
    // here: the entries are written through a char pointer, which could
    // otherwise alias every member.
    template <bool kOther>
    void addEntries(const uint32_t* ps, size_t n, const sieve::Words* words)
    {
        char* buf = buf_;
        char* out = out_;
        long col = col_;
        const long cols = cols_;
        uint32_t printed = 0;
        BlockView d = decimalView_;
        BlockView o = otherView_;
        auto entry = [&](uint32_t p) {
            if (col == cols) {
                *out++ = '\n';
                col = 0;
            }
            ++col;
            ++printed;
            if (p >= d.end) d = decimal_.view(p);
            out = d.compact ? putCompact(out, d, p)
                  : d.whole ? decimal_.putWhole(out, p)
                            : putFromBlock(out, d, p);
            if constexpr (kOther) {
                if (p >= o.end) o = otherColumn_.view(p);
                out = o.whole ? otherColumn_.putWhole(out, p) : putFromBlock(out, o, p);
            }
            if (out - buf >= kChunk) {
                buf = sink_->take(buf, static_cast<size_t>(out - buf));
                out = buf;
            }
        };
        for (size_t i = 0; i < n; ++i) entry(ps[i]);
        for (uint32_t w = 0; words && w < words->count; ++w) {
            uint64_t word = words->word[w];
            const uint32_t base = words->base + sieve::kNumbersPerWord * w;
            if (!kOther && d.compact && base >= d.start && base + sieve::kNumbersPerWord <= d.end) {
                // A decimal word in one compact block: the entries share
                // the head, and the word's fit the buffer's slack.
                const uint64_t head = d.head8;
                const size_t headLen = static_cast<size_t>(d.headLen);
                const char* low = d.low + static_cast<size_t>(base - d.start) * 4;
                for (; word; word &= word - 1) {
                    if (col == cols) {
                        *out++ = '\n';
                        col = 0;
                    }
                    ++col;
                    ++printed;
                    std::memcpy(out, &head, 8);
                    std::memcpy(out + headLen,
                                low + static_cast<ptrdiff_t>(sieve::kWordOffset[std::countr_zero(word)]) * 4,
                                4);
                    out += headLen + 4;
                }
                if (out - buf >= kChunk) {
                    buf = sink_->take(buf, static_cast<size_t>(out - buf));
                    out = buf;
                }
                continue;
            }
            for (; word; word &= word - 1) entry(base + sieve::kWordOffset[std::countr_zero(word)]);
        }
        buf_ = buf;
        out_ = out;
        col_ = col;
        decimalView_ = d;
        otherView_ = o;
        printed_ += printed;
    }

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
    Sink* sink_ = nullptr;
    char* buf_ = nullptr;
    char* out_ = nullptr;
    Column decimal_;
    Column otherColumn_;
    BlockView decimalView_;
    BlockView otherView_;
    bool other_ = false;
    bool viaWriter_ = false;
    int wB_ = -1;
    int entryWidth_ = 0;
    long cols_ = 1;
    long col_ = 0;
    uint32_t printed_ = 0;
};

// --- On every core --------------------------------------------------------
//
// A long listing is made by threads of its own, in tasks: the sieving of a
// segment, and the entries of a part of a segment's words, each part into
// a buffer of its own. The calculator's thread writes the parts in order
// and is the only one that prints or looks at the calculator. The threads
// take the tasks in order: the sieving of a segment comes a few segments
// ahead of its entries. A part's first entry number, which places its line
// breaks, is the count of the primes before it: the sieving of a segment
// counts its parts, and adds the count of the segments before, which were
// sieved earlier.

constexpr unsigned kMostThreads = 16;
// The memory that the parts waiting to be written may take, with every
// part as long as it can be.
constexpr size_t kPartsBudget = size_t{8} << 20;
// The parts of a segment, and the words of each.
constexpr uint32_t kParts = 12;
constexpr uint32_t kPartWords = sieve::kSegmentWords / kParts;
static_assert(kPartWords * kParts == sieve::kSegmentWords);

// The segments from byte firstByte on, `segments` of them, for a listing
// from listFrom to top that counts primes from countFrom.
struct Span {
    uint32_t countFrom, listFrom, top;
    uint32_t firstByte;
    uint32_t segments;
    uint64_t end(uint32_t k) const
    {
        return sieve::kNumbersPerByte * (uint64_t{firstByte} + uint64_t{k + 1} * sieve::kSegmentBytes);
    }
};

// A part's text, in a buffer that grows as the entries come.
class PartText final : public Sink {
public:
    // Made at the size the parts are expected to take; false when memory
    // is short.
    bool reserve(size_t size)
    {
        buf_.reset(new (std::nothrow) char[size]);
        size_ = buf_ ? size : 0;
        return buf_ != nullptr;
    }

    // Room for kBufferBytes from the start; false when memory is short.
    char* begin()
    {
        used_ = 0;
        return room() ? buf_.get() : nullptr;
    }
    char* take(char* buf, size_t n) override
    {
        used_ = static_cast<size_t>(buf - buf_.get()) + n;
        return room() ? buf_.get() + used_ : buf;
    }
    void end(char* buf, size_t n) { used_ = static_cast<size_t>(buf - buf_.get()) + n; }
    const char* data() const { return buf_.get(); }
    size_t size() const { return used_; }
    bool failed() const { return failed_; }

private:
    // Room for kBufferBytes past what is used.
    bool room()
    {
        if (used_ + kBufferBytes <= size_) return true;
        const size_t size = std::max(used_ + kBufferBytes, size_ + size_ / 4);
        std::unique_ptr<char[]> bigger(new (std::nothrow) char[size]);
        if (!bigger) {
            // The rest of the part goes over its own text; the listing is
            // given up when the part is done.
            failed_ = true;
            used_ = 0;
            return size_ >= kBufferBytes;
        }
        if (used_) std::memcpy(bigger.get(), buf_.get(), used_);
        buf_ = std::move(bigger);
        size_ = size;
        return true;
    }

    std::unique_ptr<char[]> buf_;
    size_t size_ = 0;
    size_t used_ = 0;
    bool failed_ = false;
};

class Threads {
public:
    Threads(const Span& span, const Listing& layout, uint32_t entriesBefore, unsigned threads,
            size_t partSlots, size_t partBytes)
        : span_(span),
          layout_(layout),
          entries_(entriesBefore),
          threads_(threads),
          segmentSlots_(threads + 3),
          partSlots_(partSlots),
          lookahead_(threads)
    {
        // Where memory is short the listing is made on the calculator's
        // thread alone.
        try {
            ready_ = make(partBytes);
        } catch (const std::bad_alloc&) {
            ready_ = false;
        }
    }

    ~Threads() { stop(); }

    // Starts the threads, which then set up what each needs of its own;
    // false when they cannot all start.
    bool run()
    {
        if (!ready_) return false;
        const OutsideSignalsHeld held;
        try {
            running_.reserve(threads_);
            for (unsigned w = 0; w < threads_; ++w) running_.emplace_back([this] { work(); });
        } catch (const std::exception&) {
            stop();
            return false;
        }
        return true;
    }

    // Whether no thread could set up, so that nothing was made.
    bool noneReady() const { return unready_ == threads_; }

    // A part's text, the primes that the sieve counted in its segment and
    // the segment's entries.
    struct Done {
        const char* data;
        size_t size;
        uint32_t computed;
        uint32_t entries;
    };
    // Waits for part g of the listing (the parts of segment k are k * kParts
    // on); false when Ctrl-C came first or memory ran short.
    bool part(uint64_t g, Done& done)
    {
        Part& p = parts_[g % partSlots_];
        auto isDone = [&] { return p.done.load(std::memory_order_acquire) == g + 1; };
        // The parts come faster than a thread wakes up: a while, the
        // writer looks without sleeping. A part still not done may be held
        // up by a thread that the system let wait: the writer makes it
        // itself, as soon as its segment is sieved, and the thread's copy
        // is never written.
        for (int i = 0; i < 32 && !isDone(); ++i) std::this_thread::yield();
        while (!isDone()) {
            if (interruptPending() || noneReady()) return false;
            if (makeLatePart(g, done)) return true;
            std::unique_lock<std::mutex> lock(p.m);
            if (!isDone()) p.changed.wait_for(lock, std::chrono::microseconds(500));
        }
        if (interruptPending() || p.failed) return false;
        done = {p.text.data(), p.text.size(), p.computed, p.entries};
        return true;
    }

    // Part g is written: its buffer may take another.
    void written(uint64_t g)
    {
        Part& p = parts_[g % partSlots_];
        std::lock_guard<std::mutex> lock(p.m);
        p.next = g + partSlots_;
        p.changed.notify_all();
    }

    void stop()
    {
        {
            std::lock_guard<std::mutex> lock(m_);
            stop_ = true;
        }
        segmentFree_.notify_all();
        segmentReady_.notify_all();
        counted_.notify_all();
        for (size_t i = 0; parts_ && i < partSlots_; ++i) {
            std::lock_guard<std::mutex> lock(parts_[i].m);
            parts_[i].changed.notify_all();
        }
        for (auto& t : running_) t.join();
        running_.clear();
    }

private:
    bool make(size_t partBytes)
    {
        segments_ = std::make_unique<Segment[]>(segmentSlots_);
        parts_ = std::make_unique<Part[]>(partSlots_);
        for (size_t i = 0; i < partSlots_; ++i) parts_[i].next = i;
        for (size_t i = 0; i < segmentSlots_; ++i) {
            segments_[i].bits.reset(new (std::nothrow) uint64_t[sieve::kSegmentWords]);
            if (!segments_[i].bits) return false;
        }
        for (size_t i = 0; i < partSlots_; ++i)
            if (!parts_[i].text.reserve(partBytes)) return false;
        lateListing_ = std::make_unique<Listing>(layout_);
        return late_.reserve(partBytes);
    }

    struct Worker {
        explicit Worker(const Listing& layout) : listing(layout) {}
        Listing listing;
        sieve::Segments sieve;
    };

    struct Segment {
        std::unique_ptr<uint64_t[]> bits;
        uint32_t k = 0;
        bool ready = false;
        bool free = true;
        uint32_t partsLeft = 0;
        sieve::Words listed{};
        uint32_t computed = 0;
        uint32_t entries = 0;
        uint32_t partFirst[kParts] = {};  // the first entry number of each part
    };

    struct Part {
        PartText text;
        std::mutex m;
        std::condition_variable changed;
        uint64_t next = 0;              // the part that may go in next
        std::atomic<uint64_t> done{0};  // g + 1 once part g is in the text
        bool failed = false;            // memory ran short
        uint32_t computed = 0;
        uint32_t entries = 0;
    };

    // Part g made by the writer, when its segment is sieved; false when it
    // is not yet, or memory ran short.
    bool makeLatePart(uint64_t g, Done& done)
    {
        const uint32_t k = static_cast<uint32_t>(g / kParts);
        const uint32_t j = static_cast<uint32_t>(g % kParts);
        Segment& s = segments_[k % segmentSlots_];
        {
            // Held, so that the segment is not sieved over meanwhile.
            std::lock_guard<std::mutex> lock(m_);
            if (!(s.ready && s.k == k)) return false;
            ++s.partsLeft;
        }
        char* buf = late_.begin();
        if (buf) {
            lateListing_->attach(late_, buf);
            lateListing_->startAt(s.partFirst[j]);
            lateListing_->addWords(wordsOf(s, j));
            late_.end(lateListing_->buffer(), lateListing_->buffered());
        }
        done = {late_.data(), late_.size(), s.computed, s.entries};
        const bool made = buf && !late_.failed();
        releasePart(s);
        return made;
    }

    void releasePart(Segment& s)
    {
        std::lock_guard<std::mutex> lock(m_);
        if (--s.partsLeft == 0) {
            s.ready = false;
            s.free = true;
            segmentFree_.notify_all();
        }
    }

    // A sieved segment, kept until its parts are done.
    static uint64_t partOf(uint32_t k, uint32_t j) { return uint64_t{k} * kParts + j; }

    // The tasks in order: the sieving of the first segments, then for each
    // segment k its parts and the sieving of segment k + lookahead.
    uint64_t taskCount() const { return lookahead_ + uint64_t{span_.segments} * (kParts + 1); }

    void work()
    {
        std::unique_ptr<Worker> worker;
        try {
            worker = std::make_unique<Worker>(layout_);
        } catch (const std::bad_alloc&) {
        }
        // A thread that cannot set up leaves the tasks to the others.
        if (!worker || !worker->sieve.start(span_.countFrom, span_.top)) {
            ++unready_;
            return;
        }
        Worker& me = *worker;
        for (;;) {
            uint64_t t = 0;
            {
                std::lock_guard<std::mutex> lock(m_);
                if (stop_ || nextTask_ >= taskCount()) return;
                t = nextTask_++;
            }
            bool going = true;
            if (t < lookahead_) {
                going = sieveSegment(me, static_cast<uint32_t>(t));
            } else {
                const uint64_t b = (t - lookahead_) / (kParts + 1);
                const uint32_t r = static_cast<uint32_t>((t - lookahead_) % (kParts + 1));
                going = r < kParts ? makePart(me, static_cast<uint32_t>(b), r)
                                   : sieveSegment(me, static_cast<uint32_t>(b + lookahead_));
            }
            if (!going) return;
        }
    }

    bool sieveSegment(Worker& me, uint32_t k)
    {
        if (k >= span_.segments) return true;
        Segment& s = segments_[k % segmentSlots_];
        {
            std::unique_lock<std::mutex> lock(m_);
            segmentFree_.wait(lock, [&] { return s.free || stop_; });
            if (stop_) return false;
            s.free = false;
        }
        me.sieve.seek(span_.firstByte + k * sieve::kSegmentBytes);
        sieve::Words counted{};
        me.sieve.next(counted, s.bits.get());
        s.computed = sieve::countPrimes(counted);
        s.listed = {counted.word, 0, counted.base};
        if (span_.end(k) > span_.listFrom) s.listed = sieve::clip(counted, span_.listFrom, span_.top);
        uint32_t n = 0;
        for (uint32_t j = 0; j < kParts; ++j) {
            s.partFirst[j] = n;
            n += sieve::countPrimes(wordsOf(s, j));
        }
        s.entries = n;
        std::unique_lock<std::mutex> lock(m_);
        counted_.wait(lock, [&] { return countedSegments_ == k || stop_; });
        if (stop_) return false;
        for (uint32_t& f : s.partFirst) f += entries_;
        entries_ += n;
        ++countedSegments_;
        counted_.notify_all();
        s.k = k;
        s.partsLeft = kParts;
        s.ready = true;
        segmentReady_.notify_all();
        return true;
    }

    // The listed words of part j of a segment.
    static sieve::Words wordsOf(const Segment& s, uint32_t j)
    {
        const uint32_t from = static_cast<uint32_t>(s.listed.word - s.bits.get());
        const uint32_t to = from + s.listed.count;
        const uint32_t lo = std::max(from, j * kPartWords);
        const uint32_t hi = std::min(to, (j + 1) * kPartWords);
        if (lo >= hi) return {s.bits.get(), 0, s.listed.base};
        return {s.bits.get() + lo, hi - lo, s.listed.base + sieve::kNumbersPerWord * (lo - from)};
    }

    bool makePart(Worker& me, uint32_t k, uint32_t j)
    {
        if (k >= span_.segments) return true;
        Segment& s = segments_[k % segmentSlots_];
        const uint64_t g = partOf(k, j);
        Part& p = parts_[g % partSlots_];
        bool madeByWriter = false;
        {
            std::unique_lock<std::mutex> lock(m_);
            segmentReady_.wait(lock, [&] { return (s.ready && s.k == k) || stop_; });
            if (stop_) return false;
        }
        {
            std::unique_lock<std::mutex> lock(p.m);
            // The buffer is this part's (or the writer has gone past it,
            // having made the part itself), and the thread that made the
            // part before in it, perhaps late, is done with it.
            p.changed.wait(lock, [&] {
                return (p.next >= g && p.done.load(std::memory_order_relaxed) + partSlots_ >= g + 1) || stop_;
            });
            if (stop_) return false;
            madeByWriter = p.next > g;
        }
        char* buf = madeByWriter ? nullptr : p.text.begin();
        if (buf) {
            me.listing.attach(p.text, buf);
            me.listing.startAt(s.partFirst[j]);
            me.listing.addWords(wordsOf(s, j));
            p.text.end(me.listing.buffer(), me.listing.buffered());
        }
        p.computed = s.computed;
        p.entries = s.entries;
        p.failed = !madeByWriter && (!buf || p.text.failed());
        {
            std::lock_guard<std::mutex> lock(p.m);
            p.done.store(g + 1, std::memory_order_release);
            p.changed.notify_all();
        }
        releasePart(s);
        return true;
    }

    Span span_;
    const Listing& layout_;  // what each thread's listing starts from
    uint32_t entries_;       // the entries of the segments counted so far
    unsigned threads_;
    size_t segmentSlots_;
    size_t partSlots_;
    uint32_t lookahead_;
    std::mutex m_;
    std::condition_variable segmentFree_, segmentReady_, counted_;
    std::atomic<bool> stop_{false};
    bool ready_ = false;
    uint64_t nextTask_ = 0;
    uint32_t countedSegments_ = 0;
    std::atomic<unsigned> unready_{0};  // the threads that could not set up
    std::unique_ptr<Segment[]> segments_;
    std::unique_ptr<Part[]> parts_;
    // The writer's own listing and buffer, for late parts.
    std::unique_ptr<Listing> lateListing_;
    PartText late_;
    std::vector<std::thread> running_;
};

// The closing lines and the value.
Real finishListing(Calc& c, Listing& listing, uint32_t computed, uint32_t printed, Real min, Real max)
{
    listing.flush();
    c.out.printf("\n\n%6.0lf primes were calculated.\n", static_cast<double>(computed));
    c.out.printf("%6.0lf primes between %1.0lf and %1.0lf.\n", static_cast<double>(printed), toD(min),
                 toD(max));
    return Real(printed);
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

    sieve::Segments sieve;
    OutputSink sink(c);
    Listing listing(c);
    char* const buf = sink.allocate();
    if (!sieve.start(countFrom, top) || !buf) {
        calerror(c, msg::kNoMemory);
        return 0;
    }
    listing.attach(sink, buf);
    // A result before this one on its line would otherwise be overwritten
    // by the progress line, or run into the first entry.
    flushnl(c);

    Progress progress(c, top);
    progress.show("Initializing");
    progress.show("\rworking     ");

    // 1 and 2, 3 and 5 where they are in range, or 1 and the primes below
    // the step; the sieve has the primes from 7 on.
    uint32_t computed = step == 0 ? 2 + (top >= 3) + (top >= 5) : 1 + kPrimesBelowStep[step];
    const uint32_t listFrom = from < 7 ? 7 : from;
    bool listingStarted = false;
    bool laidOut = false;
    auto startListing = [&] {
        progress.finish();
        progress.wipe();
        if (!laidOut) listing.layout(max, top);
        listingStarted = true;
        for (uint32_t p : {1u, 2u, 3u, 5u})
            if (from <= p && top >= p) listing.add(&p, 1);
    };
    auto interrupted = [&](bool listed) {
        if (listingStarted) {
            if (listed) c.out.putc('\n');
        } else {
            progress.wipe();
        }
        stopStatement(c);
        return Real(0);
    };

    // On every core where the listing has several segments; without traces,
    // which would show in the middle of it, the layout can be made first.
    const Span span{
        countFrom, listFrom, top, countFrom / sieve::kNumbersPerByte,
        top < 7
            ? 0
            : (top / sieve::kNumbersPerByte - countFrom / sieve::kNumbersPerByte) / sieve::kSegmentBytes + 1};
    const unsigned cores = std::thread::hardware_concurrency();
    if (span.segments >= 2 && cores >= 2 && !c.tracingAny()) {
        listing.layout(max, top);
        laidOut = true;
        if (listing.standsAlone()) {
            uint32_t entriesBefore = 0;
            for (uint32_t p : {1u, 2u, 3u, 5u}) entriesBefore += from <= p && top >= p;
            // The most primes a part can hold, by the bound pi(x) < 1.25506 x / ln x
            // on the primes up to x: the part's numbers are no more than
            // the numbers up to x, and with 1 among them. Each entry may
            // end its row.
            const double partNumbers = double{sieve::kNumbersPerWord} * kPartWords;
            const size_t partPrimes = static_cast<size_t>(1.25506 * partNumbers / std::log(partNumbers)) + 1;
            const size_t partBytes =
                partPrimes * static_cast<size_t>(listing.entryWidth() + 1) + kBufferBytes;
            // Some parts more than threads, so that the threads need not
            // wait on the writer; and threads for two thirds of the cores,
            // so that the writer, and whatever else runs, finds one free (on
            // a busy machine more threads take longer).
            const size_t slots = kPartsBudget / partBytes;
            const unsigned n = static_cast<unsigned>(std::min<size_t>(
                {cores - cores / 3, kMostThreads, size_t{span.segments}, slots < 2 ? 0 : slots - 2}));
            Threads threads(span, listing, entriesBefore, n, slots, partBytes);
            if (n >= 2 && threads.run()) {
                progress.reached(countFrom);
                uint32_t printed = entriesBefore;
                bool listed = entriesBefore != 0;
                // Set when no thread could set up: then nothing was made, and
                // the calculator's thread makes the listing alone.
                bool alone = false;
                for (uint32_t k = 0; k < span.segments && !alone; ++k) {
                    for (uint32_t j = 0; j < kParts && !alone; ++j) {
                        const uint64_t g = uint64_t{k} * kParts + j;
                        Threads::Done done{};
                        if (!threads.part(g, done)) {
                            threads.stop();
                            if (interruptPending()) return interrupted(listed);
                            alone = threads.noneReady();
                            if (alone) break;
                            calerror(c, msg::kNoMemory);
                            return 0;
                        }
                        if (span.end(k) > listFrom) {
                            if (!listingStarted) {
                                startListing();
                                listing.flush();
                            }
                            c.out.write(done.data, done.size);
                            listed = listed || done.size != 0;
                        }
                        threads.written(g);
                        if (j + 1 == kParts) {
                            computed += done.computed;
                            printed += done.entries;
                        }
                    }
                    if (!alone && span.end(k) <= listFrom) progress.reached(span.end(k) - 1);
                }
                threads.stop();
                if (!alone) {
                    if (!listingStarted) startListing();
                    return finishListing(c, listing, computed, printed, min, max);
                }
            }
        }
    }

    sieve::Words counted{};
    progress.reached(countFrom);
    for (;;) {
        if (interruptPending()) {
            if (listingStarted) listing.flush();
            return interrupted(listing.printed() != 0);
        }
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
        const uint32_t listedBefore = listing.printed();
        listing.addWords(sieve::clip(counted, listFrom, top));
        if (countedByListing) computed += listing.printed() - listedBefore;
    }
    if (!listingStarted) startListing();
    return finishListing(c, listing, computed, listing.printed(), min, max);
}
