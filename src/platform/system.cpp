// The file a program reads.

#include "platform/system.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace {

// Serves bytes from one window, data_ between pos_ and end_, whether they come from a stream or a
// string. When it runs dry, refill() overwrites the block with the next read; a string has no
// stream, so its end gives EOF. takeLine() copies straight from the window and shares its position
// with get() and unget().
constexpr size_t kBlockSize = 16384;

}  // namespace

InputFile::InputFile(FILE* stream) : stream_(stream), open_(stream != nullptr)
{
    if (stream_) {
        block_.reset(new char[kBlockSize]);
        data_ = block_.get();
    }
}

InputFile::InputFile(std::string text) : text_(std::move(text)), open_(true)
{
    data_ = text_.data();
    end_ = text_.size();
}

InputFile& InputFile::operator=(InputFile&& other) noexcept
{
    if (this != &other) {
        // Closes the stream held so far before its pointer is overwritten.
        close();
        stream_ = std::exchange(other.stream_, nullptr);
        block_ = std::move(other.block_);
        text_ = std::move(other.text_);
        // A short text lives inside the string itself, which has moved.
        data_ = block_ ? block_.get() : text_.data();
        other.data_ = nullptr;
        pos_ = std::exchange(other.pos_, 0);
        end_ = std::exchange(other.end_, 0);
        open_ = std::exchange(other.open_, false);
        ended_ = std::exchange(other.ended_, false);
        failed_ = std::exchange(other.failed_, false);
    }
    return *this;
}

int InputFile::refill()
{
    // Once ended, ended: a terminal's end of input is not asked again.
    if (!stream_ || ended_) return EOF;
    const ssize_t got = read(fileno(stream_), block_.get(), kBlockSize);
    if (got <= 0) {
        if (got == 0)
            ended_ = true;
        else
            failed_ = true;
        return EOF;
    }
    // The first byte is returned here and so counts as read; unget() can still step back to it.
    pos_ = 1;
    end_ = static_cast<size_t>(got);
    return static_cast<unsigned char>(data_[0]);
}

size_t InputFile::takeLine(char* out, size_t room, int& stop)
{
    size_t n = 0;
    while (n < room) {
        if (pos_ == end_) {
            const int ch = refill();
            if (ch == EOF) {
                stop = EOF;
                return n;
            }
            // Puts back the byte refill() handed out, so that the copy below includes it.
            --pos_;
        }
        const char* from = data_ + pos_;
        size_t len = std::min(end_ - pos_, room - n);
        const void* newline = std::memchr(from, '\n', len);
        if (newline) len = static_cast<size_t>(static_cast<const char*>(newline) - from);
        // Searches only the bytes before the newline, so the earlier stop wins: "ab\0c\n" gives
        // len 4, then 2, and stop 0.
        const void* nul = std::memchr(from, '\0', len);
        if (nul) len = static_cast<size_t>(static_cast<const char*>(nul) - from);
        std::memcpy(out + n, from, len);
        n += len;
        pos_ += len;
        if (nul || newline) {
            stop = static_cast<unsigned char>(data_[pos_++]);
            return n;
        }
    }
    // A line of exactly room bytes also ends here, its newline still unread: the next call with
    // room copies 0 bytes and stops at '\n'.
    stop = kFull;
    return n;
}

void InputFile::close()
{
    if (stream_) std::fclose(stream_);
    stream_ = nullptr;
    open_ = false;
}
