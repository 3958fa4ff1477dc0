// Load and save: /L opens a command file for the shell to run, /W writes
// the variable list into one, /V (through writedatalist) shows the same
// text.

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "calc.h"
#include "files/files.h"
#include "files/state.h"
#include "notation/numread.h"
#include "notation/numwrite.h"
#include "notation/state.h"
#include "notation/strlit.h"
#include "platform/ascii.h"
#include "platform/real.h"
#include "platform/scoped.h"
#include "platform/system.h"
#include "report/messages.h"
#include "store/fields.h"
#include "store/state.h"
#include "store/store.h"

namespace {

constexpr int kMaxFileDepth = 10;
constexpr char kDefaultLoad[] = "#qiroini.cal";
constexpr char kDefaultSave[] = "#qirosav.cal";

// ---- writing the variable list ----

// Whether the number reader would take ch as part of a number it is reading.
bool continuesNumber(unsigned char ch)
{
    return (ch >= '0' && ch <= '9') || ch == '.' || ch == 'e' || ch == 'E';
}

// The characters of a string variable's text, each in the form that the
// string literal reader turns back into it.
std::vector<std::string> escapedUnits(const char* text)
{
    std::vector<std::string> units;
    bool afterNumber = false;
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; ++p) {
        unsigned char ch = *p;
        std::string unit;
        for (const EscapePair& e : kEscapes) {
            if (static_cast<unsigned char>(e.code) == ch) unit = {'\\', e.letter};
        }
        // The reader takes the longest number after a backslash, so a digit,
        // point or exponent letter right behind a numeric escape is written
        // as a numeric escape too.
        bool numeric = unit.empty() && (ch < 32 || ch >= 127 || (afterNumber && continuesNumber(ch)));
        if (numeric) {
            char buf[8];
            sprintlen(buf, sizeof buf, "\\%1.0d", static_cast<int>(ch));
            unit = buf;
        } else if (unit.empty()) {
            unit = std::string(1, static_cast<char>(ch));
        }
        afterNumber = numeric;
        units.push_back(unit);
    }
    return units;
}

// The longest line written, without its newline: with the newline it is
// read as one command file line.
constexpr size_t kWrittenLineMax = kFileLineMax - 1;

// A string variable: "NAME=" and the escaped text in double quotes. A text
// whose line would be longer than a command file line is written in pieces,
// each later line appending its piece to what the earlier ones defined. A
// macro too long for one line is written the same way: its text begins with
// the apostrophe that makes the variable a macro again.
void writeString(std::string& out, const Variable* v)
{
    const std::string name = v->name;
    const std::string first = name + "=\"";
    const std::string more = name + "=\"{$" + name + "}";
    std::string line = first;
    for (const std::string& unit : escapedUnits(v->text)) {
        if (line.size() + unit.size() + 1 > kWrittenLineMax && line.size() > more.size()) {
            out += line + "\"\n";
            line = more;
        }
        line += unit;
    }
    out += line + "\"\n";
}

// Whether a macro's text reads back when written as typed: one quoted
// run of printable characters. Any other text (a control character, an
// apostrophe inside) is written as a string, with escapes.
bool writesAsTyped(const char* text)
{
    const size_t n = std::strlen(text);
    if (n < 2 || text[n - 1] != '\'') return false;
    for (size_t i = 1; i + 1 < n; ++i)
        if (text[i] < 32 || text[i] > 126 || text[i] == '\'') return false;
    return true;
}

// ---- numbers that read back ----

bool sameDouble(Real a, Real b)
{
    if (risnan(a) || risnan(b)) return risnan(a) && risnan(b);
    return std::bit_cast<uint64_t>(toD(a)) == std::bit_cast<uint64_t>(toD(b));
}

// Whether text, as the value of an assignment loaded in a fresh run (input
// base 10), gives exactly v without a report: an optional minus sign and
// one number that takes the whole text. The reader is run without traces
// and its errors unshown; a failing function (an overflow) counts as one,
// since its substitute value could pass for a match.
bool readsBackAs(Calc& c, const std::string& text, Real v)
{
    const char* p = text.c_str();
    const bool negative = *p == '-';
    if (negative) ++p;
    Real r = 0;
    int used = 0;
    bool reported = false;
    {
        const Scoped decimal(c.opt.workInputBase, 10);
        const TraceMuted untraced(c, {8});
        const SilentCheck check(c);
        used = a2d(c, r, p);
        reported = check.caught();
    }
    return !reported && used > 0 && p[used] == '\0' && sameDouble(negative ? -r : r, v);
}

// Whether the number writer can write v in the output base: the
// sexagesimal form holds no more than the long limit.
bool writable(const Calc& c, Real v)
{
    return risfinite(v) && !(c.opt.workOutputBase == 60 && !(rfabs(v) <= Real(kLongLimit)));
}

// The text of a numeric variable's value in a saved file: the number
// writer's text under the current options when that reads back as the same
// double, else the same with its base prefix, else the shortest decimal text
// that does (with the prefix 0b10 outside base 10, so that it reads the same
// in any input base). An infinity or NaN is an expression that gives it.
// False when the writer reported an error.
bool valueText(Calc& c, Real v, size_t room, std::string& text)
{
    const bool decimal = c.opt.workOutputBase == 10 && !c.opt.showBasePrefix;
    const std::string ten = decimal ? "" : "0b10+";
    if (!risfinite(v)) {
        const std::string infinity = ten + "1e308*" + ten + "10";
        text = risnan(v) ? infinity + "-" + infinity : (v < 0 ? "-" : "") + infinity;
        return true;
    }
    if (writable(c, v)) {
        const bool failed = statementFailed(c);
        text = d2a(c, v);
        if (!failed && statementFailed(c)) return false;
        if (text.size() <= room && readsBackAs(c, text, v)) return true;
        if (!c.opt.showBasePrefix && c.opt.workOutputBase != 10) {
            c.opt.showBasePrefix = 1;
            text = d2a(c, v);
            c.opt.showBasePrefix = 0;
            if (text.size() <= room && readsBackAs(c, text, v)) return true;
        }
    }
    const double d = toD(v);
    for (int digits = 1; digits <= 17; ++digits) {
        char buf[40];
        sprintlen(buf, sizeof buf, "%.*g", digits, std::fabs(d));
        if (decimal)
            text = std::string(std::signbit(d) ? "-" : "") + buf;
        else
            text = std::string(std::signbit(d) ? "0b10-" : "0b10+") + buf;
        if (readsBackAs(c, text, v)) return true;
    }
    return true;  // 17 digits always read back; not reached
}

// ---- saving without losing the old file ----

// The reason of a save that fails on a value of the list, not on the file.
constexpr int kValueNotWritable = -1;

const char* reasonText(const WriteOutcome& outcome)
{
    return outcome.error == kValueNotWritable ? "a value cannot be written" : std::strerror(outcome.error);
}

// The reason why a name leads to no file that can be written.
int unlocatedReason(const char* path, bool located)
{
    if (!located) return ENAMETOOLONG;
    return path[0] == '\0' ? ENOENT : 0;
}

void save(Calc& c, const char* name)
{
    char path[kPathSize];
    bool located = calpath(c, name, "w", path);
    tracef(c, 2, "fopen(%s,\"%s\")", path, "w");
    WriteOutcome outcome = failed(WriteResult::kCannotOpen, unlocatedReason(path, located));
    // An empty name (a "/" right behind the W) names no file.
    if (located && path[0] != '\0') {
        std::string text;
        const bool complete = writedatalist(c, text);
        System& system = *c.system;
        const FileStatus st = system.status(path);
        const int stream = st.standardStream;
        if (!complete) {
            // A value that cannot be written fails the save; no file is
            // touched.
            outcome = {WriteResult::kCannotWrite, kValueNotWritable};
        } else if (st.kind == FileStatus::kDirectory) {
            outcome = failed(WriteResult::kCannotOpen, EISDIR);
        } else if (stream != 0 || st.kind == FileStatus::kOther) {
            // Standard output or a device, maybe the terminal: what went
            // before comes first, on a line of its own. Those are written
            // through the stream: replacing the file would leave the rest
            // of the output in a file that no longer has a name.
            flushnl(c);
            if (stream == 1) {
                // Through the program's own output, so that the text stands
                // in its place among the rest, also in a file.
                c.out.write(text.data(), text.size());
                c.out.flush();
                if (c.out.failed())
                    outcome = failed(WriteResult::kCannotWrite, errno);
                else
                    outcome = {};
            } else if (stream == 2) {
                c.out.flush();
                outcome = system.writeStandardError(text);
            } else {
                c.out.flush();
                outcome = system.writeDevice(path, text);
            }
        } else {
            outcome = system.replace(path, text);
        }
    }
    tracef(c, 2, outcome.result == WriteResult::kCannotOpen ? "=fail\n" : "=success\n");
    if (outcome.result == WriteResult::kCannotOpen) {
        calwarn(c, msg::kCannotOpenCal, name, reasonText(outcome));
        return;
    }
    if (outcome.result == WriteResult::kCannotWrite) {
        calwarn(c, msg::kCannotWriteCal, name, reasonText(outcome));
        return;
    }
    c.out.printf("  Written: %s  ", name);
    oweNewline(c);
}

// Whether the name from start to end ends in ".cal", in any letter case.
bool endsInCal(const char* start, const char* end)
{
    static constexpr char kExtension[] = ".CAL";
    const size_t n = sizeof kExtension - 1;
    if (static_cast<size_t>(end - start) < n) return false;
    const char* tail = end - n;
    for (size_t i = 0; i < n; ++i)
        if (upcase(tail[i]) != kExtension[i]) return false;
    return true;
}

// Where the file name of /L or /W ends: at the end of the switch text, or
// at a "/" right behind a name ending in ".cal" (/L:a.cal/C) or right in
// front of a switch that takes a value and its colon (/L:a/L:b). Every
// other "/" separates directories, so that a path such as
// /L:/data/work/units.cal never turns into switches. Without the colon, a
// "/" right behind the letter leaves the name empty (/W/E), as it always
// has.
char* nameEnd(char* name, bool colon)
{
    static constexpr char kValueSwitches[] = "DFHILMNOSTW";
    if (!colon && *name == '/') return name;
    char* end = name;
    for (; *end; ++end) {
        if (*end != '/') continue;
        const char next = upcase(end[1]);
        if (endsInCal(name, end) || (next != '\0' && std::strchr(kValueSwitches, next) && end[2] == ':'))
            break;
    }
    return end;
}

// The file name of /L or /W at the switch's letter into name, the default
// one when the text names none; returns where the switch's text goes on.
// Level 3 traces it as loadsave(text=name).
char* fileName(Calc& c, char* text, std::string& name)
{
    char letter = *text;
    char* p = text + 1;
    if (*p == ':') ++p;
    tracef(c, 3, " loadsave(%s=", p);
    char* end = nameEnd(p, p != text + 1);
    size_t length = static_cast<size_t>(end - p);

    name.assign(p, length);
    if (*p == '\0') name = letter == 'L' ? kDefaultLoad : kDefaultSave;
    tracef(c, 3, "%s)", name.c_str());
    return end;
}

// Whether the name can be a file's; a warning when it cannot.
bool nameFits(Calc& c, const std::string& name)
{
    if (name.size() <= kFileNameMax) return true;
    // Cutting the name would load or overwrite some other file.
    calwarn(c, msg::kCalNameTooLong, name.c_str(), static_cast<int>(kFileNameMax));
    return false;
}

}  // namespace

char* fileNameEnd(char* name) { return nameEnd(name, true); }

bool writedatalist(Calc& c, std::string& out)
{
    // Values are written as they would be shown: in the output base set
    // with /O, whether or not an expression has been evaluated since.
    const Scoped base(c.opt.workOutputBase, c.opt.outputBase);
    bool ok = true;
    for (Variable* v = c.store.varFirst; v; v = v->next) {
        // The Pi line becomes a comment, so loading never assigns Pi.
        std::string line = v == c.store.varFirst ? ";" : "";
        line += v->name;
        line += '=';
        if (isNumeric(v) && v == c.store.varFirst) {
            // A comment: shown as the writer shows it, never read back.
            std::string text;
            if (writable(c, v->value))
                text = d2a(c, v->value);
            else
                valueText(c, v->value, kWrittenLineMax, text);
            out += line + text + "\n";
        } else if (isNumeric(v)) {
            std::string text;
            if (!valueText(c, v->value, kWrittenLineMax - std::min(line.size(), kWrittenLineMax), text))
                ok = false;
            out += line + text + "\n";
        } else if (isMacro(v) && writesAsTyped(v->text) &&
                   line.size() + std::strlen(v->text) <= kWrittenLineMax) {
            line += v->text;
            // The value in the comment is never read back; it gives way
            // where the line would be too long to read as one.
            std::string comment = "\t;";
            if (writable(c, v->value) || (!risfinite(v->value) && c.opt.workOutputBase != 60)) {
                const bool failed = statementFailed(c);
                comment += d2a(c, v->value);
                if (!failed && statementFailed(c)) ok = false;
            } else {
                std::string text;
                valueText(c, v->value, kWrittenLineMax, text);
                comment += text;
            }
            if (line.size() + comment.size() <= kWrittenLineMax) line += comment;
            out += line + "\n";
        } else {
            if (v == c.store.varFirst) out += ';';
            writeString(out, v);
            // A number assigned to a string variable lives beside its text.
            // A numeric assignment after the text gives it back, since it
            // keeps the text; a text line alone leaves the value 0.
            if (!isMacro(v) && !sameDouble(v->value, 0)) {
                std::string text;
                if (!valueText(c, v->value, kWrittenLineMax - std::min(line.size(), kWrittenLineMax), text))
                    ok = false;
                out += line + text + "\n";
            }
        }
    }
    return ok;
}

CommandFile::Entered::Entered(Calc& c, InputFile* f, const char* given)
    : file(c.files.commandFile, f),
      name(c.files.commandName, given),
      line(c.files.commandLine, 0),
      depth(c.files.fileDepth, c.files.fileDepth + 1)
{
}

CommandFile::CommandFile(Calc& c, char* text) : end_(fileName(c, text, name_))
{
    if (c.files.fileDepth > kMaxFileDepth) {
        // A warning without the error framing that leaves the statement going
        // on; the file was not loaded, so the exit status still tells of it.
        calwarn(c, msg::kFilesTooDeep, kMaxFileDepth);
        return;
    }
    if (!nameFits(c, name_)) return;
    file_ = calopen(c, name_.c_str());
    if (!file_) {
        calwarn(c, msg::kCannotOpenCal, name_.c_str(), std::strerror(errno));
        return;
    }
    entered_.emplace(c, &file_, name_.c_str());
}

char* savefile(Calc& c, char* text)
{
    std::string name;
    char* end = fileName(c, text, name);
    if (nameFits(c, name)) save(c, name.c_str());
    return end;
}
