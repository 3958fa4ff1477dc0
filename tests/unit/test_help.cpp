// The help pager's keys, and the help text that ships with the program.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "calc.h"
#include "eval/function_table.h"
#include "eval/scanner.h"
#include "files/files.h"
#include "memory_system.h"
#include "notation/options.h"
#include "notation/state.h"
#include "report/messages.h"
#include "support.h"

namespace {

// Drives showhelp and compares what it writes. The pager tests build a tiny help directory in
// memory, type the keys in advance and compare the output byte for byte, so line counts and
// control characters matter as much as words. The later tests load the shipped help files into the
// same kind of memory system and query them topic by topic. Both fixtures hook their system into
// the calculator in SetUp, before a test asks for help. Output collects in the shared out, which a
// test must clear if it asks more than once.
std::string numbered(const char* prefix, int from, int to)
{
    std::string text;
    for (int i = from; i <= to; ++i) {
        text += prefix;
        text += std::to_string(i);
        text += '\n';
    }
    return text;
}

// A help directory with one file: section A of 60 numbered lines under a
// heading, then section B, both listed under the topic T.
class PagerTest : public CalcTest {
protected:
    void SetUp() override
    {
        system.variables["QIRO"] = "/sys";
        system.files["/sys/calibdir.cal"] = "*one.hlp\n";
        system.files["/sys/one.hlp"] = ";HelpSection:Long\n;HelpStart:T,A\n" + numbered("a", 1, 60) +
                                       ";HelpEnd\n;HelpStart:T,B\n" + numbered("b", 1, 3) + ";HelpEnd\n";
        c.system = &system;
    }

    // Runs /H:topic with a page of 23 lines, the keys typed in advance.
    void help(const char* topic, const std::string& keys)
    {
        // The keys must be in place before showhelp runs, as the pager takes them during the call.
        c.console.script(keys);
        std::string text = std::string("H:") + topic;
        showhelp(c, text.data(), 23);
    }

    MemorySystem system;
};

// Four newlines in all: a blank line, the title, the rule and another blank line. A page of 23
// therefore has 23 - 4 = 19 lines left for text.
const char kHeading[] = "\nSection 1:  Long\n----------------\n\n";

TEST_F(PagerTest, FillsAScreenThenTakesReturnForALineAndSpaceForAScreen)
{
    // The heading counts four lines, so 19 text lines fill the first screen.
    help("A", "\n q");
    // Each \r marks the end of one wait. Return adds the single line a20; the space then adds a
    // full 23 lines, a21 to a43, since the heading is not shown again.
    EXPECT_EQ(out, kHeading + numbered("a", 1, 19) + "\r" + "a20\n" + "\r" + numbered("a", 21, 43) + "\r");
}

TEST_F(PagerTest, DeleteDiscardsTheRestOfTheSectionAndGoesOnSearching)
{
    // Lines a20 to a60 are dropped. Section B has three lines and causes no wait, so no second \r
    // is expected.
    help("T", std::string("\x7f") + "q");
    EXPECT_EQ(out, kHeading + numbered("a", 1, 19) + "\r" + numbered("b", 1, 3));
}

TEST_F(PagerTest, AnExtendedKeyDiscardsAndItsScanCodeIsNotTakenForTheNextKey)
{
    // 0 and the scan code of the Delete key; the q after them must not be
    // needed, as section B fits the screen.
    help("T", std::string("\0S", 2));
    EXPECT_EQ(out, kHeading + numbered("a", 1, 19) + "\r" + numbered("b", 1, 3));
}

TEST_F(PagerTest, QuestionMarkListsTheKeysAndOtherKeysRingTheBell)
{
    help("A", "z?q");
    std::string expected =
        kHeading + numbered("a", 1, 19) + "\a" + "\a" + "E or e\t  Exit from QIRO's help facility.\n" +
        "Q or q\t  Same as above.\n" + "X or x\t  Same as above.\n" +
        "<return>  Display the next line of information and wait\n\t  for another response.\n" +
        "<space>\t  Display the next screen full of information and\n\t  wait for another response.\n" +
        "<delete>  Discard the current help display and proceed to the\n\t  next section matching any of " +
        "the topics specified.\n" + "\r";
    // The only \r comes after the bells and the key list, so neither z nor ? ends the wait; q
    // does.
    EXPECT_EQ(out, expected);
}

TEST_F(PagerTest, LeavingAfterTextWasShownGivesNoMessage)
{
    // The empty script covers input that runs out at the prompt, which must end the help just as q
    // does.
    for (const char* keys : {"q", "E", "x", ""}) {
        // help() does not clear the output itself, so the text of the previous round would
        // otherwise still be there.
        out.clear();
        help("T", keys);
        EXPECT_EQ(out, kHeading + numbered("a", 1, 19) + "\r") << "keys: " << keys;
    }
}

TEST_F(PagerTest, PutsThePageLengthBackAndTracesKeysAtLevelNine)
{
    // A value other than the 23 that help() passes, so that the last check can tell a restored
    // setting from one left behind.
    c.opt.pageLines = 5;
    setTraceLevel(c, 9);
    c.console.script(" ");
    EXPECT_EQ(getkb(c), ' ');
    EXPECT_EQ(out, " getkb(32)");
    setTraceLevel(c, 0);
    help("B", "");
    EXPECT_EQ(c.opt.pageLines, 5);
}

// ---- the help text that ships with the program ----

std::string helpDir() { return support::shippedHelpDir(); }

// The help files are read through a copy in memory; the checks of their
// text read the files themselves.
class ShippedHelp : public CalcTest {
protected:
    void SetUp() override
    {
        support::copyShippedHelp(system);
        c.system = &system;
    }
    // Returns a copy, so a caller can keep the text while later calls clear out. The page length 0
    // is for reading a whole answer without any scripted keys.
    std::string ask(const std::string& topic, int pageLength = 0)
    {
        out.clear();
        std::string text = "H:" + topic;
        showhelp(c, text.data(), pageLength);
        return out;
    }
    bool finds(const std::string& topic)
    {
        std::string shown = ask(topic);
        // A message starts with a question mark, so only one at position 0 counts as failure; help
        // text may contain others further on.
        return shown.find("Help not available") == std::string::npos && shown.find('?') != 0 &&
               !shown.empty();
    }
    static std::vector<std::string> helpFiles()
    {
        std::vector<std::string> files;
        std::ifstream in(helpDir() + "/calibdir.cal");
        std::string line;
        while (std::getline(in, line)) {
            if (line.empty() || line[0] == ';') continue;
            // Without a blank or tab find_first_of gives npos, and substr then keeps the whole
            // line. An index line "*one.hlp" ends up as one.hlp in the help directory.
            std::string name = line.substr(0, line.find_first_of(" \t"));
            if (name[0] == '*') name = name.substr(1);
            files.push_back(helpDir() + "/" + name);
        }
        return files;
    }

    MemorySystem system;
};

TEST_F(ShippedHelp, EveryFunctionNameFindsTheSectionOfItsFunction)
{
    for (int i = 0; i < kFunctionTableSize - 1; ++i) {  // the last entry is the end mark
        std::string name = kFunctionNames[i];
        // The squared and cubed forms are explained with their base.
        std::string base = i < kAngleBases * kAnglePowers ? kFunctionNames[i % kAngleBases] : name;
        std::string shown = ask(name);
        // The bracket asks for the call form, not a mere mention of the name. Entry kAngleBases +
        // 2, for example, must show the name of entry 2 followed by a bracket.
        EXPECT_NE(shown.find(base + "("), std::string::npos) << name << ":\n" << shown;
        EXPECT_EQ(shown.find("Help not available"), std::string::npos) << name;
    }
}

TEST_F(ShippedHelp, EverySwitchLetterAndEveryListedSubjectIsATopic)
{
    for (char letter : std::string("BCDEFHILMNOQRSTVWX")) {
        EXPECT_TRUE(finds(std::string("/") + letter)) << letter;
        EXPECT_TRUE(finds(std::string(1, letter))) << letter;
    }
    // The subjects that /H:topics lists, on its indented lines.
    std::istringstream lines(ask("topics"));
    std::string line;
    int subjects = 0;
    while (std::getline(lines, line)) {
        // rfind with position 0 tests only the start of the line, so lines without two leading
        // blanks are passed over.
        if (line.rfind("  ", 0) != 0) continue;
        std::istringstream words(line);
        std::string word;
        while (words >> word) {
            EXPECT_TRUE(finds(word)) << word;
            ++subjects;
        }
    }
    // Guards against a changed layout in which no line is indented and the loop would check
    // nothing.
    EXPECT_GT(subjects, 50);
}

TEST_F(ShippedHelp, TheDefaultHelpFitsOneScreenAfterTheBanner)
{
    // If the pager did wait, this q would let the test finish, and the \r would give the wait
    // away.
    c.console.script("q");
    std::string shown = ask("", 23);
    EXPECT_EQ(shown.find('\r'), std::string::npos) << "the pager waited";
    EXPECT_EQ(shown.rfind("QIRO\t", 0), 0u);
    EXPECT_NE(shown.find("/H:?"), std::string::npos);
    EXPECT_FALSE(statementFailed(c));
}

TEST_F(ShippedHelp, TheWholeTextShowsEveryTextLineOfEveryFile)
{
    std::string all = ask("?");
    // The search moves forward only, so the lines must appear in the order of the index and of
    // each file.
    size_t at = 0;
    int lines = 0;
    for (const std::string& file : helpFiles()) {
        std::ifstream in(file);
        ASSERT_TRUE(in) << file;
        std::string line;
        while (std::getline(in, line)) {
            if (!line.empty() && line[0] == ';') continue;
            size_t found = all.find(line + "\n", at);
            // Must stop the test here: adding to npos would wrap around and spoil the position for
            // the following lines.
            ASSERT_NE(found, std::string::npos) << file << ": " << line;
            at = found + line.size();
            ++lines;
        }
    }
    // Fails if the index yields no files or the files hold hardly any text, where the loops alone
    // would pass.
    EXPECT_GT(lines, 300);
}

TEST_F(ShippedHelp, FilesAreWellFormed)
{
    for (const std::string& file : helpFiles()) {
        std::ifstream in(file);
        std::string line;
        // depth counts open sections: two starts and two ends give 1, 2, 1, 0. It may not drop
        // below zero at any line, which would be an end without a start, and must be back at zero
        // at the end of the file.
        int depth = 0, number = 0;
        while (std::getline(in, line)) {
            ++number;
            std::string where = file + ":" + std::to_string(number);
            EXPECT_LE(line.size(), 79u) << where;
            // The width check counts a tab as one character although it can fill several columns.
            EXPECT_EQ(line.find('\t'), std::string::npos) << where;
            if (line.rfind(";HelpStart:", 0) == 0) {
                ++depth;
                EXPECT_EQ(line.find(' '), std::string::npos) << where << ": a blank ends a topic";
            }
            if (line.rfind(";HelpEnd", 0) == 0) --depth;
            EXPECT_GE(depth, 0) << where;
        }
        EXPECT_EQ(depth, 0) << file;
    }
}

}  // namespace
