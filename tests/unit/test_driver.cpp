// The driver holds each program argument to the length of a line, so no
// argument can nest deeper than a typed line or overflow the parenthesis
// depth, however long the shell lets it be.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "calc.h"
#include "shell/driver.h"

namespace {

std::string run(std::vector<std::string> args)
{
    // Empty start-up directories: no start-up file runs.
    setenv("HOME", "/nonexistent-qiro-home", 1);
    setenv("QIRO", "/nonexistent-qiro-sys", 1);
    std::vector<char*> argv{const_cast<char*>("qiro")};
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    Calc c;
    std::string out;
    c.out.toString(&out);
    runCalculator(c, static_cast<int>(argv.size() - 1), argv.data());
    return out;
}

TEST(Driver, AnArgumentIsCutAfter159Characters)
{
    std::string sum;
    for (int i = 0; i < 100; ++i) sum += "1+";
    sum += "1";  // 201 characters; 80 ones are left
    EXPECT_EQ(run({sum, "2+2"}), "    80    4\n");
}

TEST(Driver, AHugelyNestedArgumentEndsInAMessage)
{
    // Unbounded, these overflowed the stack and the parenthesis depth.
    std::string minus(200000, '-');
    std::string parens = std::string(5000, '(') + "1" + std::string(5000, ')');
    EXPECT_EQ(run({minus + "1", parens, "7"}),
              "?Found \"end of text\" when expecting a value.\n"
              "?Unmatched \"(\".\n"
              "    7\n");
}

}  // namespace
