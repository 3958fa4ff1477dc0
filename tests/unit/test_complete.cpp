// What Tab offers at the prompt for the word before the cursor.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "calc.h"
#include "memory_system.h"
#include "notation/options.h"
#include "report/messages.h"
#include "shell/complete.h"
#include "store/store.h"
#include "support.h"

namespace {

class CompleteTest : public CalcTest {
protected:
    void SetUp() override
    {
        CalcTest::SetUp();
        // The help files that ship with the program, in memory.
        support::copyShippedHelp(system);
        c.system = &system;
    }
    // The candidates for the word from start to the end of the line.
    std::vector<std::string> offered(const std::string& line, size_t start)
    {
        auto found = completions(c, line.c_str(), static_cast<int>(start), static_cast<int>(line.size()));
        std::sort(found.begin(), found.end());
        return found;
    }
    MemorySystem system;
};

using Words = std::vector<std::string>;

TEST_F(CompleteTest, FunctionNamesInUpperCaseWithTheirParenthesis)
{
    EXPECT_EQ(offered("sq", 0), Words({"SQRT("}));
    EXPECT_EQ(offered("2*Sq", 2), Words({"SQRT("}));
    EXPECT_EQ(offered("A=1 log", 4), Words({"LOG(", "LOG10(", "LOG2("}));
    // A name already typed in full is still offered next to the longer ones it begins.
    EXPECT_EQ(offered("ACOSH", 0), Words({"ACOSH(", "ACOSH2(", "ACOSH3("}));
    // The table's end marker is no function.
    for (const std::string& s : offered("", 0)) EXPECT_NE(s[0], '?');
}

TEST_F(CompleteTest, TheStoreAsItIsNow)
{
    addata(c, "Width", kNumericText, 3);
    addata(c, "KM(@1)", "'@1*1.609344'", 0);
    addata(c, "Kilo", "\"k\"", 0);
    EXPECT_EQ(offered("wi", 0), Words({"Width"}));
    EXPECT_EQ(offered("k", 0), Words({"KM(", "Kilo"}));
    EXPECT_EQ(offered("CalE", 0), Words({"CalEPrefix", "CalESuffix", "CalExit"}));
    deldata(c, getdata(c, "Width"));
    EXPECT_EQ(offered("wi", 0), Words());
}

TEST_F(CompleteTest, NothingForNumbersAndInsideStrings)
{
    EXPECT_EQ(offered("12", 0), Words());
    // The word starts behind the quote, so only the text before start tells that it lies in a
    // string.
    EXPECT_EQ(offered("\"sq", 1), Words());
    EXPECT_EQ(offered("S=\"a b sq", 6), Words());
    EXPECT_EQ(offered("qqq", 0), Words());
}

TEST_F(CompleteTest, SwitchesAfterTheSlash)
{
    EXPECT_EQ(offered("/", 1), Words({"B",   "C",   "D:", "E",   "F:",  "H:", "I:", "L:",  "M:",  "NB",
                                      "NC",  "ND",  "NE", "NR",  "O:",  "Q",  "R",  "S:E", "S:I", "S:Q",
                                      "S:R", "S:S", "T",  "T:R", "T:S", "V",  "W:", "X"}));
    EXPECT_EQ(offered("/n", 1), Words({"NB", "NC", "ND", "NE", "NR"}));
    // Here the word begins after the colon and the candidates are single letters; begun right
    // after the slash they carry the prefix, as in "S:E".
    EXPECT_EQ(offered("/S:", 3), Words({"E", "I", "Q", "R", "S"}));
    EXPECT_EQ(offered("/C/o", 3), Words({"O:"}));
    EXPECT_EQ(offered("2+2 /d", 5), Words({"D:"}));
}

TEST_F(CompleteTest, HelpTopicsAfterH)
{
    EXPECT_EQ(offered("/H:factor", 3),
              Words({"FACTOR", "FACTORIAL", "FACTORISATION", "FACTORIZATION", "FACTORS"}));
    EXPECT_EQ(offered("/h:SIN,acosh", 7), Words({"ACOSH", "ACOSH2", "ACOSH3"}));
    // A topic with a slash: readline's word starts after it.
    Words slashW = offered("/H:/", 4);
    // Other topics may begin with a slash too, so only the presence of W is checked.
    EXPECT_NE(std::find(slashW.begin(), slashW.end(), "W"), slashW.end());
    // The same topic from two sections is offered once.
    EXPECT_EQ(offered("/H:/ND", 4), Words({"ND"}));
    // Behind "@" a file name follows.
    EXPECT_EQ(offered("/H:SIN@calh", 7), Words());
}

TEST_F(CompleteTest, HelpTopicsLeaveTracingAsItWas)
{
    setTraceLevel(c, 9);
    offered("/H:fac", 3);
    EXPECT_EQ(out, "");
    EXPECT_TRUE(c.tracing(9));
}

}  // namespace
