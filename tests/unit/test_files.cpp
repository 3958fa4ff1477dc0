// The file locator's paths, the traces of loading, the text of /W and /V,
// and saving that never loses the previous file.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "calc.h"
#include "files/files.h"
#include "files/state.h"
#include "memory_system.h"
#include "notation/options.h"
#include "notation/state.h"
#include "platform/real.h"
#include "report/messages.h"
#include "shell/reader.h"
#include "shell/switches.h"
#include "store/store.h"
#include "support.h"

namespace {

namespace fs = std::filesystem;

// A fresh calculator in a system of its own, in memory: the home directory
// is /home/u, the system directory /home/u/sys, both empty.
class FilesTest : public CalcTest {
protected:
    void SetUp() override
    {
        system.variables = {{"HOME", "/home/u"}, {"QIRO", "/home/u/sys"}};
        system.folders = {"/home/u", "/home/u/sys"};
        c.system = &system;
    }

    void run(const char* switches)
    {
        std::string text = switches;
        calswitch(c, text.data());
    }

    MemorySystem system;
};

// The same on the disk, in an empty temporary folder, for what the system
// itself does with the files.
class DiskTest : public CalcTest {
protected:
    void SetUp() override
    {
        system.variables = {{"HOME", dir}, {"QIRO", dir + "/sys"}};
        c.system = &system;
    }

    void run(const char* switches)
    {
        std::string text = switches;
        calswitch(c, text.data());
    }
    static std::string contents(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // Lists the whole folder, so that a temporary file left behind by a save shows up. Sorted,
    // since directory_iterator promises no order.
    std::vector<std::string> entries() const
    {
        std::vector<std::string> names;
        for (auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    support::ScopedTempDir tmp{"qiro-files"};
    const std::string dir = tmp.path();
    support::DiskSystem system;
};

// A calculator in a system in memory with the given variables (a null
// value: unset) and no entry in the password database.
struct Located {
    MemorySystem system;
    Calc c;
    Located(const char* qiro, const char* home)
    {
        if (qiro) system.variables["QIRO"] = qiro;
        if (home) system.variables["HOME"] = home;
        connectLayers(c);
        c.system = &system;
    }
};

struct PathCase {
    const char* qiro;  // null: unset
    const char* home;  // null: unset
    const char* name;
    const char* mode;
    const char* path;
};

TEST(Locator, BuildsOnePathPerNameByTheRulesInOrder)
{
    const PathCase cases[] = {
        {"/opt/q", "/home/u/", "*qirosys.cal", "r", "/opt/q/qirosys.cal"},
        {"/opt/q", "/home/u/", "#qiroini.cal", "r", "/home/u/qiroini.cal"},
        {"/opt/q", "/home/u/", "calhelp0.cal", "r", "calhelp0.cal"},
        {"/opt/q", "/home/u/", "*mine.cal", "w", "mine.cal"},
        {"/opt/q", "/home/u/", "#qirosav.cal", "w", "/home/u/qirosav.cal"},
        {"/opt/q", "/home/u/", "*#x.cal", "w", "/home/u/x.cal"},
        {"/opt/q", "/home/u/", "*#x.cal", "r", "/opt/q/#x.cal"},
        {"/opt/q", "/home/u/", "sub/x.cal", "r", "sub/x.cal"},
        {"/opt/q", "/home/u/", "sub\\x.cal", "r", "sub/x.cal"},
        {"/opt/q", "/home/u/", "#lib\\fn.cal", "r", "/home/u/lib/fn.cal"},
        {"/opt/q", "/home/u/", "\\tmp\\s.cal", "w", "/tmp/s.cal"},
        {"", "/home/u", "*a.cal", "r", "/a.cal"},
    };
    for (const PathCase& t : cases) {
        Located l(t.qiro, t.home);
        char path[kPathSize];
        EXPECT_TRUE(calpath(l.c, t.name, t.mode, path)) << t.name;
        EXPECT_STREQ(path, t.path) << t.name << " " << t.mode;
    }
}

TEST(Locator, NeverFallsBackToTheCurrentFolder)
{
    Located l(nullptr, nullptr);
    Calc& c = l.c;
    char path[kPathSize];
    // Without QIRO: the data directory of an installation (these tests do
    // not run from where the programs are built).
    ASSERT_TRUE(calpath(c, "*a.cal", "r", path));
    EXPECT_EQ(std::string(path), defaultSystemDir() + "/a.cal");
    EXPECT_EQ(path[0], '/');
    EXPECT_NE(defaultSystemDir().find("qiro"), std::string::npos);
    // Writing to "*name" still means the current folder, as it always did.
    ASSERT_TRUE(calpath(c, "*a.cal", "w", path));
    EXPECT_STREQ(path, "a.cal");
    // Without HOME: the password database, with or without a closing slash;
    // a user it knows no home of has none.
    for (const char* home : {"/home/pw", "/home/pw/"}) {
        l.system.home = home;
        ASSERT_TRUE(calpath(c, "#a.cal", "r", path));
        EXPECT_STREQ(path, "/home/pw/a.cal");
    }
    l.system.home.reset();
    EXPECT_FALSE(calpath(c, "#a.cal", "r", path));
}

TEST(Locator, TakesTheLowerCaseVariablesWhenTheUpperCaseOnesAreUnset)
{
    Located l(nullptr, nullptr);
    l.system.variables = {{"qiro", "/sys"}, {"home", "/me"}};
    l.system.home = "/home/pw";
    char path[kPathSize];
    calpath(l.c, "*a", "r", path);
    EXPECT_STREQ(path, "/sys/a");
    calpath(l.c, "#a", "r", path);
    EXPECT_STREQ(path, "/me/a");
    // The upper-case one wins where both are set.
    l.system.variables["HOME"] = "/HOME";
    calpath(l.c, "#a", "r", path);
    EXPECT_STREQ(path, "/HOME/a");
}

TEST(Locator, RefusesTooLongPathsAndDirectoriesOnlyWhereTheyAreUsed)
{
    // Built in place: g++ 12 warns wrongly about "/" + std::string(n, 'd') here.
    std::string dir158(158, 'd'), dir159(159, 'd');
    dir158[0] = dir159[0] = '/';
    Located l(dir159.c_str(), "/h");
    Calc& c = l.c;
    char path[kPathSize];
    EXPECT_FALSE(calpath(c, "*a", "r", path));
    EXPECT_TRUE(calpath(c, "#a", "r", path));
    EXPECT_TRUE(calpath(c, "a", "r", path));
    EXPECT_FALSE(calopen(c, "*a"));
    EXPECT_EQ(errno, ENAMETOOLONG);

    // 158 characters are accepted; the joined path is what is too long then.
    l.system.variables["QIRO"] = dir158;
    EXPECT_FALSE(calpath(c, "*a", "r", path));
    std::string dir77(77, 'q');
    dir77[0] = '/';
    l.system.variables["QIRO"] = dir77;
    EXPECT_TRUE(calpath(c, "*a", "r", path));  // 79 characters
    EXPECT_EQ(std::strlen(path), 80u - 1);
    EXPECT_FALSE(calpath(c, "*ab", "r", path));
}

TEST(Locator, OpensFilesToReadAndNamesTheReasonWhenItCannot)
{
    Located l("/q", "/h");
    l.system.files["/q/a.cal"] = "A=1\n";
    l.system.folders.insert("/q/dir");
    InputFile f = calopen(l.c, "*a.cal");
    ASSERT_TRUE(f);
    EXPECT_EQ(f.get(), 'A');
    const struct {
        const char* name;
        int error;
    } failing[] = {{"*b.cal", ENOENT}, {"*dir", EISDIR}, {"", ENOENT}};
    for (const auto& t : failing) {
        errno = 0;
        EXPECT_FALSE(calopen(l.c, t.name)) << t.name;
        EXPECT_EQ(errno, t.error) << t.name;
    }
}

TEST(Locator, TracesAtDebugLevelTwo)
{
    Located l("/nonexistent/q", "/nonexistent/h/");
    Calc& c = l.c;
    std::string out;
    c.out.toString(&out);
    setTraceLevel(c, 2);
    EXPECT_FALSE(calopen(c, "*a.cal"));
    EXPECT_EQ(out,
              "calopen(*a.cal,r)\nqiro==>/nonexistent/q/\nhome==>/nonexistent/h/\n"
              "fopen(/nonexistent/q/a.cal,\"r\")=fail\n");
}

TEST_F(FilesTest, LoadAndSaveTraceAtDebugLevelThree)
{
    setTraceLevel(c, 3);
    run("/L:nofile");
    EXPECT_NE(out.find(" loadsave(nofile=nofile)calopen(nofile,r)\n"), std::string::npos) << out;
    out.clear();
    run("/W");
    EXPECT_NE(out.find(" loadsave(=#qirosav.cal)calopen(#qirosav.cal,w)\n"), std::string::npos) << out;
    EXPECT_NE(out.find("fopen(/home/u/qirosav.cal,\"w\")=success\n  Written: #qirosav.cal  "),
              std::string::npos)
        << out;
}

TEST_F(FilesTest, RestoresTheCommandFileAndDepthHoweverAFileEnds)
{
    system.files["/home/u/q.cal"] = "A=1 /Q\nA=2\n";
    system.files["/home/u/e.cal"] = "B=1\n";
    run("/L:#q.cal/L:#e.cal");
    EXPECT_EQ(c.files.commandFile, nullptr);
    EXPECT_EQ(c.files.fileDepth, 0);
    EXPECT_EQ(toD(getdata(c, "A")->value), 1);
    EXPECT_EQ(toD(getdata(c, "B")->value), 1);
}

TEST_F(FilesTest, ReadsACommandFileLineByLineToItsEnd)
{
    // A full line: 158 characters, with the value at its end.
    const std::string full = "X=1" + std::string(154, ' ') + "9";
    const struct {
        std::string text;
        const char* out;
    } cases[] = {
        {"X=1\nY=2", "    X=1\n    Y=2\n"},
        {full + "\r\nY=2\n", "    X=1    9\n    Y=2\n"},
        {full + "\rY=3\nY=2\n", "?Line longer than 158 characters, ignored.\n    Y=2\n"},
        {std::string("X=1\n\0Y=2\n", 9), "    X=1\n?#f.cal line 2: not a text file.\n"},
        // The byte behind the carriage return is read again as part of the line.
        {full + std::string("\r\0\n", 3), "?#f.cal line 1: not a text file.\n"},
    };
    for (const auto& t : cases) {
        system.files["/home/u/f.cal"] = t.text;
        out.clear();
        run("/L:#f.cal");
        flushnl(c);
        EXPECT_EQ(out, t.out) << t.text;
    }
}

// A file read from its descriptor in blocks gives the same lines as the
// same bytes in memory: lines that run across blocks, empty lines, NUL
// bytes, lines longer than the room, and a last line without its newline.
TEST(InputFileLines, AreTheBytesUpToEachNewlineOrNulWhereverTheBlocksEnd)
{
    std::string text;
    for (int i = 0; i < 60; ++i) {
        text += std::string(static_cast<size_t>(i * 977 % 9000), static_cast<char>('a' + i % 26));
        text += i % 7 == 3 ? '\0' : '\n';
        if (i % 11 == 5) text += '\n';
    }
    text += "end";
    constexpr size_t kRoom = 4000;
    // What each takeLine() must give: the bytes and the byte that ended them.
    std::vector<std::pair<std::string, int>> expected;
    for (size_t at = 0;;) {
        const size_t stop = std::min(text.find_first_of(std::string("\n\0", 2), at), text.size());
        if (stop - at > kRoom) {
            expected.emplace_back(text.substr(at, kRoom), InputFile::kFull);
            at += kRoom;
        } else if (stop == text.size()) {
            expected.emplace_back(text.substr(at), EOF);
            break;
        } else {
            expected.emplace_back(text.substr(at, stop - at), text[stop]);
            at = stop + 1;
        }
    }

    FILE* stream = std::tmpfile();
    ASSERT_NE(stream, nullptr);
    ASSERT_EQ(std::fwrite(text.data(), 1, text.size(), stream), text.size());
    std::rewind(stream);
    InputFile files[] = {InputFile(stream), InputFile(text)};
    for (InputFile& f : files) {
        char line[kRoom];
        size_t taken = 0;
        for (const auto& [bytes, stop] : expected) {
            int got = 0;
            const size_t n = f.takeLine(line, kRoom, got);
            ASSERT_EQ(std::string(line, n), bytes) << "line " << taken;
            ASSERT_EQ(got, stop) << "line " << taken;
            ++taken;
        }
        EXPECT_EQ(f.get(), EOF);
        EXPECT_FALSE(f.failed());
    }
}

// The descriptors the process holds open.
size_t openDescriptors()
{
    size_t n = 0;
    for ([[maybe_unused]] auto& e : fs::directory_iterator("/proc/self/fd")) ++n;
    return n;
}

TEST_F(DiskTest, EveryFileReadIsClosedHoweverItsReadingEnds)
{
    std::ofstream(dir + "/q.cal") << "A=1 /Q\nA=2\n";
    std::ofstream(dir + "/e.cal") << "B=1\n";
    std::ofstream(dir + "/n.cal") << std::string("C=1\n\0D=1\n", 10);
    std::ofstream(dir + "/m.cal") << "M='B+1'\nM\n";
    fs::create_directory(dir + "/sys");
    std::ofstream(dir + "/sys/calibdir.cal") << "*h.hlp\n*missing.hlp\n";
    std::ofstream(dir + "/sys/h.hlp") << ";HelpStart:T\nt\n;HelpEnd\n" << std::string("\0", 1);
    const size_t before = openDescriptors();
    // At the end, at /Q, at a NUL byte, behind a macro that hides the file
    // while it runs, and not at all.
    run("/L:#q.cal/L:#e.cal/L:#n.cal/L:#m.cal/L:#nofile");
    for (const char* topic : {"H:T", "H:T@*h.hlp", "H:T@@*h.hlp"}) {
        std::string text = topic;
        showhelp(c, text.data(), 0);
    }
    EXPECT_FALSE(helptopics(c).empty());
    EXPECT_EQ(openDescriptors(), before) << out;
    EXPECT_EQ(c.files.commandFile, nullptr);
}

// ---- the text of /W and /V ----

std::string lastLine(const std::string& listing)
{
    // Skips the final newline and looks for the one before it: for "A\nB\n" end is 3, start is 1
    // and the result "B\n". Without an earlier newline rfind gives npos, and npos + 1 wraps to 0,
    // which yields the whole text.
    size_t end = listing.size() - 1;
    size_t start = listing.rfind('\n', end - 1);
    return listing.substr(start + 1);
}

TEST_F(FilesTest, EscapesStringTextsSoThatTheyReadBack)
{
    // Bytes that have no escape letter and are not printable are written as their decimal code:
    // \x7f as \127, \xc8 as \200. A digit 5 right behind one becomes \53, its own code.
    struct Case {
        const char* text;
        const char* line;
    } cases[] = {
        {"a\tb\"c{d\\e", "S=\"a\\tb\\\"c\\{d\\\\e\"\n"},
        {"\b\x1b\f\n\r", "S=\"\\b\\e\\f\\n\\r\"\n"},
        {"\x01\x7f\xc8z", "S=\"\\1\\127\\200z\"\n"},
        // The reader would take a digit, point or exponent letter behind a
        // numeric escape into the number.
        {"\xc8"
         "5",
         "S=\"\\200\\53\"\n"},
        {"\x01.e1E", "S=\"\\1\\46\\101\\49\\69\"\n"},
        {"\t5", "S=\"\\t5\"\n"},
        {"", "S=\"\"\n"},
    };
    for (const Case& t : cases) {
        // addata removes the old S and appends the new one at the end of the list, so it is the
        // last line each time.
        addata(c, "S", t.text, 0);
        std::string listing;
        writedatalist(c, listing);
        EXPECT_EQ(lastLine(listing), t.line);
    }
}

TEST_F(FilesTest, WritesLongStringsInPiecesThatBuildTheTextAgain)
{
    std::string text(120, '\xe9');  // 480 characters once escaped
    addata(c, "Long", text.c_str(), 0);
    std::string listing;
    writedatalist(c, listing);
    std::istringstream lines(listing);
    std::string line, rebuilt;
    int pieces = 0;
    while (std::getline(lines, line)) {
        EXPECT_LE(line.size(), kFileLineMax) << line;
        if (line.rfind("Long=", 0) != 0) continue;
        // The opening Long=" is 6 characters; later pieces begin with Long="{$Long}, 13
        // characters, which puts the text built so far in front of the piece.
        std::string body = line.substr(pieces == 0 ? 6 : 13);
        EXPECT_EQ(line.substr(0, pieces == 0 ? 6 : 13), pieces == 0 ? "Long=\"" : "Long=\"{$Long}");
        rebuilt += body.substr(0, body.size() - 1);
        ++pieces;
    }
    EXPECT_GE(pieces, 4);
    std::string expected;
    for (int i = 0; i < 120; ++i) expected += "\\233";
    EXPECT_EQ(rebuilt, expected);
}

TEST_F(FilesTest, DropsTheValueCommentOfAMacroWhoseLineWouldBeTooLong)
{
    // 155 characters with the quotes, 157 with "M=". The value comment, a tab and ";0", would make
    // it 160.
    std::string body = "'" + std::string(153, '1') + "'";
    addata(c, "M", body.c_str(), 0);
    std::string listing;
    writedatalist(c, listing);
    EXPECT_EQ(lastLine(listing), "M=" + body + "\n");
    addata(c, "N", "'1'", 0);
    listing.clear();
    writedatalist(c, listing);
    EXPECT_EQ(lastLine(listing), "N='1'\t;0\n");
}

TEST_F(FilesTest, LeavesTheWorkingOutputBaseAsItWas)
{
    c.opt.outputBase = 2;
    c.opt.workOutputBase = 10;
    addata(c, "X", kNumericText, 5);
    std::string listing;
    writedatalist(c, listing);
    EXPECT_EQ(lastLine(listing), "X=0b02+101\n");
    EXPECT_EQ(toD(c.opt.workOutputBase), 10);
}

TEST_F(FilesTest, SavedVariablesLoadBackInAFreshCalculator)
{
    const std::string special =
        "a\tb\"c{d\\e\xc8"
        "5.e";
    const std::string longText = std::string(150, '\xe9') + "x";
    addata(c, "X", kNumericText, 1.5);
    addata(c, "S", special.c_str(), 0);
    addata(c, "L", longText.c_str(), 0);
    addata(c, "M(@1)", "'@1*2'", 0);
    run("/W");
    ASSERT_EQ(out, "  Written: #qirosav.cal  ");

    support::Calculator other;
    Calc& fresh = other.c;
    fresh.system = &system;
    const std::string& freshOut = other.out;
    std::string load = "/L:#qirosav.cal";
    calswitch(fresh, load.data());
    EXPECT_EQ(freshOut.find('?'), std::string::npos) << freshOut;
    ASSERT_NE(getdata(fresh, "X"), nullptr);
    EXPECT_EQ(toD(getdata(fresh, "X")->value), 1.5);
    ASSERT_NE(getdata(fresh, "S"), nullptr);
    EXPECT_EQ(std::string(getdata(fresh, "S")->text), special);
    ASSERT_NE(getdata(fresh, "L"), nullptr);
    EXPECT_EQ(std::string(getdata(fresh, "L")->text), longText);
    ASSERT_NE(getdata(fresh, "M"), nullptr);
    EXPECT_STREQ(getdata(fresh, "M")->name, "M(@1)");
    EXPECT_STREQ(getdata(fresh, "M")->text, "'@1*2'");
}

// ---- saving without losing the previous file ----

TEST_F(DiskTest, AWriteThatFailsHalfWayKeepsThePreviousSave)
{
    const std::string target = dir + "/qirosav.cal";
    const std::string previous = "X=1\nY=2\n";
    std::ofstream(target) << previous;
    chmod(target.c_str(), 0640);

    // A size limit below the listing's length makes the write fail part of
    // the way through; the ignored signal turns into an error of write.
    struct rlimit saved;
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved;
    small.rlim_cur = 64;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    run("/W");
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_EQ(out, "?Cannot write .CAL file: #qirosav.cal: File too large.\n");
    EXPECT_EQ(contents(target), previous);
    EXPECT_EQ(entries(), std::vector<std::string>{"qirosav.cal"});
    EXPECT_FALSE(statementFailed(c));

    // Without the limit the same save replaces the file and keeps its mode.
    out.clear();
    run("/W");
    EXPECT_EQ(out, "  Written: #qirosav.cal  ");
    std::string listing;
    writedatalist(c, listing);
    EXPECT_EQ(contents(target), listing);
    struct stat st;
    ASSERT_EQ(stat(target.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(entries(), std::vector<std::string>{"qirosav.cal"});
}

TEST_F(DiskTest, ASaveThroughALinkReplacesTheFileAndKeepsTheLink)
{
    fs::create_directory(dir + "/real");
    std::ofstream(dir + "/real/s.cal") << "old\n";
    fs::create_symlink("real/s.cal", dir + "/s.cal");
    run("/W:#s.cal");
    EXPECT_EQ(out, "  Written: #s.cal  ");
    EXPECT_TRUE(fs::is_symlink(dir + "/s.cal"));
    std::string listing;
    writedatalist(c, listing);
    EXPECT_EQ(contents(dir + "/real/s.cal"), listing);
}

TEST_F(DiskTest, ALinkThatLeadsNowhereIsNeitherFollowedNorReplaced)
{
    fs::create_symlink("missing/s.cal", dir + "/s.cal");
    run("/W:#s.cal");
    EXPECT_EQ(out, "?Cannot open .CAL file: #s.cal: No such file or directory.\n");
    EXPECT_TRUE(fs::is_symlink(dir + "/s.cal"));
    EXPECT_EQ(entries(), std::vector<std::string>{"s.cal"});
}

TEST_F(DiskTest, StandardOutputIsWrittenThroughTheProgramsOutput)
{
    // Whatever the test's standard output is (a pipe, a file, a terminal),
    // the listing must land among the program's output and the file that
    // holds it must stay.
    run("/W:\\dev\\stdout");
    std::string listing;
    writedatalist(c, listing);
    EXPECT_EQ(out, listing + "  Written: \\dev\\stdout  ");
    EXPECT_TRUE(fs::is_symlink("/dev/stdout"));
}

TEST_F(DiskTest, ANewFileGetsTheUsualPermissions)
{
    mode_t mask = umask(022);
    run("/W:#new.cal");
    umask(mask);
    struct stat st;
    ASSERT_EQ(stat((dir + "/new.cal").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0644u);
}

}  // namespace
