// The variable store: the packed byte layout of its text area, creation
// order, the name-matching rule of getdata, deletion, and the caseless
// search (traced as strcis).
#include <gtest/gtest.h>

#include <cctype>
#include <new>
#include <random>
#include <string>
#include <vector>

#include "calc.h"
#include "notation/state.h"
#include "platform/real.h"
#include "report/messages.h"
#include "store/macro.h"
#include "store/state.h"
#include "store/store.h"
#include "support.h"

// While set, every allocation that may return null (the store's records)
// does: the store's answer to memory running out, which no input brings
// about.
thread_local bool gRefuseNothrowNew = false;

// Replaces the global nothrow form only. Plain new is untouched, so strings and vectors keep
// working while the flag is set. Forwarding to plain new keeps the memory releasable by the
// ordinary delete, and the catch is needed because an exception leaving a noexcept function would
// end the program.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    if (gRefuseNothrowNew) return nullptr;
    try {
        return ::operator new(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

namespace {

// The bytes that the area must hold for the list as it stands: each name
// with its NUL, then the text with its NUL unless the entry is numeric.
std::string expectedArea(const Store& s)
{
    std::string bytes;
    for (const Variable* v = s.varFirst; v; v = v->next) {
        bytes.append(v->name).push_back('\0');
        // The marker is recognised by its address, not its characters. A numeric "B" therefore
        // takes 2 bytes, name and NUL, while a text that happens to spell the same letters is
        // still written out.
        if (v->text != kNumericText) bytes.append(v->text).push_back('\0');
    }
    return bytes;
}

// The names in creation order, copied into strings so that the list stays valid when later edits
// move the bytes of the area.
std::vector<std::string> names(const Store& s)
{
    std::vector<std::string> list;
    for (const Variable* v = s.varFirst; v; v = v->next) list.emplace_back(v->name);
    return list;
}

class StoreTest : public CalcTest {
protected:
    // The length is passed explicitly because the area is full of NULs; without it the string
    // would end after the first name.
    std::string area() const { return std::string(c.store.varBuffer, c.store.varTop); }
    // The area is gapless, in list order, and every entry points at its own
    // bytes; the back links mirror the forward ones.
    void expectConsistent()
    {
        const Store& s = c.store;
        EXPECT_EQ(area(), expectedArea(s));
        // Offset at which the next name or text must begin. It advances by each string's length
        // plus its NUL, so a gap or overlap shows up at the first entry behind it.
        size_t at = 0;
        const Variable* prev = nullptr;
        for (const Variable* v = s.varFirst; v; v = v->next) {
            EXPECT_EQ(v->prev, prev);
            // On char pointers EXPECT_EQ compares addresses, which is the point here: equal
            // characters at another place would mean a stale pointer.
            EXPECT_EQ(v->name, s.varBuffer + at);
            at += std::string(v->name).size() + 1;
            if (v->text != kNumericText) {
                EXPECT_EQ(v->text, s.varBuffer + at);
                at += std::string(v->text).size() + 1;
            }
            prev = v;
        }
        EXPECT_EQ(s.varLast, prev);
        // The walk must end exactly at varTop, so no bytes of a deleted entry may remain behind
        // the last one.
        EXPECT_EQ(at, s.varTop);
    }
};

TEST_F(StoreTest, StartUpHoldsTheNineBuiltInsIn146Bytes)
{
    using namespace std::string_literals;
    EXPECT_EQ(c.store.varTop, 146u);
    // The s suffix keeps the embedded NULs, where a plain literal would be cut after "Pi". Pi and
    // the four prefix and suffix entries are numeric and have no text, so one name directly
    // follows another there.
    EXPECT_EQ(area(),
              "Pi\0AnyLog(@1,@2)\0'log(@1)/log(@2)'\0CalExit\0'/S:Q'\0CalPrompt\0Qiro>\0"
              "CalVer\0QIRO V4.0 beta  Buffer=4kb  \0CalEPrefix\0CalESuffix\0CalOPrefix\0CalOSuffix\0"s);
    EXPECT_EQ(names(c.store),
              (std::vector<std::string>{"Pi", "AnyLog(@1,@2)", "CalExit", "CalPrompt", "CalVer", "CalEPrefix",
                                        "CalESuffix", "CalOPrefix", "CalOSuffix"}));
    const Variable* pi = c.store.varFirst;
    EXPECT_TRUE(isNumeric(pi));
    EXPECT_EQ(toD(pi->value), 3.141592653589793);
    EXPECT_TRUE(isNumeric(getdata(c, "CalEPrefix")));
    EXPECT_TRUE(isMacro(getdata(c, "CalExit")));
    EXPECT_FALSE(isMacro(getdata(c, "CalPrompt")));
    expectConsistent();
    EXPECT_EQ(out, "");
}

TEST_F(StoreTest, NamesMatchWithoutCaseUpToAParenthesis)
{
    const Variable* pi = c.store.varFirst;
    const Variable* anylog = pi->next;
    const struct {
        const char* query;
        const Variable* found;
    } cases[] = {
        {"Pi", pi},
        {"PI", pi},
        {"pi", pi},
        {"pi(3)", pi},
        {"AnyLog", anylog},
        {"anylog(@1,@2)", anylog},
        {"AnyLog(@1,@2,@3)", anylog},
        {"ANYLOG(", anylog},
        {"AnyLo", nullptr},
        {"AnyLogs", nullptr},
        {"AnyLog ", nullptr},
        {"Pi=", nullptr},
        {"Pi+1", nullptr},
        {"P", nullptr},
        {"", nullptr},
        {"Pi\xE9", nullptr},
        {"calprompt", getdata(c, "CalPrompt")},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.query);
        EXPECT_EQ(getdata(c, k.query), k.found);
    }
    // A macro under the name of a number replaces it: both are "Twin".
    addata(c, "Twin", kNumericText, 1);
    Variable* macro = addata(c, "Twin(@1)", "'@1'", 0);
    // The numeric Twin is gone, not merely hidden: the entry before the macro is CalOSuffix, the
    // last of the built-ins.
    EXPECT_EQ(getdata(c, "twin"), macro);
    EXPECT_EQ(macro->prev->next, macro);
    EXPECT_STREQ(macro->prev->name, "CalOSuffix");
}

// The rule of getdata, walked over the list: the first entry whose letters
// and digits before "(" are the query's, case folded.
const Variable* firstMatch(const Store& s, const std::string& query)
{
    // Builds the folded key and returns false for a name that can match nothing. The "(" is tested
    // first, so the characters of a parameter list are never judged: "AnyLog(@1,@2)" gives ANYLOG,
    // while "A+1" is refused at the plus sign.
    const auto key = [](const std::string& name, std::string& out) {
        out.clear();
        for (char ch : name) {
            if (ch == '(') break;
            if (!std::isalnum(static_cast<unsigned char>(ch)) || static_cast<unsigned char>(ch) > 127)
                return false;
            out.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(ch))));
        }
        return true;
    };
    std::string want, have;
    if (!key(query, want)) return nullptr;
    for (const Variable* v = s.varFirst; v; v = v->next)
        if (key(v->name, have) && have == want) return v;
    return nullptr;
}

TEST_F(StoreTest, LookUpsFindTheFirstMatchWhateverWasAddedAndDeleted)
{
    // More names than buckets, in both cases, with parameter lists, names no
    // look-up matches, and a second "Pi" (the first cannot be deleted).
    std::vector<std::string> pool = {"pI", "A+1", "x y", "AnyLog"};
    // Letters alternate in case and the number changes every third name: A0(@1), b0, C0, D1 in
    // lower case, and so on. Names sharing a number differ in their letter, so these 150 never
    // match each other.
    for (int i = 0; i < 150; ++i) {
        std::string name(1, static_cast<char>((i % 2 ? 'a' : 'A') + i % 26));
        name += std::to_string(i / 3);
        if (i % 7 == 0) name += "(@1)";
        pool.push_back(name);
    }
    // The fixed seed gives the same sequence of additions and deletions on each run, so a failure
    // can be repeated.
    std::mt19937 random(3);
    for (int step = 0; step < 2000; ++step) {
        const std::string& name = pool[random() % pool.size()];
        if (random() % 3 == 0) {
            // A query such as "pI" finds the permanent first entry, which must be skipped because
            // deleting it is an error.
            if (Variable* v = getdata(c, name.c_str()); v && v != c.store.varFirst) deldata(c, v);
        } else if (c.store.varTop + 40 < kVarBufferSize) {
            // The margin of 40 bytes is ample for the longest addition: a name like "j11(@1)"
            // takes 8 bytes with its NUL and the text '1' with its quotes takes 4. The area
            // therefore never overflows in this test.
            addata(c, name.c_str(), random() % 2 ? kNumericText : "'1'", step);
        }
    }
    ASSERT_STREQ(c.store.varFirst->name, "Pi");
    // The query is a copy because the forms build on each other: as spelled, then in lower case,
    // then in lower case with "(9)" added. "C0" is asked for as C0, c0 and c0(9).
    for (std::string query : pool) {
        for (int form = 0; form < 3; ++form) {
            if (form == 1)
                for (char& ch : query) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
            if (form == 2) query += "(9)";
            SCOPED_TRACE(query);
            EXPECT_EQ(getdata(c, query.c_str()), firstMatch(c.store, query));
            // The direct search must agree with getdata and with the plain walk over the list.
            EXPECT_EQ(findVariable(c.store, query.c_str()), firstMatch(c.store, query));
        }
    }
    expectConsistent();
}

TEST_F(StoreTest, AddingAppendsAndRedefiningMovesToTheEnd)
{
    addata(c, "X", kNumericText, 1);
    addata(c, "S", "NULL", 0);
    addata(c, "Y", kNumericText, 2);
    EXPECT_FALSE(isNumeric(getdata(c, "S")));  // the four letters are a text, not the marker
    expectConsistent();
    addata(c, "x", kNumericText, 3);
    auto list = names(c.store);
    // Stops the test before end() - 3 could reach in front of the list.
    ASSERT_GE(list.size(), 3u);
    EXPECT_EQ((std::vector<std::string>(list.end() - 3, list.end())),
              (std::vector<std::string>{"S", "Y", "x"}));
    EXPECT_EQ(toD(getdata(c, "X")->value), 3.0);
    expectConsistent();
}

TEST_F(StoreTest, DeletingKeepsTheAreaGapless)
{
    addata(c, "A", "first", 0);
    addata(c, "B", kNumericText, 2);
    addata(c, "M(@1)", "'@1*2'", 0);
    addata(c, "C", "last", 0);
    const size_t top = c.store.varTop;
    deldata(c, getdata(c, "B"));
    // B is numeric, so only its name and NUL leave the area.
    EXPECT_EQ(c.store.varTop, top - 2);
    expectConsistent();
    deldata(c, getdata(c, "M"));
    // The macro takes 13 bytes: 6 for "M(@1)" and 7 for "'@1*2'", each with its NUL.
    EXPECT_EQ(c.store.varTop, top - 2 - 13);
    expectConsistent();
    // C lay behind both deleted entries, so its bytes have moved twice and its text pointer must
    // have followed.
    EXPECT_STREQ(getdata(c, "C")->text, "last");
    deldata(c, c.store.varLast);  // the last entry: the one before it becomes last
    EXPECT_STREQ(c.store.varLast->name, "A");
    expectConsistent();
    // Only built-ins and A are left, so this removes AnyLog and relinks the neighbour of the
    // permanent head.
    deldata(c, c.store.varFirst->next);  // right after Pi
    EXPECT_STREQ(c.store.varFirst->next->name, "CalExit");
    expectConsistent();
}

TEST_F(StoreTest, PiCannotBeDeleted)
{
    deldata(c, c.store.varFirst);
    EXPECT_EQ(out, "?Cannot alter or delete permanent variable \"Pi\".\n");
    EXPECT_EQ(statementFailure(c), Failure::kReported);
    EXPECT_EQ(c.store.varTop, 146u);
    EXPECT_STREQ(c.store.varFirst->name, "Pi");
    expectConsistent();
}

TEST_F(StoreTest, TheAreaFillsToTheLastByteAndNoFurther)
{
    // 146 + 2 + 3948 = 4096: a text of 3947 characters under a one-letter name.
    Variable* big = addata(c, "T", std::string(3947, 'x').c_str(), 0);
    ASSERT_NE(big, nullptr);
    EXPECT_EQ(c.store.varTop, kVarBufferSize);
    expectConsistent();
    EXPECT_EQ(out, "");

    const std::string before = area();
    // Even the smallest entry, a one-letter number of 2 bytes, must be refused now, with the full
    // area left as it was.
    EXPECT_EQ(addata(c, "U", kNumericText, 1), nullptr);
    EXPECT_EQ(out, "?Var string buffer overflow.\n");
    EXPECT_EQ(area(), before);
    EXPECT_EQ(getdata(c, "U"), nullptr);

    // Redefining what does not fit loses the old definition.
    out.clear();
    startStatement(c);
    // One character more than before: 146 + 2 + 3949 = 4097, a byte too many even after the old T
    // has made room. The old entry is removed before the new one is refused, which is why varTop
    // falls back to 146.
    EXPECT_EQ(addata(c, "T", std::string(3948, 'y').c_str(), 0), nullptr);
    EXPECT_EQ(out, "?Var string buffer overflow.\n");
    EXPECT_EQ(getdata(c, "T"), nullptr);
    EXPECT_EQ(c.store.varTop, 146u);
    expectConsistent();
}

TEST_F(StoreTest, AVariableThatGetsNoMemoryIsReportedAndLeavesTheAreaAsItWas)
{
    const std::string before = area();
    // Raised around this single call, so that the look-ups and expectations after it run with
    // memory available again.
    gRefuseNothrowNew = true;
    Variable* v = addata(c, "U", "'1'", 0);
    gRefuseNothrowNew = false;
    EXPECT_EQ(v, nullptr);
    EXPECT_EQ(out, "?Not enough free memory.\n");
    EXPECT_TRUE(statementFailed(c));
    // A refused record must leave neither an entry nor its name and text in the area.
    EXPECT_EQ(area(), before);
    EXPECT_EQ(getdata(c, "U"), nullptr);
    expectConsistent();
}

TEST_F(StoreTest, TracesAtLevelFour)
{
    setTraceFlag(c, 4, true);
    addata(c, "X", kNumericText, 2.5);
    getdata(c, "x");
    getdata(c, "nope");
    deldata(c, getdata(c, "X"));
    // The order shows the nesting: addata announces itself and then looks up the name to replace,
    // hence the first "Not Found". In the last line getdata comes before deldata because it is
    // evaluated as its argument. A numeric entry's text is traced as NULL.
    EXPECT_EQ(out,
              " addata(X,NULL,2.5) getdata(X=Not Found)"
              " getdata(x=2.5=NULL)"
              " getdata(nope=Not Found)"
              " getdata(X=2.5=NULL) deldata(X) ");
    out.clear();
    initdatalist(c);
    // Searching backwards from position 0 can match only at the start, so this tests a prefix.
    EXPECT_EQ(out.rfind(" initdatalist() addata(Pi,NULL,3.14159)", 0), 0u);
    EXPECT_NE(out.find(" addata(CalPrompt,Qiro>,0)"), std::string::npos);
}

// Positions count from 1, and 0 means not found, also for an empty search text. "aaab" with "aab"
// needs a restart inside a partial match: the try at 1 fails on its third character, and the match
// begins at 2.
TEST(Strcis, FindsTheFirstPositionIgnoringCase)
{
    // Without the fixture, the test has to connect the layers and direct the output into a string
    // itself.
    Calc c;
    connectLayers(c);
    std::string out;
    c.out.toString(&out);
    const struct {
        const char* s;
        const char* t;
        int pos;
    } cases[] = {
        {"HelpStart x", "helpstart", 1},
        {";HelpStart", "HelpStart", 2},
        {"aab", "ab", 2},
        {"abc", "", 0},
        {"", "a", 0},
        {"abc", "abcd", 0},
        {"xxABCabc", "abc", 3},
        {"aaab", "aab", 2},
        {"abc", "C", 3},
        {"a[b", "[B", 2},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(std::string(k.s) + " / " + k.t);
        EXPECT_EQ(positionIgnoringCase(c, k.s, k.t), k.pos);
    }
    // Nothing may be traced until the flag is set below.
    EXPECT_EQ(out, "");
    setTraceFlag(c, 4, true);
    positionIgnoringCase(c, "aab", "AB");
    EXPECT_EQ(out, "\nstrcis(\"aab\",\"AB\")=2  ");
}

}  // namespace
