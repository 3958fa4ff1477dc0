// The driver holds each program argument to the length of a line, so no
// argument can nest deeper than a typed line or overflow the parenthesis
// depth, however long the shell lets it be: a longer one is refused whole.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "calc.h"
#include "memory_system.h"
#include "shell/driver.h"
#include "shell/setup.h"
#include "support.h"

namespace {

struct Ran {
    std::string out;
    int status;
};

Ran run(std::vector<std::string> args)
{
    // Empty start-up directories: no start-up file runs.
    MemorySystem system;
    system.variables = {{"HOME", "/home/u"}, {"QIRO", "/sys"}};
    std::vector<char*> argv{const_cast<char*>("qiro")};
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    Calc c;
    connectLayers(c);
    c.system = &system;
    Ran r;
    c.out.toString(&r.out);
    r.status = runCalculator(c, static_cast<int>(argv.size() - 1), argv.data());
    return r;
}

constexpr const char* kRefused = "?Argument longer than 159 characters, ignored.\n";

TEST(Driver, AnArgumentOfMoreThan159CharactersIsRefusedInItsTurn)
{
    std::string sum;
    for (int i = 0; i < 100; ++i) sum += "1+";
    sum += "1";  // 201 characters: none of them runs
    const Ran r = run({"1+1", sum, "2+2"});
    EXPECT_EQ(r.out, std::string("    2\n") + kRefused + "    4\n");
    EXPECT_EQ(r.status, 1);

    std::string longest = "X=" + std::string(156, '0') + "7";  // 159 characters
    const Ran fits = run({longest, longest + "7"});
    EXPECT_EQ(fits.out, std::string("    X=7\n") + kRefused);
}

TEST(Driver, AHugelyNestedArgumentEndsInAMessage)
{
    // Unbounded, these overflowed the stack and the parenthesis depth.
    std::string minus(200000, '-');
    std::string parens = std::string(5000, '(') + "1" + std::string(5000, ')');
    EXPECT_EQ(run({minus + "1", parens, "7"}).out, std::string(kRefused) + kRefused + "    7\n");
}

}  // namespace
