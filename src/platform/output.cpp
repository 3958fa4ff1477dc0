#include "platform/output.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>

namespace {
constexpr size_t kFlushAt = 1 << 16;
}

Output::~Output() { flush(); }

void Output::toFd(int fd, bool immediate)
{
    flush();
    fd_ = fd;
    immediate_ = immediate;
    sink_ = nullptr;
}

void Output::toString(std::string* sink)
{
    flush();
    sink_ = sink;
    fd_ = -1;
}

// Room for n more bytes: twice the size, but no more than the buffer holds
// before it is written (unless a single write needs more).
void Output::grow(size_t n)
{
    size_t size = size_ < 256 ? 256 : 2 * size_;
    if (size > kFlushAt) size = kFlushAt;
    if (size < used_ + n) size = used_ + n;
    std::unique_ptr<char[]> bigger(new char[size]);
    if (used_ != 0) std::memcpy(bigger.get(), buf_.get(), used_);
    buf_ = std::move(bigger);
    size_ = size;
}

void Output::write(const char* s, size_t n)
{
    if (sink_) {
        sink_->append(s, n);
        return;
    }
    if (n == 0) return;  // nothing to keep, and the buffer may not be made yet
    // A piece as large as the buffer goes out as it is, after what waits.
    if (n >= kFlushAt) {
        drain();
        send(s, n);
        return;
    }
    if (n > size_ - used_) grow(n);
    std::memcpy(buf_.get() + used_, s, n);
    used_ += n;
    // A terminal shows each line as it is finished; everything else gets
    // large writes.
    if (used_ >= kFlushAt || (immediate_ && std::memchr(s, '\n', n))) drain();
}

void Output::puts(const char* s) { write(s, std::strlen(s)); }

void Output::vprintf(const char* fmt, va_list ap)
{
    char small[512];
    va_list copy;
    va_copy(copy, ap);
    int n = vsnprintf(small, sizeof small, fmt, copy);
    va_end(copy);
    if (n < 0) return;
    if (static_cast<size_t>(n) < sizeof small) {
        write(small, static_cast<size_t>(n));
        return;
    }
    std::string big(static_cast<size_t>(n) + 1, '\0');
    vsnprintf(big.data(), big.size(), fmt, ap);
    write(big.data(), static_cast<size_t>(n));
}

void Output::printf(const char* fmt, ...)
{
    va_list ap;
    va_start(ap, fmt);
    vprintf(fmt, ap);
    va_end(ap);
}

void Output::send(const char* s, size_t n)
{
    size_t done = 0;
    while (done < n && fd_ >= 0 && !failed_) {
        ssize_t w = ::write(fd_, s + done, n - done);
        if (w < 0) {
            if (errno == EINTR) continue;
            failed_ = true;
            if (report_) report_(errno);
            break;
        }
        done += static_cast<size_t>(w);
    }
}

void Output::drain()
{
    if (used_ != 0) send(buf_.get(), used_);
    used_ = 0;
}

void Output::flush()
{
    if (!sink_) drain();
}
