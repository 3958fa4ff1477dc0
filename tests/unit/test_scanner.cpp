// The token scanner's kinds and levels, its look-up tables, and the traces
// of the scanner and the evaluator.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "calc.h"
#include "eval/evaluator.h"
#include "eval/function_table.h"
#include "eval/scanner.h"
#include "eval/state.h"
#include "notation/state.h"
#include "platform/real.h"
#include "report/messages.h"
#include "support.h"

namespace {

// Drives the scanner and evaluator of one calculator and compares token kinds, levels, look-up
// results and trace text with fixed expectations. Scanner tests place an expression with start,
// which points the scan cursor into the fixture's buffer, and then step through it with gettoken
// or a single look-up. Trace tests switch flags on with traceLevel and read what evaluate collects
// in out. The look-ups depend on where the cursor stands, so it has to be set before each call.
class Scanner : public CalcTest {
protected:
    char text[160] = {};

    void start(const char* expression)
    {
        // Copies at most 159 characters, so the zero in the last byte survives as terminator;
        // strncpy also zero-fills the rest, wiping a longer earlier expression.
        std::strncpy(text, expression, sizeof text - 1);
        c.scan.scanCursor = text;
        c.scan.parenDepth = 0;
        c.scan.tokenKind = kEndToken;
        c.scan.tokenLevel = 0;
    }

    void traceLevel(int n)
    {
        // Flags above n are cleared as well, so level 7 leaves 8 and 9 off whatever was set
        // before.
        for (int k = 1; k <= 9; ++k) setTraceFlag(c, k, n >= k);
    }

    std::string evaluate(const char* expression)
    {
        std::strncpy(text, expression, sizeof text - 1);
        // Earlier output is dropped so that the returned text belongs to this expression alone.
        out.clear();
        eval(c, text);
        return out;
    }
};

TEST_F(Scanner, GivesEachTokenItsKindAndLevelWithSevenPerParenthesis)
{
    struct Token {
        int kind;
        int level;     // for operators
        double value;  // for values
    };
    // An operator's level is its own rank plus 7 for each open parenthesis: the "+" inside two is
    // 3 + 14 = 17, the "*" inside one is 4 + 7 = 11. The end token is listed twice because asking
    // again at the end must yield it again.
    const std::vector<Token> expected = {
        {kValue, 0, 1},      {'+', 17, 0},      {kValue, 0, 2},     {'*', 11, 0},   {kValue, 0, 3},
        {'^', 12, 0},        {kValue, 0, 2},    {kAnd, 1, 0},       {kNot, 1, 0},   {kValue, 0, 4},
        {kShiftRight, 2, 0}, {kValue, 0, 1},    {kShiftLeft, 2, 0}, {kValue, 0, 2}, {kOr, 1, 0},
        {kValue, 0, 5},      {kXor, 1, 0},      {kValue, 0, 6},     {kNand, 1, 0},  {kValue, 0, 7},
        {kNor, 1, 0},        {kValue, 0, 8},    {kComma, 0, 0},     {kValue, 0, 9}, {'%', 4, 0},
        {kValue, 0, 1},      {'-', 3, 0},       {kValue, 0, 2},     {'/', 4, 0},    {kValue, 0, 3},
        {'!', 6, 0},         {kEndToken, 0, 0}, {kEndToken, 0, 0},
    };
    start("((1+2)*3^2)&~4>>1<<2|5||6~&7~|8,9%1-2/3!");
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE("token " + std::to_string(i));
        gettoken(c);
        EXPECT_EQ(c.scan.tokenKind, expected[i].kind);
        if (expected[i].kind == kValue)
            EXPECT_EQ(toD(c.scan.tokenValue), expected[i].value);
        else
            EXPECT_EQ(c.scan.tokenLevel, expected[i].level);
    }
    EXPECT_EQ(out, "");
    // The cursor rests on the terminating NUL, even after the second end token.
    EXPECT_EQ(c.scan.scanCursor, text + std::strlen(text));
}

TEST_F(Scanner, YieldsOnlyTheEndTokenAfterAnError)
{
    start("5(2)+3");
    gettoken(c);
    EXPECT_EQ(c.scan.tokenKind, kValue);
    // The text still holds ")+3" beyond the error, yet each further call yields the end token, and
    // the message below appears just once.
    for (int i = 0; i < 3; ++i) {
        gettoken(c);
        EXPECT_EQ(c.scan.tokenKind, kEndToken);
        EXPECT_EQ(c.scan.tokenLevel, 0);
    }
    EXPECT_EQ(out, "?Found \"(\" when expecting an operator.\n");
    EXPECT_EQ(c.scan.parenDepth, 7);  // the parenthesis still counts
    EXPECT_TRUE(statementStopped(c));
    EXPECT_STREQ(text, "5(2)+3");  // the text is read as ended, not overwritten
}

TEST_F(Scanner, FindsEveryFunctionByPositionOnlyBeforeAParenthesis)
{
    // These stand for the character that follows the name, which is where the cursor points when
    // isfunct is called.
    char paren[] = "(";
    char none[] = "+";
    for (int i = 0; i < kFunctionTableSize - 1; ++i) {
        std::string lower = kFunctionNames[i];
        for (char& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        SCOPED_TRACE(lower);
        // The name needs a writable buffer because isfunct turns it into upper case in place.
        char name[12] = {};
        lower.copy(name, sizeof name - 1);
        c.scan.scanCursor = paren;
        EXPECT_EQ(isfunct(c, name), 300 + i);
        EXPECT_STREQ(name, kFunctionNames[i]);
        c.scan.scanCursor = none;
        EXPECT_EQ(isfunct(c, name), 0);
    }
    // The loop takes names and positions from the same table, so a reordered table would still
    // pass it; these fixed positions would not.
    EXPECT_STREQ(kFunctionNames[13], "SIN");
    EXPECT_STREQ(kFunctionNames[37], "SIN2");
    EXPECT_STREQ(kFunctionNames[61], "SIN3");
    EXPECT_STREQ(kFunctionNames[89], "GCD");
    EXPECT_STREQ(kFunctionNames[93], "PRIMES");
    // An unknown name is turned into upper case too, although the result is 0.
    char unknown[] = "sinx";
    c.scan.scanCursor = paren;
    EXPECT_EQ(isfunct(c, unknown), 0);
    EXPECT_STREQ(unknown, "SINX");
}

TEST_F(Scanner, RecognisesLogicalOperatorsOfOneAndTwoCharacters)
{
    const struct {
        const char* text;
        int kind;
        // The cursor moves only for a two-character operator, and then by one, onto its second
        // character. "&&" is no such pair: it reads as a single "&" and the cursor stays.
        int advance;
    } cases[] = {
        {"&&", kAnd, 0},
        {"|x", kOr, 0},
        {"||", kXor, 1},
        {"~5", kNot, 0},
        {"~&", kNand, 1},
        {"~|", kNor, 1},
        {">>", kShiftRight, 1},
        {"<<", kShiftLeft, 1},
        {">1", 0, 0},
        {"<", 0, 0},
        {"+", 0, 0},
        {"", 0, 0},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.text);
        start(k.text);
        // The -1 shows that kind is left untouched when no operator is found.
        int16_t kind = -1;
        EXPECT_EQ(islogicalop(c, kind), k.kind != 0);
        EXPECT_EQ(kind, k.kind ? k.kind : -1);
        EXPECT_EQ(c.scan.scanCursor, text + k.advance);
    }
    // Ties the order of the operator texts to the consecutive kinds starting at kAnd.
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        start(kLogicalOpText[i]);
        int16_t kind = -1;
        islogicalop(c, kind);
        EXPECT_EQ(kind, kAnd + i);
    }
}

// The end of the text is traced as the NUL it is.
std::string withNul(std::string text)
{
    // A real NUL in the literal would cut the expected text short, so it is spelled as backslash
    // and 0 and replaced here. Each replacement removes one spelling, so the search ends.
    for (size_t i = text.find("\\0"); i != std::string::npos; i = text.find("\\0"))
        text.replace(i, 2, 1, '\0');
    return text;
}

TEST_F(Scanner, TracesScanningAndEvaluationAtLevelSeven)
{
    traceLevel(7);
    // getvalue already fetches the token after the value, so "+" appears inside its brackets;
    // evalf(3) then carries the level of that "+".
    EXPECT_EQ(evaluate("1+2"), withNul(" eval(1+2)\n"
                                       "gettoken(\"1\" ) evalf(0)\n"
                                       "getvalue[gettoken(\"+\" )=1]\n"
                                       "gettoken(\"2\" ) evalf(3)\n"
                                       "getvalue[gettoken(\"\\0\" )=2]\n"
                                       "operate(1,+,2)=3\n"));
    EXPECT_EQ(evaluate("-(1)"), withNul(" eval(-(1))\n"
                                        "gettoken(\"-\" ) evalf(0)\n"
                                        "getvalue[gettoken(\"(\" \"1\" ) evalf(7)\n"
                                        "getvalue[gettoken(\")\" \"\\0\" )=1]\n"
                                        "unaryop('-',1)=-1=-1]\n"));
    // With no left operand, getvalue supplies 1 without fetching a token, so "!" works on 1.
    EXPECT_EQ(evaluate("!"), withNul(" eval(!)\n"
                                     "gettoken(\"!\" ) evalf(0)\n"
                                     "getvalue[=1]\n"
                                     "gettoken(\"\\0\" )operate(1,!)=1\n"));
}

TEST_F(Scanner, TracesDigitAndOperatorLookUpsAtLevelEight)
{
    traceLevel(8);
    // "||" is exclusive or: 6 is 110 and 3 is 011, giving 101, which is 5.
    EXPECT_EQ(evaluate("6||3"),
              withNul(" eval(6||3)\n"
                      "gettoken(adigit(6=6),a2d(adigit(6=6),adigit(|=No in base=10)6)\"6\" )"
                      " evalf(0)\n"
                      "getvalue[gettoken(adigit(|=No in base=10),islogicalop(||))=6]\n"
                      "gettoken(adigit(3=3),a2d(adigit(3=3),adigit(\\0=No in base=10)3)\"3\" )"
                      " evalf(1)\n"
                      "getvalue[gettoken(adigit(\\0=No in base=10),islogicalop(\\0=No)\n"
                      "\"\\0\" )=3]\n"
                      "operate(6,||,3)=operate(6,||,3)=5\n"));
    char paren[] = "(";
    char name[] = "Sin";
    c.scan.scanCursor = paren;
    out.clear();
    isfunct(c, name);
    EXPECT_EQ(out, ",isfunct(SIN=313)");
    // One past the parenthesis is the terminating NUL, so the same name is now no function.
    c.scan.scanCursor = paren + 1;
    out.clear();
    isfunct(c, name);
    EXPECT_EQ(out, ",isfunct(SIN=No)\n");
}

}  // namespace
