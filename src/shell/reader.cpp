#include "shell/reader.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "calc.h"
#include "files/files.h"
#include "files/state.h"
#include "notation/state.h"
#include "platform/ascii.h"
#include "platform/interrupt.h"
#include "platform/scoped.h"
#include "report/messages.h"
#include "store/fields.h"
#include "store/state.h"
#include "store/store.h"

void reportTooManyCommands(Calc& c, CommandList& list)
{
    flushnl(c);
    std::string commands;
    for (int i = 1; i <= kMaxCommands + 1; ++i) {
        commands += list.slot[i];
        commands += ' ';
    }
    calwarn(c, msg::kTooManyCommands, kMaxCommands + 1, commands.c_str());
    stopStatement(c);
}

void reportLineTooLong(Calc& c, size_t limit)
{
    flushnl(c);
    calwarn(c, msg::kLineTooLong, static_cast<int>(limit));
}

void reportArgumentTooLong(Calc& c)
{
    flushnl(c);
    calwarn(c, msg::kArgumentTooLong, static_cast<int>(kArgumentMax));
}

namespace {

enum class FileLine { kRead, kTooLong, kEnd, kNotText, kReadError };

// Reads the next line of the command file into line, with its newline, and
// shows it when lines are echoed. A line of more than kFileLineMax
// characters leaves its first kFileLineMax in line and is read to its end.
// A NUL byte shows that the file holds no text (a program, /dev/zero):
// nothing of that line runs.
FileLine readFileLine(Calc& c, char* line)
{
    InputFile& f = *c.files.commandFile;
    const bool echo = c.opt.echoLines != 0;
    int ch;
    ++c.files.commandLine;
    size_t n = f.takeLine(line, kFileLineMax, ch);
    // The byte after a full line tells whether the line goes on.
    if (ch == InputFile::kFull) ch = f.get();
    if (ch == '\0') return FileLine::kNotText;
    if (ch == '\r' && n == kFileLineMax) {
        // The carriage return of a full line that ends in CR LF.
        const int next = f.get();
        if (next == '\n' || next == EOF)
            ch = next;
        else
            f.unget(next);
    }
    if (ch == '\n') line[n++] = '\n';
    line[n] = '\0';
    if (ch == EOF && f.failed()) return FileLine::kReadError;
    if (ch == EOF && n == 0) return FileLine::kEnd;
    if (echo) c.out.printf("%s", line);
    if (ch == EOF || ch == '\n') return FileLine::kRead;

    // An endless line (a device, a pipe that never ends one) still gives
    // way to Ctrl-C.
    for (unsigned long count = 0; ch != EOF && ch != '\n'; ch = f.get()) {
        if (ch == '\0') return FileLine::kNotText;
        if (echo) c.out.putc(static_cast<char>(ch));
        if (++count % 4096 == 0 && interruptPending()) return FileLine::kEnd;
    }
    if (ch == EOF && f.failed()) return FileLine::kReadError;
    if (echo && ch == '\n') c.out.putc('\n');
    return FileLine::kTooLong;
}

const char* fileName(const Calc& c) { return c.files.commandName ? c.files.commandName : ""; }

// Whether the text holds a comment where a command could begin. When the
// limit falls inside such a comment, nothing but comment is lost.
bool endsInComment(Calc& c, const char* text)
{
    char copy[kLineSize];
    std::snprintf(copy, sizeof copy, "%s", text);
    // This look ahead is not part of the reading that traces show.
    const TraceMuted untraced(c, {5, 6});
    bool comment = false;
    char* p = copy;
    while (*p) {
        while (isWhite(*p)) ++p;
        if (*p == '!' || *p == ';') {
            comment = true;
            break;
        }
        FieldSet f;
        if (*p) p = findccp(c, p, f);
        if (*p) ++p;
    }
    return comment;
}

// The cut of a line's text from p on into its commands from slot next on,
// inlined into both readers: a command file runs through it once a line,
// and the call alone measured slower. end is the line's final terminator.
[[gnu::always_inline]] inline void cutFrom(Calc& c, CommandList& list, char* p, int next, char* end)
{
    list.cutting = false;
    list.open = nullptr;
    list.slot[next] = end;
    bool comment = false;
    while (*p && !comment) {
        while (isWhite(*p)) *p++ = '\0';
        if (!*p) break;
        char* field = p;
        int slot = 0;
        // A comment is scanned like any field (it runs to the end of the
        // line) but not stored.
        if (*p == '!' || *p == ';') {
            comment = true;
        } else {
            slot = next;
            list.refused[next] = false;
            list.slot[next++] = p;
            list.slot[next] = end;
        }
        FieldSet f;
        p = findccp(c, p, f);
        // The statement's fields are those of this scan: the text it ran over
        // ends where the scan stopped, so a second scan would find the same.
        if (slot) {
            list.fields[slot] = f;
            list.scanned[slot] = true;
        }
        if (*p) *p++ = '\0';
        if (*p && next >= kMaxCommands + 1) {
            if (!statementFailed(c)) reportTooManyCommands(c, list);
            break;
        }
        if (comment)
            tracef(c, 7, "Discard-Comment(%s)\n", field);
        else
            tracef(c, 7, "Loaded cl[%d]=%s\n", slot, field);
    }
}

[[gnu::always_inline]] inline void cutLine(Calc& c, CommandList& list, char* line)
{
    line[kLineSize - 1] = '\0';
    cutFrom(c, list, line, 1, line + kLineSize - 1);
}

// The commands of a line are found as they run where nothing can tell the
// two ways apart: no trace shows the cut, and the line is too short to
// hold more commands than a line may have (each takes a character and a
// separator), which the cut of the whole line reports before any runs.
[[gnu::always_inline]] inline void cutOrStart(Calc& c, CommandList& list, char* line)
{
    if (c.tracingAny() || std::strlen(line) > 2 * static_cast<size_t>(kMaxCommands)) {
        cutLine(c, list, line);
        return;
    }
    line[kLineSize - 1] = '\0';
    list.cutting = true;
    list.open = nullptr;
    list.lineEnd = line + kLineSize - 1;
    list.rest = line;
    list.equals = std::strchr(line, '=');
    findCommand(list, 1);
}

}  // namespace

bool readCommands(Calc& c, CommandList& list, char* line)
{
    if (!c.opt.quiet) flushnl(c);
    line[0] = '\0';
    while (line[0] == '\0') {
        if (c.files.commandFile) {
            // Ctrl-C leaves the file as its end does: a file of nothing
            // but empty lines (such as /dev/zero) never reaches a
            // statement that could notice it.
            const FileLine got = interruptPending() ? FileLine::kEnd : readFileLine(c, line);
            // Reported whatever the last statement did: this is news of
            // the file, not of a statement.
            if (got == FileLine::kNotText || got == FileLine::kReadError) clearFailure(c);
            if (got == FileLine::kNotText) {
                flushnl(c);
                calwarn(c, msg::kNotTextFile, fileName(c), c.files.commandLine);
            } else if (got == FileLine::kReadError) {
                const int error = errno;
                flushnl(c);
                calwarn(c, msg::kCannotReadCal, fileName(c), std::strerror(error));
            }
            if (got == FileLine::kEnd || got == FileLine::kNotText || got == FileLine::kReadError) {
                if (got == FileLine::kEnd && !interruptPending()) tracef(c, 1, "[End of file]\n");
                // Its loader closes it.
                c.files.commandFile = nullptr;
                return false;
            }
            if (got == FileLine::kTooLong && !endsInComment(c, line)) {
                reportLineTooLong(c, kFileLineMax);
                line[0] = '\0';
            }
        } else {
            // Looked up without the store's trace: the user did not ask for it.
            Variable* v = findVariable(c.store, "CalPrompt");
            const char* prompt = v ? v->text : "Qiro>";
            if (!c.console.readLine(c.out, *c.system, prompt, line, kConsoleLineMax)) {
                // The end of the console input ends the run, as /Q does.
                c.out.putc('\n');
                if (c.console.inputNotText()) {
                    clearFailure(c);
                    calwarn(c, msg::kNotTextFile, "standard input", c.console.linesRead());
                }
                c.opt.keepRunning = 0;
                line[0] = '\0';
                break;
            }
            // A terminal's echo has already ended the line.
            if (!c.console.inputIsTerminal()) c.out.putc('\n');
            if (c.console.lineTooLong() && !endsInComment(c, line)) {
                reportLineTooLong(c, kConsoleLineMax);
                line[0] = '\0';
            }
        }
    }
    cutOrStart(c, list, line);
    return true;
}

void cutCommands(Calc& c, CommandList& list, char* line) { cutOrStart(c, list, line); }

void findCommand(CommandList& list, int i)
{
    char* p = list.rest;
    while (isWhite(*p)) *p++ = '\0';
    list.refused[i] = false;
    list.scanned[i] = false;
    // A comment ends the line, as in the cut of the whole line.
    if (!*p || *p == '!' || *p == ';' || i > kMaxCommands) {
        list.slot[i] = list.lineEnd;
        list.cutting = false;
        return;
    }
    list.slot[i] = p;
    list.slot[i + 1] = list.lineEnd;
}

void cutRest(Calc& c, CommandList& list, int i)
{
    // The cut of the whole line was made before anything ran, with no
    // trace on.
    const TraceMuted untraced(c);
    cutFrom(c, list, list.slot[i], i, list.lineEnd);
}
