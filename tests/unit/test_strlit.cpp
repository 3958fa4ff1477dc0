#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "calc.h"
#include "notation/strlit.h"
#include "report/messages.h"
#include "store/store.h"
#include "support.h"

namespace {

struct Decoded {
    std::string text;  // up to the first NUL
    size_t rest;       // characters of the literal's text left behind the returned position
    bool guardIntact;  // nothing was written past kStringSize bytes
};

Decoded decode(Calc& c, std::string literal)
{
    constexpr char kGuard = '#';
    char out[kStringSize + 16];
    std::memset(out, kGuard, sizeof out);
    std::vector<char> text(literal.begin(), literal.end());
    text.push_back('\0');
    char* end = qsset(c, text.data(), out);
    bool intact = true;
    for (size_t i = kStringSize; i < sizeof out; ++i) intact = intact && out[i] == kGuard;
    return {std::string(out), std::strlen(end), intact};
}

class StringLiteral : public CalcTest {};

TEST_F(StringLiteral, ResultIsCutAtTheLastByteOfTheBufferAndReported)
{
    const std::string exact(kStringSize - 1, 'x');
    struct {
        std::string literal;
        std::string expected;
        bool fails;
    } cases[] = {
        {"\"" + exact + "\"", exact, false},
        {"\"" + exact + "yz\"", exact, true},
        {"\"" + std::string(kStringSize - 2, 'x') + "\\t\\t\"", std::string(kStringSize - 2, 'x') + "\t",
         true},
    };
    for (const auto& k : cases) {
        startStatement(c);
        out.clear();
        Decoded d = decode(c, k.literal);
        EXPECT_EQ(d.text, k.expected);
        EXPECT_TRUE(d.guardIntact);
        EXPECT_EQ(statementFailed(c), k.fails);
        EXPECT_EQ(out, k.fails ? "?String longer than 159 characters.\n" : "");
    }
}

TEST_F(StringLiteral, SubstitutionsStopAtTheBuffer)
{
    addata(c, "T", std::string(100, 'a').c_str(), 0);
    Decoded d = decode(c, "\"{$T}{$T}{$T}\"");
    EXPECT_EQ(d.text, std::string(kStringSize - 1, 'a'));
    EXPECT_TRUE(d.guardIntact);
    EXPECT_EQ(statementFailure(c), Failure::kReported);
}

TEST_F(StringLiteral, ReturnsThePositionBehindTheClosingQuote)
{
    struct {
        const char* literal;
        size_t rest;
    } cases[] = {
        {"\"ab\"cd", 2},     // the rest of the command stays
        {"\"a\\\"b\"c", 1},  // an escaped quote does not end it
        {"\"a{\"}b\"c", 1},  // nor does a quote inside braces
        {"\"ab", 0},         // not closed: the end of the text
        {"\"ab\\", 0},       // a backslash at the very end
    };
    for (const auto& k : cases) EXPECT_EQ(decode(c, k.literal).rest, k.rest) << k.literal;
}

TEST_F(StringLiteral, CommandTextIsUnchangedAfterASubstitution)
{
    char text[] = "\"{Pi}\"";
    char decoded[kStringSize];
    qsset(c, text, decoded);
    EXPECT_STREQ(text, "\"{Pi}\"");
}

}  // namespace
