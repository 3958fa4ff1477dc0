// The console: line input (with editing and history on a terminal), one key
// at a time without echo, and whether standard input and output are
// terminals.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class Output;
class System;

class Console {
public:
    // Given the line being typed and the word before the cursor (from start
    // to end), the texts that may replace that word.
    using Completer = std::function<std::vector<std::string>(const char* line, int start, int end)>;

    Console();
    ~Console();
    Console(const Console&) = delete;
    Console& operator=(const Console&) = delete;

    // Reads input from a text instead of standard input (tests, fuzzing).
    void script(const std::string& text);

    // Shows the prompt and reads one line of at most max characters into
    // buf (which holds max + 1). Returns false at the end of input. The
    // system gives the home directory, where the prompt's history is kept.
    bool readLine(Output& out, System& system, const char* prompt, char* buf, size_t max);
    // The last line read was longer than max: buf holds only its start.
    bool lineTooLong() const { return tooLong_; }
    // The input ended at a NUL byte, which no text holds: the line it was
    // in has not been given, and no line after it will be.
    bool inputNotText() const { return notText_; }
    // How many lines have been asked for, the one being read included.
    long linesRead() const { return lines_; }
    // One key without echo, or -1 at the end of input. Cursor and editing
    // keys come as 0 followed, on the next call, by their scan code.
    int getKey(Output& out);
    // What Tab offers at the terminal prompt; nothing until one is set.
    void setCompleter(Completer completer) { completer_ = std::move(completer); }
    // The rows of the terminal standard output shows, or 0 when it is no
    // terminal or does not say.
    int outputRows() const;
    bool inputIsTerminal() const { return inTty_; }
    bool outputIsTerminal() const { return outTty_; }
    // Leaves standard input where the lines read so far end: bytes read
    // ahead go back (a file) or stay unread (a pipe) for whoever reads it
    // next, such as a command file opened on it or the program after this
    // one; the console reads them again when it needs them.
    void settleInput();
    // Tests drive a context as if its output went to a terminal, or not.
    void setOutputIsTerminal(bool terminal) { outTty_ = terminal; }

    // The file that keeps the prompt's history across runs: .qiro_history
    // in the home directory (HOME); none without one.
    static std::string historyPath(System& system);

private:
    // How standard input is read when it is not a terminal. A pipe is
    // read ahead by copying what it holds (tee) and drained only as far as
    // the lines taken from it; a file is read ahead and sought back.
    enum class Feed { unknown, file, pipe, bytes };
    int readByte();
    bool refill();
    void drainPipe(size_t n);
    int readTerminalKey();
    bool readEditedLine(System& system, const char* prompt, char* buf, size_t max);
    bool scripted_ = false;
    std::string text_;
    size_t pos_ = 0;
    bool inTty_ = false;
    bool outTty_ = false;
    bool tooLong_ = false;
    bool notText_ = false;
    long lines_ = 0;
    bool historyLoaded_ = false;
    std::string historyFile_;  // where the history was read from, and is written to
    std::string lastHistory_;
    int pendingScanCode_ = -1;
    Completer completer_;
    static char** complete(const char* text, int start, int end);
    Output* waiting_ = nullptr;  // flushed before a read that may block
    Feed feed_ = Feed::unknown;
    std::unique_ptr<char[]> in_;  // what was read ahead of standard input
    size_t inPos_ = 0;            // the next byte to take from in_
    size_t inLen_ = 0;            // the bytes in in_
    int copy_[2] = {-1, -1};      // the pipe that tee copies standard input into
};
