// What the program asks of the system about files and its environment: a
// file to read line by line, what a path names, a file written so that a
// failure leaves the old one whole, the environment variables and the
// password database. Every calculator reaches them through its own System
// (Calc::system): the program's is the real one, posixSystem(); a test can
// give a calculator a world of its own that touches neither the disk nor the
// environment.
#pragma once

#include <cerrno>
#include <cstdio>
#include <memory>
#include <string>
#include <utility>

// A file open for reading, a byte at a time or up to the end of a line; it
// owns what it reads from and closes it when it goes. An empty InputFile is
// a file that did not open.
class InputFile {
public:
    // What takeLine() stopped at when it filled its room first.
    static constexpr int kFull = -2;

    InputFile() = default;
    // Takes the stream over; null gives an empty InputFile.
    explicit InputFile(FILE* stream);
    // A file whose bytes are text.
    explicit InputFile(std::string text);
    InputFile(InputFile&& other) noexcept { *this = std::move(other); }
    InputFile& operator=(InputFile&& other) noexcept;
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;
    ~InputFile() { close(); }

    explicit operator bool() const { return open_; }

    // The next byte (0 to 255), or EOF at the end or on a read error.
    int get() { return pos_ < end_ ? static_cast<unsigned char>(data_[pos_++]) : refill(); }
    // Gives back the byte that get() just gave.
    void unget(int ch)
    {
        if (ch != EOF && pos_ > 0) --pos_;
    }
    // Copies the bytes before the next newline or NUL byte into out, at most
    // room of them, and returns how many; stop is the byte that ended them
    // (read, not copied), EOF, or kFull when room ran out first.
    size_t takeLine(char* out, size_t room, int& stop);
    // Whether a read error, not the end, made get() give EOF; errno tells
    // why.
    bool failed() const { return failed_; }

private:
    // Reads more of the stream: the next byte, or EOF.
    int refill();
    // The one place where a file the program reads is closed.
    void close();

    FILE* stream_ = nullptr;
    // Read from the stream's descriptor in blocks of the file's own, with no
    // second buffer in the stream.
    std::unique_ptr<char[]> block_;
    std::string text_;
    const char* data_ = nullptr;  // block_ or text_
    size_t pos_ = 0;
    size_t end_ = 0;
    bool open_ = false;
    bool ended_ = false;
    bool failed_ = false;
};

// What a path names, followed through links.
struct FileStatus {
    enum Kind { kMissing, kRegular, kDirectory, kOther };
    Kind kind = kMissing;
    // 1 or 2 when it is the program's standard output or error (named as
    // /dev/stdout, or by its own name when they go to a file), else 0.
    int standardStream = 0;
};

enum class WriteResult { kWritten, kCannotOpen, kCannotWrite };

// How a write ended, and the system's reason (an errno value) when it
// failed.
struct WriteOutcome {
    WriteResult result = WriteResult::kWritten;
    int error = 0;
};

// A write that failed for error; one the system gave no reason for (0) is
// an input/output error, so that the report always names one.
inline WriteOutcome failed(WriteResult result, int error) { return {result, error != 0 ? error : EIO}; }

class System {
public:
    virtual ~System() = default;

    // An environment variable's value; null when it is not set.
    virtual const char* variable(const char* name) = 0;
    // The home directory that the password database gives the user running
    // the program; null when it gives none.
    virtual const char* passwordHome() = 0;

    // Opens a file for reading; empty, with errno telling why, when it
    // cannot be opened. A folder is no file to read (EISDIR).
    virtual InputFile openForReading(const char* path) = 0;
    virtual FileStatus status(const char* path) = 0;
    // Writes text as the whole content of a regular file (or a new one)
    // such that a failure at any point leaves the previous content whole:
    // a link is followed and the file it leads to is replaced.
    virtual WriteOutcome replace(const char* path, const std::string& text) = 0;
    // Writes text into a device or a pipe, which cannot be replaced.
    virtual WriteOutcome writeDevice(const char* path, const std::string& text) = 0;
    virtual WriteOutcome writeStandardError(const std::string& text) = 0;
};

// The system the program runs on.
System& posixSystem();
