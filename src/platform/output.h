// The calculator's output stream. Everything the program prints goes through
// one of these: to a file descriptor (standard output) with a large buffer,
// or into a string when a test drives a context.
#pragma once

#include <cstdarg>
#include <cstddef>
#include <memory>
#include <string>

class Output {
public:
    Output() = default;
    ~Output();
    Output(const Output&) = delete;
    Output& operator=(const Output&) = delete;

    // Send output to a file descriptor. With immediate set (a terminal)
    // every finished line is written at once; explicit flushes show the
    // rest, such as progress dots.
    void toFd(int fd, bool immediate);
    // Collect output in a string (unit tests, fuzzing).
    void toString(std::string* sink);

    void write(const char* s, size_t n);
    void puts(const char* s);
    void putc(char c) { write(&c, 1); }
    void printf(const char* fmt, ...) __attribute__((format(printf, 2, 3)));
    void vprintf(const char* fmt, va_list ap);
    void flush();
    bool failed() const { return failed_; }
    // Called with the error when a write to the descriptor fails; output
    // written after that is dropped.
    void onFailure(void (*report)(int error)) { report_ = report; }

private:
    void drain();
    void send(const char* s, size_t n);
    void grow(size_t n);
    int fd_ = -1;
    bool immediate_ = false;
    bool failed_ = false;
    std::string* sink_ = nullptr;
    void (*report_)(int error) = nullptr;
    // The bytes waiting to be written are the first used_ of the size_
    // bytes of buf_: a write is one copy, and room not yet written to is
    // neither filled nor touched.
    std::unique_ptr<char[]> buf_;
    size_t size_ = 0;
    size_t used_ = 0;
};
