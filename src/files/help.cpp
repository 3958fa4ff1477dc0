// The help viewer: shows the sections of the help files that match the
// topics of /H, a screen at a time at a terminal, or as printed pages with
// form feeds when standard output goes elsewhere. The help directory file
// "*calibdir.cal" lists the help files in the order they are searched.

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>
#include <utility>

#include "calc.h"
#include "files/files.h"
#include "notation/state.h"
#include "platform/ascii.h"
#include "platform/interrupt.h"
#include "platform/output.h"
#include "platform/scoped.h"
#include "report/messages.h"
#include "store/store.h"

namespace {

constexpr int kMaxTopics = 5;
constexpr size_t kTopicMax = 29;
constexpr size_t kHelpNameMax = 39;   // a name after "@" or "@@"
constexpr size_t kHelpLineRead = 88;  // help file lines are read in pieces of this size
constexpr size_t kDirLineRead = 158;  // so are lines of the directory file
constexpr size_t kTitleMax = 67;
constexpr size_t kTitleStart = 13;   // after ";HelpSection" and its separator
constexpr size_t kTopicsStart = 11;  // after ";HelpStart" and its separator
constexpr int kTerminalPage = 23;    // for a terminal that does not give its height
constexpr int kPagerOwnLines = 1;
constexpr int kPrintedPage = 60;
constexpr int kHeadingRoom = 25;  // a heading never starts this close to a page's end
constexpr int kBannerLines = 7;
constexpr long kTopicScanLines = 100000;
const char kDirectory[] = "*calibdir.cal";
// The help file searched when the directory is missing lies beside it: a
// folder the user merely stands in must not provide the help.
const char kDefaultHelpFile[] = "*calhelp0.cal";

const char* const kBanner[kBannerLines] = {
    "QIRO\tCalculator for the command line\tVersion 4.0 beta   27-Mar-1991\n",
    "Written by the Qiro developers for people who work in a terminal.\n",
    "Free software: use it, copy it, change it and pass it on.\n",
    "It comes with no warranty of any kind; check results that matter.\n",
    "Numbers are IEEE doubles: about 15 significant decimal digits.\n",
    "The help text is read from the help files named in calibdir.cal.\n",
    "\n",
};

const char* const kKeyHelp[] = {
    "E or e\t  Exit from QIRO's help facility.\n",
    "Q or q\t  Same as above.\n",
    "X or x\t  Same as above.\n",
    "<return>  Display the next line of information ",
    "and wait\n\t  for another response.\n",
    "<space>\t  Display the next screen full of ",
    "information and\n\t  wait for another response.\n",
    "<delete>  Discard the current help display and ",
    "proceed to the\n\t  next section matching any of ",
    "the topics specified.\n",
};

bool endsItem(char ch)
{
    return ch == ',' || ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n' || ch == '\0';
}

enum class Source { directory, onlyFile, directoryOrFile };

// A help file or the help directory, read in pieces of a line. A NUL byte
// shows that the file holds no text (a program, /dev/zero): its reading
// stops there, as at a read error, and the caller reports it.
struct TextFile {
    enum Status { kReading, kEnd, kNotText, kReadError };

    InputFile f;
    const char* name;
    long line = 0;  // the line the last piece belongs to, counted from 1
    bool lineStart = true;
    Status status = kReading;
    int error = 0;

    TextFile(InputFile file, const char* fileName) : f(std::move(file)), name(fileName) {}
    explicit operator bool() const { return static_cast<bool>(f); }

    // The next piece of at most size - 1 characters, with its newline if it
    // ends the line; false when there is none.
    bool next(char* buf, size_t size)
    {
        if (status != kReading) return false;
        if (lineStart) ++line;
        size_t n = 0;
        int ch = 0;
        while (n + 1 < size && (ch = f.get()) != EOF) {
            if (ch == '\0') {
                status = kNotText;
                return false;
            }
            buf[n++] = static_cast<char>(ch);
            if (ch == '\n') break;
        }
        buf[n] = '\0';
        if (ch == EOF && f.failed()) {
            error = errno;
            status = kReadError;
            return false;
        }
        if (n == 0) {
            status = kEnd;
            return false;
        }
        lineStart = buf[n - 1] == '\n';
        return true;
    }

    // Tells of a file that ended on a NUL byte or a read error; such a
    // report is shown whatever went before it in the same /H.
    void report(Calc& c) const
    {
        if (status != kNotText && status != kReadError) return;
        clearFailure(c);
        if (status == kNotText)
            calwarn(c, msg::kNotTextFile, name, line);
        else
            calwarn(c, msg::kCannotReadHelpFile, name, std::strerror(error));
    }
};

struct HelpRun {
    Calc& c;
    char topics[kMaxTopics][kTopicMax + 1] = {};
    int topicCount = 0;
    bool matchAll = false;  // the whole help text was asked for
    int pageLength = 0;     // 0: printed pages without the pager
    int lineCount = 1;      // lines on this screen or page; 0 discards the section
    int section = 0;        // section titles met so far
    char title[kTitleMax + 1] = {};
    bool titlePending = false;
    bool nothingShown = true;
    bool leave = false;  // an exit key was pressed

    explicit HelpRun(Calc& calc) : c(calc) {}
};

// A section's topic list matches when one of the topics stands in it as a
// whole item: at its start or behind a comma, and up to a comma, a blank
// or the end of the line.
bool sectionMatches(HelpRun& h, const char* line)
{
    if (h.matchAll) return true;
    size_t length = std::strlen(line);
    const char* items = line + (length > kTopicsStart ? kTopicsStart : length);
    for (int i = 0; i < h.topicCount; ++i) {
        const char* topic = h.topics[i];
        size_t topicLength = std::strlen(topic);
        const char* from = items;
        while (*from) {
            int16_t at = positionIgnoringCase(h.c, from, topic);
            if (at == 0) break;
            const char* found = from + at - 1;
            if ((found == items || found[-1] == ',') && endsItem(found[topicLength])) return true;
            from = found + 1;
        }
    }
    return false;
}

void takeTitle(HelpRun& h, const char* line)
{
    size_t length = std::strlen(line);
    const char* from = line + (length > kTitleStart ? kTitleStart : length);
    size_t n = std::strlen(from);
    if (n > kTitleMax) n = kTitleMax;
    std::memcpy(h.title, from, n);
    h.title[n] = '\0';
    h.titlePending = true;
    ++h.section;
}

bool breaksPage(HelpRun& h) { return h.pageLength == 0 && h.matchAll && h.lineCount != 1; }

// The screen is full: wait for the key that says what comes next.
void waitForKey(HelpRun& h)
{
    for (;;) {
        int key = getkb(h.c);
        switch (key) {
        case ' ': h.lineCount = 1; break;
        case '\r':
        case '\n': h.lineCount = h.pageLength; break;
        case 0:
            getkb(h.c);  // the scan code of the extended key
            h.lineCount = 0;
            break;
        case 8:
        case 127: h.lineCount = 0; break;
        case 'E':
        case 'e':
        case 'Q':
        case 'q':
        case 'X':
        case 'x': h.leave = true; break;
        case '?':
            h.c.out.putc('\a');
            for (const char* text : kKeyHelp) h.c.out.puts(text);
            continue;
        default:
            // The end of the input leaves the viewer; nobody is there to press a key.
            if (key < 0) {
                h.leave = true;
                break;
            }
            h.c.out.putc('\a');
            continue;
        }
        h.c.out.putc('\r');
        return;
    }
}

void showLine(HelpRun& h, const char* line)
{
    Output& out = h.c.out;
    if (h.pageLength == 0 && h.lineCount > kPrintedPage) {
        out.putc('\f');
        h.lineCount = 1;
    }
    if (h.pageLength == 0 && line[0] == '\f') h.lineCount = 1;
    if (h.titlePending) {
        if (h.pageLength == 0 && h.lineCount + kHeadingRoom > kPrintedPage) {
            out.putc('\f');
            h.lineCount = 1;
        }
        out.printf("\nSection %d:  %s", h.section, h.title);
        // The title carries its newline, which the count of dashes makes up for.
        size_t dashes = std::strlen(h.title) + (h.section < 10 ? 11 : 12);
        for (size_t i = 0; i < dashes; ++i) out.putc('-');
        out.puts("\n\n");
        h.titlePending = false;
        h.lineCount += 4;
    }
    out.puts(line);
    ++h.lineCount;
    h.nothingShown = false;
}

// Shows a matching section up to the HelpEnd that balances its HelpStart.
void display(HelpRun& h, TextFile& f)
{
    char line[kHelpLineRead + 1];
    int depth = 1;
    while (depth > 0 && f.next(line, sizeof line)) {
        if (interruptPending()) {
            h.leave = true;
            return;
        }
        if (line[0] == ';') {
            if (positionIgnoringCase(h.c, line, "HelpStart")) ++depth;
            if (positionIgnoringCase(h.c, line, "HelpEnd")) --depth;
            if (breaksPage(h) && positionIgnoringCase(h.c, line, "HelpPage")) h.lineCount = kPrintedPage + 1;
            if (positionIgnoringCase(h.c, line, "HelpSection") == 2) takeTitle(h, line);
            continue;
        }
        if (h.pageLength != 0 && h.lineCount > h.pageLength) {
            waitForKey(h);
            if (h.leave || h.lineCount == 0) return;
        }
        showLine(h, line);
    }
}

void search(HelpRun& h, TextFile& f)
{
    char line[kHelpLineRead + 1];
    while (!h.leave && f.next(line, sizeof line)) {
        // A file without a matching section (an endless one among them)
        // is searched to its end; Ctrl-C stops the search as it stops the
        // display.
        if (interruptPending()) {
            h.leave = true;
            return;
        }
        if (line[0] != ';' || upcase(line[1]) != 'H') continue;
        if (positionIgnoringCase(h.c, line, "HelpStart") == 2) {
            if (sectionMatches(h, line)) display(h, f);
        } else if (breaksPage(h) && positionIgnoringCase(h.c, line, "HelpPage") == 2) {
            h.lineCount = kPrintedPage + 1;
        } else if (positionIgnoringCase(h.c, line, "HelpSection") == 2) {
            takeTitle(h, line);
        }
    }
}

// False when the file cannot be opened.
bool searchFile(HelpRun& h, const char* name)
{
    tracef(h.c, 3, "[Starting file: %s]\n", name);
    TextFile file(calopen(h.c, name), name);
    if (!file) {
        calwarn(h.c, msg::kCannotOpenHelpFile, name, std::strerror(errno));
        return false;
    }
    search(h, file);
    if (!h.leave) file.report(h.c);
    return true;
}

// Reads the topic list and the "@" or "@@" part; returns where it stopped.
char* readTopics(HelpRun& h, char* p, Source& source, char (&file)[kHelpNameMax + 1])
{
    bool quoted = *p == '"';
    if (quoted && p[1] == '"') {
        // Two quotes and nothing between them ask for the quote itself.
        std::strcpy(h.topics[0], "\"");
        h.topicCount = 1;
        p += 2;
    } else {
        if (quoted) ++p;
        auto endsList = [quoted](char ch) { return ch == '\0' || ch == (quoted ? '"' : '@'); };
        while (h.topicCount < kMaxTopics) {
            char* topic = h.topics[h.topicCount++];
            size_t n = 0;
            while (!endsList(*p) && *p != ',' && n < kTopicMax) topic[n++] = *p++;
            topic[n] = '\0';
            if (*p == ',') {
                ++p;
                continue;
            }
            // The rest of a long topic is the next one.
            if (n == kTopicMax && !endsList(*p)) continue;
            break;
        }
        if (quoted && *p == '"') ++p;
    }
    if (*p == '@') {
        *p++ = '\0';
        source = Source::onlyFile;
        if (*p == '@') {
            ++p;
            source = Source::directoryOrFile;
        }
        size_t n = 0;
        while (*p && n < kHelpNameMax) file[n++] = *p++;
        file[n] = '\0';
        while (*p) ++p;
    }
    return p;
}

// The first word of a help directory line: the help file it names.
void directoryEntryName(const char* entry, char (&name)[kFileNameMax + 1])
{
    size_t n = 0;
    for (const char* q = entry; *q && *q != ' ' && *q != '\t' && *q != '\n' && *q != '\r' && n < kFileNameMax;
         ++q)
        name[n++] = *q;
    name[n] = '\0';
}

}  // namespace

std::vector<std::string> helptopics(Calc& c)
{
    std::vector<std::string> topics;
    const TraceMuted untraced(c);
    // The help files are read anew for every completion; an endless file
    // (a device named in the directory) must not keep the prompt waiting.
    long linesLeft = kTopicScanLines;
    if (TextFile directory{calopen(c, kDirectory), kDirectory}) {
        char entry[kDirLineRead + 1];
        while (linesLeft-- > 0 && directory.next(entry, sizeof entry)) {
            if (entry[0] == ';') continue;
            char name[kFileNameMax + 1];
            directoryEntryName(entry, name);
            TextFile file(calopen(c, name), name);
            if (!file) continue;
            char line[kHelpLineRead + 1];
            while (linesLeft-- > 0 && file.next(line, sizeof line)) {
                if (line[0] != ';' || positionIgnoringCase(c, line, "HelpStart") != 2 ||
                    std::strlen(line) <= kTopicsStart)
                    continue;
                for (const char* p = line + kTopicsStart; *p;) {
                    const char* q = p;
                    while (!endsItem(*q)) ++q;
                    std::string topic(p, q);
                    bool known = false;
                    for (const std::string& t : topics)
                        known = known || (t.size() == topic.size() &&
                                          positionIgnoringCase(c, t.c_str(), topic.c_str()) == 1);
                    if (!topic.empty() && !known) topics.push_back(topic);
                    if (*q != ',') break;
                    p = q + 1;
                }
            }
        }
    }
    return topics;
}

int getkb(Calc& c)
{
    c.out.flush();
    int key = c.console.getKey(c.out);
    tracef(c, 9, " getkb(%d)", key);
    return key;
}

char* givehelp(Calc& c, char* text)
{
    int pageLength = 0;
    if (c.console.outputIsTerminal()) {
        // A screenful is the window less the line the pager waits on.
        int rows = c.console.outputRows();
        int fits = rows > kPagerOwnLines ? rows - kPagerOwnLines : kTerminalPage;
        pageLength = c.opt.pageLines != 0 ? c.opt.pageLines : fits;
    }
    return showhelp(c, text, pageLength);
}

char* showhelp(Calc& c, char* text, int pageLength)
{
    // Help starts on a line of its own, also behind a result.
    flushnl(c);
    tracef(c, 3, "\ngivehelp(%s", text);
    const Scoped pageLines(c.opt.pageLines, static_cast<int16_t>(pageLength));

    HelpRun h(c);
    h.pageLength = pageLength;
    char* p = text + 1;
    if (*p == ':') ++p;
    char* typed = p;
    Source source = Source::directory;
    char file[kHelpNameMax + 1];
    std::strcpy(file, kDefaultHelpFile);
    char* rest = readTopics(h, p, source, file);
    // What the not-available message quotes; the "@" part is already cut off.
    std::string asked(typed, std::min(std::strlen(typed), static_cast<size_t>(rest - typed)));
    if (c.tracing(3)) {
        c.out.puts(" ==> ");
        for (int i = 0; i < h.topicCount; ++i) c.out.printf("topic[%d]=%s ", i, h.topics[i]);
        c.out.printf("calhelp=%s)\n", file);
    }

    if (h.topics[0][0] == '\0') std::strcpy(h.topics[0], "DEFAULT");
    if (h.topics[0][0] == '?') {
        h.topics[0][0] = '\0';
        h.matchAll = true;
    }
    if (h.matchAll || positionIgnoringCase(c, h.topics[0], "DEFAULT") == 1) {
        for (const char* line : kBanner) c.out.puts(line);
        h.lineCount = kBannerLines + 1;
    }

    TextFile directory(InputFile(), kDirectory);
    if (source != Source::onlyFile) {
        directory = TextFile(calopen(c, kDirectory), kDirectory);
        if (!directory) {
            // The report leaves the statement failed, which keeps the one
            // about the fallback file from following it.
            const int error = errno;
            calerror(c, msg::kCannotOpenHelpDirectory);
            calwarn(c, msg::kTryingDefaultHelp, kDirectory, std::strerror(error));
        }
    }
    if (directory) {
        // A help file that cannot be opened is reported once, however often
        // the directory names it.
        std::vector<std::string> failed;
        char entry[kDirLineRead + 1];
        while (!h.leave && !interruptPending() && directory.next(entry, sizeof entry)) {
            tracef(c, 3, "%s", entry);
            if (entry[0] == ';') continue;
            char name[kFileNameMax + 1];
            directoryEntryName(entry, name);
            if (std::find(failed.begin(), failed.end(), name) != failed.end()) continue;
            if (!searchFile(h, name)) failed.emplace_back(name);
        }
        if (!h.leave) directory.report(c);
    } else {
        searchFile(h, file);
    }

    if (h.nothingShown && !interruptPending()) {
        calwarn(c, msg::kHelpNotAvailable, asked.c_str());
    }
    return rest;
}
