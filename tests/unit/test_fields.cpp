// The field scanner's FieldSet for each statement form, and where it ends a
// field. Offsets are counted from the start of the text; -1 means none.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "calc.h"
#include "shell/reader.h"
#include "store/fields.h"
#include "support.h"

namespace {

struct Form {
    const char* text;
    int end;
    int name, param, assign, value, comma, close;
};

int offset(const std::vector<char>& buf, const char* p) { return p ? static_cast<int>(p - buf.data()) : -1; }

class FieldScanner : public CalcTest {};

TEST_F(FieldScanner, FormsOfAStatement)
{
    const Form forms[] = {
        // {text, end, nameStart, paramOpen, assignSign, valueStart, firstComma, argClose}
        {"2+3", 3, -1, -1, -1, 0, -1, -1},
        {"X+1", 3, -1, -1, -1, 0, -1, -1},
        {"X", 1, -1, -1, -1, 0, -1, -1},
        {"NAME=1+2", 8, 0, -1, 4, 5, -1, -1},
        {"F(@1,@2)='log(@1)'", 18, 0, 1, 8, 9, 4, 7},
        {"S=\"a b\"", 7, 0, -1, 1, 2, -1, -1},
        {"X=", 2, 0, -1, 1, -1, -1, -1},
        {"! a comment", 11, -1, -1, -1, 0, -1, -1},
        {"; x y", 5, -1, -1, -1, 0, -1, -1},
        {"'a b'", 5, -1, -1, -1, 0, -1, -1},
        // A leading call: its list is marked, the name is the value.
        {"MAX(1,2)+3", 10, -1, 3, -1, 0, 5, 7},
        {"SIN(1, 2)", 6, -1, 3, -1, 0, 5, -1},
        // A parenthesised group that starts an expression is a list too.
        {"(1,2)*3", 7, -1, -1, -1, 0, 2, 4},
        // After the "=" a "(" opens no list.
        {"A=(1,2)", 7, 0, -1, 1, 2, -1, -1},
        // Only first-level commas count; quoted ones do not.
        {"F((1,2),3)", 10, -1, 1, -1, 0, 7, 9},
        {"F(',',2)", 8, -1, 1, -1, 0, 5, 7},
        // An "=" inside the parameter list is not the assignment sign.
        {"F(a=1)=2", 8, 0, 1, 6, 7, -1, 5},
        // "$" before a name or value is passed over.
        {"$A=1", 4, 1, -1, 2, 3, -1, -1},
        {"A=$B", 4, 0, -1, 1, 3, -1, -1},
        // An escaped quote and a blank after it stay in the string.
        {"S=\"say \\\"hi\\\" now\"", 18, 0, -1, 1, 2, -1, -1},
        // Unclosed strings end with the text, even after a backslash.
        {"S=\"ab\\", 6, 0, -1, 1, 2, -1, -1},
        {"\"open", 5, -1, -1, -1, 0, -1, -1},
        // Fields end at white space outside quotes.
        {"3! 4", 2, -1, -1, -1, 0, -1, -1},
        {"A=1 B=2", 3, 0, -1, 1, 2, -1, -1},
        {"  5", 3, -1, -1, -1, 2, -1, -1},
        {"   ", 3, -1, -1, -1, 0, -1, -1},
        {"", 0, -1, -1, -1, 0, -1, -1},
        // Names run over letters and digits only.
        {"A1B2=5", 6, 0, -1, 4, 5, -1, -1},
        {"A.B=5", 5, -1, -1, -1, 0, -1, -1},
        // After the value has started, what follows still counts: a list,
        // a quote with an escape, an "=", a "$" and a blank.
        {"2*X+(1,2)", 9, -1, -1, -1, 0, 6, 8},
        {"2+\"a\\\" b\"", 9, -1, -1, -1, 0, -1, -1},
        {"A=2+3=4 5", 7, 0, -1, 1, 2, -1, -1},
        {"1+$(2,3)", 8, -1, -1, -1, 0, -1, -1},
        {"1+2\t3", 3, -1, -1, -1, 0, -1, -1},
    };
    for (const Form& f : forms) {
        SCOPED_TRACE(f.text);
        std::string s = f.text;
        std::vector<char> buf(s.begin(), s.end());
        buf.push_back('\0');
        FieldSet fs;
        char* end = findccp(c, buf.data(), fs);
        EXPECT_EQ(offset(buf, end), f.end);
        EXPECT_EQ(offset(buf, fs.nameStart), f.name);
        EXPECT_EQ(offset(buf, fs.paramOpen), f.param);
        EXPECT_EQ(offset(buf, fs.assignSign), f.assign);
        EXPECT_EQ(offset(buf, fs.valueStart), f.value);
        EXPECT_EQ(offset(buf, fs.firstComma), f.comma);
        EXPECT_EQ(offset(buf, fs.argClose), f.close);
    }
}

TEST_F(FieldScanner, OnlyATabOrNewlineEndingAFieldBecomesABlank)
{
    const struct {
        const char* in;
        const char* after;
        int end;
    } cases[] = {
        {"1+2\t3", "1+2 3", 3},  {"A=1\n", "A=1 ", 3},    {"\"a\tb\"\tc", "\"a\tb\" c", 5},
        {"'x\ny'", "'x\ny'", 5}, {"! a\tb", "! a\tb", 5}, {"1\r2", "1\r2", 1},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.in);
        std::string s = k.in;
        std::vector<char> buf(s.begin(), s.end());
        buf.push_back('\0');
        FieldSet fs;
        char* end = findccp(c, buf.data(), fs);
        EXPECT_EQ(offset(buf, end), k.end);
        EXPECT_STREQ(buf.data(), k.after);
    }
}

// The statement interpreter takes a statement's fields from its first
// characters wherever they show them: they must be the scan's, whatever
// follows in the line.
TEST_F(FieldScanner, FirstCharactersGiveTheScansFields)
{
    const char* texts[] = {
        "2+3",       "(1,2)*3", "-X",          ".5",       "#FF+1",         "X+1",     "X",
        "SQRT(2)+1", "F(@1)",   "A=1",         "AB12=(3)", "A=B+1",         "A=-1",    "A=.5",
        "A==5",      "A=1 B=2", "SQRT(2) A=1", "A+B=1",    "X=,1",          "A=/5",    "ABCDEFGHIJ=1",
        "A=$B",      "A='m'",   "A=\"s\"",     "A=",       "A= 1",          "F(@1)=1", "F(X)+1=5",
        "$A=1",      "=5",      ")+1",         "@5",       "ABCDEFGHIJK=1", "A=)5",    "A=!5",
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        std::vector<char> buf(text, text + std::strlen(text) + 1);
        for (const bool equalsAhead : {false, true}) {
            if (!equalsAhead && std::strchr(text, '=')) continue;
            FieldSet quick;
            if (!quickFields(buf.data(), equalsAhead, quick)) continue;
            FieldSet scanned;
            findccp(c, buf.data(), scanned);
            EXPECT_EQ(quick.nameStart, scanned.nameStart);
            EXPECT_EQ(quick.assignSign, scanned.assignSign);
            EXPECT_EQ(quick.valueStart, scanned.valueStart);
        }
    }
    // Only the scan can tell these.
    for (const char* text : {"SQRT(2) A=1", "F(@1)=1", "A='m'", "A=", "A=$B", "$A=1", "ABCDEFGHIJK=1"}) {
        std::vector<char> buf(text, text + std::strlen(text) + 1);
        FieldSet f;
        EXPECT_FALSE(quickFields(buf.data(), true, f)) << text;
    }
}

// The command reader keeps the scan that cut each command, and the
// statement interpreter uses it instead of scanning again: it must be the
// scan of the command as it stands once cut. Blanks in front make each line
// long enough to be cut whole before it runs.
TEST_F(FieldScanner, TheReaderKeepsEachCommandsScan)
{
    const char* lines[] = {
        "A=1 B=2\tC=A+B",          "F(@1,@2)='log(@1) + @2' F(1, 2)", "S=\"a b\" \"x\\\" y\" X",
        "MAX(1,2)+3 4; a comment", "$A=1 A=$B ! a comment",           "(1,2)*3\tA=(1,2)\n",
        "X=  3! 4  'open",
    };
    for (const char* text : lines) {
        SCOPED_TRACE(text);
        char line[kLineSize] = {};
        std::snprintf(line, sizeof line, "%70s%s", "", text);
        CommandList list;
        emptyList(list, line);
        cutCommands(c, list, line);
        int commands = 0;
        for (int i = 1; list.slot[i][0]; ++i, ++commands) {
            SCOPED_TRACE(list.slot[i]);
            ASSERT_TRUE(list.scanned[i]);
            FieldSet again;
            findccp(c, list.slot[i], again);
            const FieldSet& kept = list.fields[i];
            EXPECT_EQ(kept.nameStart, again.nameStart);
            EXPECT_EQ(kept.paramOpen, again.paramOpen);
            EXPECT_EQ(kept.assignSign, again.assignSign);
            EXPECT_EQ(kept.valueStart, again.valueStart);
            EXPECT_EQ(kept.firstComma, again.firstComma);
            EXPECT_EQ(kept.argClose, again.argClose);
        }
        EXPECT_GE(commands, 2);
    }
}

}  // namespace
