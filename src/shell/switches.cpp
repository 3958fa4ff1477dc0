#include "shell/switches.h"

#include <cstring>
#include <string>
#include <vector>

#include "calc.h"
#include "files/files.h"
#include "files/state.h"
#include "notation/options.h"
#include "notation/state.h"
#include "numtheory/numtheory.h"
#include "platform/ascii.h"
#include "platform/interrupt.h"
#include "platform/real.h"
#include "report/messages.h"
#include "shell/interp.h"
#include "store/state.h"

namespace {

// The /X dump: the used bytes of the text area and the first free one.
void dumpStore(Calc& c)
{
    const Store& s = c.store;
    // One byte past the used part is shown as well, unless the area is full; the clamp keeps the
    // loop inside varBuffer.
    size_t end = s.varTop < kVarBufferSize ? s.varTop + 1 : kVarBufferSize;
    for (size_t i = 0; i < end; ++i) {
        unsigned char ch = static_cast<unsigned char>(s.varBuffer[i]);
        if (ch < 32 || ch >= 128) {
            c.out.putc('^');
            // A NUL, which ends each stored text, comes out as ^@ (0 + 64), and a byte of 1 as ^A.
            c.out.putc(static_cast<char>((ch + 64) & 0xFF));
        } else {
            c.out.putc(static_cast<char>(ch));
        }
    }
    c.out.putc('\n');
}

// A switch's action: given the text at its letter, returns where the
// dispatcher goes on, or null to stop the command file being read.
using SwitchAction = char* (*)(Calc&, char*);

// A letter that sets a flag of the display options and steps over itself.
template <int16_t DisplayOptions::*Flag, int16_t Value>
char* setFlag(Calc& c, char* p)
{
    // Flag and Value are template arguments, so each instantiation keeps the plain SwitchAction
    // signature that the table holds.
    c.opt.*Flag = Value;
    return p + 1;
}

char* clearTracing(Calc& c, char* p)
{
    clearTrace(c);
    return p + 1;
}

// While a command file is being read, null makes calswitch return 0 and keepRunning stays as it
// was; otherwise clearing keepRunning ends the run.
char* quit(Calc& c, char* p)
{
    if (c.files.commandFile) return nullptr;
    c.opt.keepRunning = 0;
    return p + 1;
}

char* showTime(Calc& c, char* p)
{
    char buf[kTimeTextSize];
    p = timecmd(c, p, buf);
    // A value refused with a report leaves no text to show.
    if (buf[0] == '\0') return p;
    dropNewline(c);
    c.out.printf("    %s", buf);
    return p;
}

char* listVariables(Calc& c, char* p)
{
    flushnl(c);
    std::string listing;
    writedatalist(c, listing);
    c.out.write(listing.data(), listing.size());
    // /V writes to no file: a name given to it is refused whole, so that no
    // part of a path runs as a switch (/V:lib/c.cal is no /C).
    if (p[1] == ':') {
        calwarn(c, msg::kInvalidSwitch, ':');
        return fileNameEnd(p + 2);
    }
    return p + 1;
}

// The command file runs with a list and line of its own, so the line that
// held the /L keeps the commands behind it while the file runs. The reader
// lets go of the file at its end, /Q before it.
char* load(Calc& c, char* p)
{
    const CommandFile file(c, p);
    if (file) {
        CommandList list;
        char line[kLineSize] = {};
        emptyList(list, line);
        Real result = 0;
        runStatements(c, list, line, result);
    }
    return file.end();
}

char* dump(Calc& c, char* p)
{
    dumpStore(c);
    return p + 1;
}

// Declared ahead of the table because the two need each other: the N row points here, and the body
// searches the table.
char* negated(Calc& c, char* p);

struct SwitchRow {
    char letter;           // upper case
    SwitchAction run;      // /letter
    SwitchAction negated;  // /Nletter, where there is one
    const char* forms;     // as the help writes them, a ":" where a value follows
};

// The switch letters, in alphabetical order; /N takes the negating action of
// the letter after it.
// clang-format off
const SwitchRow kSwitches[] = {
    {'B', setFlag<&DisplayOptions::showBasePrefix, 1>, setFlag<&DisplayOptions::showBasePrefix, 0>, "B"},
    {'C', setFlag<&DisplayOptions::keepRunning, 1>,    setFlag<&DisplayOptions::keepRunning, 0>,    "C"},
    {'D', setopt,                                      clearTracing,                                "D:"},
    {'E', setFlag<&DisplayOptions::echoLines, 1>,      setFlag<&DisplayOptions::echoLines, 0>,      "E"},
    {'F', setopt,                                      nullptr,                                     "F:"},
    {'H', givehelp,                                    nullptr,                                     "H:"},
    {'I', setopt,                                      nullptr,                                     "I:"},
    {'L', load,                                        nullptr,                                     "L:"},
    {'M', setopt,                                      nullptr,                                     "M:"},
    {'N', negated,                                     nullptr,                                     ""},
    {'O', setopt,                                      nullptr,                                     "O:"},
    {'Q', quit,                                        nullptr,                                     "Q"},
    {'R', setFlag<&DisplayOptions::degreeMode, 0>,     setFlag<&DisplayOptions::degreeMode, 1>,     "R"},
    {'S', setopt,                                      nullptr,                                     "S:E S:I S:Q S:R S:S"},
    {'T', showTime,                                    nullptr,                                     "T T:R T:S"},
    {'V', listVariables,                               nullptr,                                     "V"},
    {'W', savefile,                                    nullptr,                                     "W:"},
    {'X', dump,                                        nullptr,                                     "X"},
};
// clang-format on

const SwitchRow* findSwitch(char letter)
{
    for (const SwitchRow& row : kSwitches)
        if (row.letter == letter) return &row;
    return nullptr;
}

char* negated(Calc& c, char* p)
{
    ++p;  // the N
    if (*p == ':') ++p;
    // Raised in a local copy, since calswitch upper-cases just the character it dispatches on,
    // here the N.
    const char letter = upcase(*p);
    const SwitchRow* row = findSwitch(letter);
    // The position the action returns is ignored; the step below passes the letter, so a negating
    // action must not take a value. N after N has no negating action and gets the warning.
    if (row && row->negated)
        row->negated(c, p);
    else
        calwarn(c, msg::kIllegalNegatedSwitch, letter);
    // With nothing after the N, p stays on the terminator, so calswitch's loop ends there.
    if (*p) ++p;
    return p;
}

}  // namespace

std::vector<std::string> switchForms()
{
    std::vector<std::string> forms;
    auto add = [&forms](const char* words) {
        for (const char* w = words; *w;) {
            const char* end = std::strchr(w, ' ');
            if (!end) end = w + std::strlen(w);
            forms.emplace_back(w, end);
            // Steps over the space but never over the terminator: "T T:R T:S" gives three forms,
            // and the empty text of the N row none.
            w = *end ? end + 1 : end;
        }
    };
    for (const SwitchRow& row : kSwitches) {
        add(row.forms);
        // The negated forms are derived from the rows that have a negating action and land at N's
        // place in the order: NB, NC, ND, NE, NR.
        if (row.letter != 'N') continue;
        for (const SwitchRow& negatable : kSwitches)
            if (negatable.negated) forms.push_back(std::string("N") + negatable.letter);
    }
    return forms;
}

int calswitch(Calc& c, char* text)
{
    startStatement(c);
    char* p = text;
    while (*p) {
        tracef(c, 7, " calswitch(%s)", p);
        *p = upcase(*p);
        if (*p == '/' || *p == '\n') {
            ++p;
            continue;
        }
        const SwitchRow* row = findSwitch(*p);
        if (!row) {
            calwarn(c, msg::kInvalidSwitch, *p);
            ++p;
            while (*p && *p != '/') ++p;
            continue;
        }
        p = row->run(c, p);
        // /C, /NC and /Q decide what Ctrl-C does from here on.
        setContinuousMode(c.opt.keepRunning != 0);
        if (!p) return 0;
    }
    return 1;
}
