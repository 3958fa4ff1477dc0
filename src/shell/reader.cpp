#include "shell/reader.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "calc.h"
#include "platform/ascii.h"
#include "platform/interrupt.h"
#include "shell/fields.h"

void reportTooManyCommands(Calc& c, CommandList& list)
{
    flushnl(c);
    std::string commands;
    for (int i = 1; i <= kMaxCommands + 1; ++i) {
        commands += list.slot[i];
        commands += ' ';
    }
    calwarn(c, msg::kTooManyCommands, kMaxCommands + 1, commands.c_str());
    clearrest(c);
}

namespace {

// Reads the next line of the command file into line; false at its end.
bool readFileLine(Calc& c, char* line)
{
    if (!std::fgets(line, static_cast<int>(kFileLineMax + 1), c.files.commandFile)) return false;
    return true;
}

}  // namespace

void emptyList(CommandList& list, char* line)
{
    line[kLineSize - 1] = '\0';
    for (char*& s : list.slot) s = line + kLineSize - 1;
    for (bool& s : list.scanned) s = false;
}

int readcmds(Calc& c, CommandList& list, char* line, int mode)
{
    if (mode == 0) {
        if (!c.opt.quiet) flushnl(c);
        line[0] = '\0';
        while (line[0] == '\0') {
            if (c.files.commandFile) {
                // Ctrl-C leaves the file as its end does: a file of nothing
                // but empty lines (such as /dev/zero) never reaches a
                // statement that could notice it.
                bool interrupted = interruptPending();
                if (interrupted || !readFileLine(c, line)) {
                    if (!interrupted) tracef(c, 1, "[End of file]\n");
                    std::fclose(c.files.commandFile);
                    c.files.commandFile = nullptr;
                    return 0;
                }
            } else {
                int16_t savedTrace = c.opt.traceFlags[4];
                c.opt.traceFlags[4] = 0;
                Variable* v = getdata(c, "CalPrompt");
                c.opt.traceFlags[4] = savedTrace;
                const char* prompt = v ? v->text : "Qiro>";
                if (!c.console.readLine(c.out, prompt, line, kConsoleLineMax)) {
                    // The end of the console input ends the run, as /Q does.
                    c.out.putc('\n');
                    c.opt.keepRunning = 0;
                    line[0] = '\0';
                    break;
                }
                // A terminal's echo has already ended the line.
                if (!c.console.inputIsTerminal()) c.out.putc('\n');
            }
        }
        if (c.files.commandFile && c.opt.echoLines) c.out.printf("%s", line);
    }

    line[kLineSize - 1] = '\0';
    list.slot[1] = line + kLineSize - 1;
    int next = 1;
    bool comment = false;
    char* p = line;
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
            list.slot[next++] = p;
            list.slot[next] = line + kLineSize - 1;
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
            if (c.opt.commandFailed == 0) reportTooManyCommands(c, list);
            break;
        }
        if (comment)
            tracef(c, 7, "Discard-Comment(%s)\n", field);
        else
            tracef(c, 7, "Loaded cl[%d]=%s\n", slot, field);
    }
    return 1;
}
