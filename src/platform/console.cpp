#include "platform/console.h"

#include <cerrno>
#include <unistd.h>

#include "platform/output.h"

Console::Console()
{
    inTty_ = isatty(0) != 0;
    outTty_ = isatty(1) != 0;
}

Console::~Console() = default;

void Console::script(const std::string& text)
{
    scripted_ = true;
    text_ = text;
    pos_ = 0;
    inTty_ = false;
    outTty_ = false;
}

int Console::readByte()
{
    if (scripted_) {
        if (pos_ >= text_.size()) return -1;
        return static_cast<unsigned char>(text_[pos_++]);
    }
    for (;;) {
        unsigned char ch;
        ssize_t n = ::read(0, &ch, 1);
        if (n == 1) return ch;
        if (n < 0 && errno == EINTR) continue;
        return -1;
    }
}

bool Console::readLine(Output& out, const char* prompt, char* buf, size_t max)
{
    out.puts(prompt);
    out.flush();
    size_t n = 0;
    int ch = readByte();
    if (ch < 0) return false;
    // A line longer than the limit is cut: the rest up to its end is dropped.
    while (ch >= 0 && ch != '\n') {
        if (n < max) buf[n++] = static_cast<char>(ch);
        ch = readByte();
    }
    if (n > 0 && buf[n - 1] == '\r') --n;
    buf[n] = '\0';
    return true;
}

int Console::getKey(Output& out)
{
    out.flush();
    return readByte();
}
