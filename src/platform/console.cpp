#include "platform/console.h"

#include <fcntl.h>
#include <poll.h>
#include <readline/history.h>
#include <readline/readline.h>
#include <sys/ioctl.h>
#include <sys/select.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "platform/ascii.h"
#include "platform/interrupt.h"
#include "platform/output.h"
#include "platform/system.h"

namespace {

constexpr int kHistoryLines = 1000;
constexpr size_t kInputBlock = 16384;

// Every character that cannot be part of a name ends the word that Tab
// completes; the completer looks further back for switches and topics.
const char kWordBreaks[] = " \t\n\"'`!@#$%^&*()-+=[]{};:,.<>/?\\|~";

Console* readingConsole = nullptr;  // the console whose line readline is reading

// Ctrl-C while a line is being typed: drop it and show a fresh prompt.
int onReadlineSignal()
{
    if (interruptPending()) {
        clearInterrupt();
        rl_replace_line("", 0);
        rl_crlf();
        rl_on_new_line();
        rl_redisplay();
    }
    return 0;
}

// Continued after a stop: the shell has written its lines meanwhile, so the
// prompt and the line being typed are drawn afresh at the start of a line.
void redrawAfterStop()
{
    std::fputc('\r', rl_outstream ? rl_outstream : stdout);
    rl_on_new_line();
    rl_redisplay();
}

// Readline's key reader. Ctrl-C, or a continue after Ctrl-Z, that arrives
// between two reads, while the line is being redrawn, would otherwise only
// set its flag and leave the next read waiting for a key; so the flags are
// tested with those signals blocked and the wait unblocks them atomically.
int readPromptKey(FILE*)
{
    sigset_t blocked, before, waiting;
    sigemptyset(&blocked);
    for (int sig : {SIGINT, SIGTSTP, SIGCONT}) sigaddset(&blocked, sig);
    for (;;) {
        sigprocmask(SIG_BLOCK, &blocked, &before);
        waiting = before;
        for (int sig : {SIGINT, SIGTSTP, SIGCONT}) sigdelset(&waiting, sig);
        if (interruptPending()) {
            sigprocmask(SIG_SETMASK, &before, nullptr);
            onReadlineSignal();
            continue;
        }
        if (takeResumed()) {
            sigprocmask(SIG_SETMASK, &before, nullptr);
            redrawAfterStop();
            continue;
        }
        fd_set in;
        FD_ZERO(&in);
        FD_SET(0, &in);
        int ready = pselect(1, &in, nullptr, nullptr, nullptr, &waiting);
        sigprocmask(SIG_SETMASK, &before, nullptr);
        if (ready < 0) {
            if (errno == EINTR) continue;
            return EOF;
        }
        unsigned char ch;
        ssize_t n = ::read(0, &ch, 1);
        if (n == 1) return ch;
        if (n < 0 && errno == EINTR) continue;
        return EOF;
    }
}

// Readline sets and resets the terminal's modes for each line; a stop in
// between must know them.
void prepPromptTerminal(int meta)
{
    const StopsHeld held;
    rl_prep_terminal(meta);
    holdTerminalModes();
}

void deprepPromptTerminal()
{
    const StopsHeld held;
    rl_deprep_terminal();
    releaseTerminalModes();
}

// Waits up to ms milliseconds for a byte that belongs to an escape sequence.
int readSoon(int ms)
{
    struct pollfd p = {0, POLLIN, 0};
    if (poll(&p, 1, ms) <= 0) return -1;
    unsigned char ch;
    return ::read(0, &ch, 1) == 1 ? ch : -1;
}

// The scan codes of the PC keyboard that the pager understands.
struct KeySequence {
    const char* tail;  // what follows the escape character
    int scanCode;
};
const KeySequence kSequences[] = {
    {"[A", 72},  {"[B", 80},  {"[C", 77}, {"[D", 75}, {"[H", 71},  {"[F", 79},  {"OA", 72},  {"OB", 80},
    {"OC", 77},  {"OD", 75},  {"OH", 71}, {"OF", 79}, {"[1~", 71}, {"[4~", 79}, {"[2~", 82}, {"[3~", 83},
    {"[5~", 73}, {"[6~", 81}, {"OP", 59}, {"OQ", 60}, {"OR", 61},  {"OS", 62},
};

// Why the history file cannot be kept, or null when it can: it is a
// regular file or not there yet. Anything else is never opened, since a
// named pipe would hold the prompt (or the end of the run) until someone
// opened its other end, and a device may never end.
const char* historyRefusal(const std::string& path)
{
    struct stat st;
    if (::stat(path.c_str(), &st) != 0 || S_ISREG(st.st_mode)) return nullptr;
    return S_ISDIR(st.st_mode) ? std::strerror(EISDIR) : "Not a regular file";
}

}  // namespace

Console::Console()
{
    inTty_ = isatty(0) != 0;
    outTty_ = isatty(1) != 0;
}

Console::~Console()
{
    settleInput();
    if (copy_[0] >= 0) {
        ::close(copy_[0]);
        ::close(copy_[1]);
    }
    const std::string& path = historyFile_;
    const char* reason = path.empty() ? nullptr : historyRefusal(path);
    if (!path.empty() && !reason) {
        stifle_history(kHistoryLines);
        const int error = write_history(path.c_str());
        if (error != 0) reason = std::strerror(error);
    }
    restoreTerminal();
    // Said once, at the end, where the results are not: the lines of this
    // run will be missing from the next one's history.
    if (reason) std::fprintf(stderr, "?Cannot write history file %s: %s\n", path.c_str(), reason);
}

char** Console::complete(const char* text, int start, int end)
{
    rl_attempted_completion_over = 1;  // no file names in place of an answer
    // A blank would end the statement, so nothing is added behind a name;
    // a function's parenthesis is part of its candidate.
    rl_completion_suppress_append = 1;
    if (!readingConsole || !readingConsole->completer_) return nullptr;
    std::vector<std::string> found = readingConsole->completer_(rl_line_buffer, start, end);
    if (found.empty()) return nullptr;
    // Readline's list: the text that replaces the word, then the candidates.
    auto* list = static_cast<char**>(std::malloc((found.size() + 2) * sizeof(char*)));
    if (!list) return nullptr;
    std::string common = found[0];
    for (const std::string& s : found) {
        size_t n = 0;
        while (n < common.size() && n < s.size() && upcase(common[n]) == upcase(s[n])) ++n;
        common.resize(n);
    }
    // When the candidates agree on no more than was typed, the word stays
    // as typed (also its letter case), so that the next Tab lists them.
    if (found.size() > 1 && common.size() <= std::strlen(text)) common = text;
    size_t n = 0;
    list[n++] = strdup(common.c_str());
    if (found.size() > 1)
        for (const std::string& s : found) list[n++] = strdup(s.c_str());
    list[n] = nullptr;
    return list;
}

int Console::outputRows() const
{
    if (!outTty_ || scripted_) return 0;
    struct winsize size;
    if (ioctl(1, TIOCGWINSZ, &size) != 0) return 0;
    return size.ws_row;
}

std::string Console::historyPath(System& system)
{
    const char* home = system.variable("HOME");
    if (!home || !*home) return "";
    std::string path = home;
    if (path.back() != '/') path += '/';
    return path + ".qiro_history";
}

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
    if (inPos_ == inLen_ && !refill()) return -1;
    return static_cast<unsigned char>(in_[inPos_++]);
}

// Takes n bytes out of the pipe on standard input: bytes that were copied
// into in_ before, so they are there to take.
void Console::drainPipe(size_t n)
{
    char scratch[512];
    while (n > 0) {
        ssize_t got = ::read(0, scratch, n < sizeof scratch ? n : sizeof scratch);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return;
        n -= static_cast<size_t>(got);
    }
}

void Console::settleInput()
{
    if (feed_ == Feed::file && inPos_ < inLen_) ::lseek(0, -static_cast<off_t>(inLen_ - inPos_), SEEK_CUR);
    if (feed_ == Feed::pipe) drainPipe(inPos_);
    inPos_ = inLen_ = 0;
}

// Reads the next block of standard input into in_; false at its end. Only
// a terminal or a pipe can keep the reader waiting, so only then does the
// output shown so far go out first.
bool Console::refill()
{
    settleInput();
    if (feed_ == Feed::unknown) {
        struct stat st;
        const bool known = fstat(0, &st) == 0;
        feed_ = Feed::bytes;
        if (known && S_ISREG(st.st_mode)) feed_ = Feed::file;
        if (known && S_ISFIFO(st.st_mode) && pipe2(copy_, O_CLOEXEC) == 0) feed_ = Feed::pipe;
        in_.reset(new char[kInputBlock]);
    }
    if (feed_ != Feed::file && waiting_) waiting_->flush();
    for (;;) {
        ssize_t n;
        if (feed_ == Feed::pipe) {
            n = tee(0, copy_[1], kInputBlock, 0);
            if (n < 0 && errno == EINVAL) {
                feed_ = Feed::bytes;  // no pipe that tee takes after all
                continue;
            }
            if (n > 0) {
                size_t have = 0;
                while (have < static_cast<size_t>(n)) {
                    ssize_t got = ::read(copy_[0], in_.get() + have, static_cast<size_t>(n) - have);
                    if (got < 0 && errno == EINTR) continue;
                    if (got <= 0) break;
                    have += static_cast<size_t>(got);
                }
                n = static_cast<ssize_t>(have);
            }
        } else {
            // Bytes from anything else can never be given back: take one.
            n = ::read(0, in_.get(), feed_ == Feed::file ? kInputBlock : 1);
        }
        if (n > 0) {
            inPos_ = 0;
            inLen_ = static_cast<size_t>(n);
            return true;
        }
        if (n < 0 && errno == EINTR && !interruptPending()) continue;
        return false;
    }
}

bool Console::readEditedLine(System& system, const char* prompt, char* buf, size_t max)
{
    if (!historyLoaded_) {
        historyLoaded_ = true;
        rl_catch_signals = 0;
        rl_initialize();
        rl_signal_event_hook = onReadlineSignal;
        rl_getc_function = readPromptKey;
        rl_prep_term_function = prepPromptTerminal;
        rl_deprep_term_function = deprepPromptTerminal;
        rl_attempted_completion_function = complete;
        rl_completer_word_break_characters = kWordBreaks;
        rl_completer_quote_characters = nullptr;
        rl_variable_bind("completion-ignore-case", "on");
        // A tab in a line would split its statement: Tab completes, and
        // Meta-Tab does not insert one either.
        rl_unbind_function_in_map(rl_tab_insert, emacs_meta_keymap);
        using_history();
        historyFile_ = historyPath(system);
        if (!historyFile_.empty() && !historyRefusal(historyFile_)) read_history(historyFile_.c_str());
    }
    setAtPrompt(true);
    readingConsole = this;
    char* line = readline(prompt);
    readingConsole = nullptr;
    setAtPrompt(false);
    if (!line) return false;
    size_t n = std::strlen(line);
    tooLong_ = n > max;
    // A line too long to run is still remembered whole, to be recalled and
    // shortened.
    if (n > 0 && lastHistory_ != line) {
        add_history(line);
        lastHistory_ = line;
    }
    if (n > max) n = max;
    std::memcpy(buf, line, n);
    buf[n] = '\0';
    std::free(line);
    return true;
}

bool Console::readLine(Output& out, System& system, const char* prompt, char* buf, size_t max)
{
    tooLong_ = false;
    if (notText_) return false;
    ++lines_;
    if (inTty_ && !scripted_) {
        out.flush();
        return readEditedLine(system, prompt, buf, max);
    }
    out.puts(prompt);
    waiting_ = &out;
    size_t n = 0;
    size_t length = 0;
    int last = 0;
    int ch = readByte();
    if (ch < 0) return false;
    // Of a line longer than the limit only the start is kept, and the rest
    // up to its end is read and dropped.
    while (ch >= 0 && ch != '\n') {
        // A program or /dev/zero: what follows is no more text than this,
        // and an endless stream of it must not keep the program reading.
        if (ch == 0) {
            notText_ = true;
            return false;
        }
        if (n < max) buf[n++] = static_cast<char>(ch);
        ++length;
        last = ch;
        ch = readByte();
    }
    if (last == '\r') {
        if (n == length) --n;
        --length;
    }
    tooLong_ = length > max;
    buf[n] = '\0';
    return true;
}

int Console::readTerminalKey()
{
    struct termios raw;
    if (tcgetattr(0, &raw) != 0) return readByte();
    struct termios cooked = raw;
    raw.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO));
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    {
        const StopsHeld held;
        tcsetattr(0, TCSANOW, &raw);
        holdTerminalModes();
    }
    int key = readByte();
    if (key == 27) {
        // Gather an escape sequence; a lone escape is the Escape key.
        char tail[8];
        size_t n = 0;
        int ch;
        while (n < sizeof tail - 1 && (ch = readSoon(n == 0 ? 50 : 20)) >= 0) {
            tail[n++] = static_cast<char>(ch);
            if (n > 1 && (ch == '~' || (ch >= 'A' && ch <= 'Z'))) break;
        }
        tail[n] = '\0';
        if (n > 0) {
            key = 27;
            for (const KeySequence& s : kSequences) {
                if (std::strcmp(s.tail, tail) == 0) {
                    pendingScanCode_ = s.scanCode;
                    key = 0;
                    break;
                }
            }
        }
    }
    {
        const StopsHeld held;
        tcsetattr(0, TCSANOW, &cooked);
        releaseTerminalModes();
    }
    return key;
}

int Console::getKey(Output& out)
{
    waiting_ = &out;
    if (inTty_ && !scripted_) out.flush();
    if (pendingScanCode_ >= 0) {
        int code = pendingScanCode_;
        pendingScanCode_ = -1;
        return code;
    }
    if (inTty_ && !scripted_) return readTerminalKey();
    return readByte();
}
