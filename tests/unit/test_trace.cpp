// The reporter's trace flags: the debug levels of /D and the guard that
// turns levels off for work the user did not ask to see traced.
#include <gtest/gtest.h>

#include "calc.h"
#include "report/messages.h"
#include "support.h"

namespace {

using TraceTest = CalcTest;

TEST_F(TraceTest, DebugLevelSetsTheLevelsUpToItAndLevelZeroAlone)
{
    const struct {
        double level;
        TraceFlags flags;
    } cases[] = {
        {0, {1, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {1, {0, 1, 0, 0, 0, 0, 0, 0, 0, 0}},
        {2.5, {0, 1, 1, 0, 0, 0, 0, 0, 0, 0}},
        {9, {0, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
    };
    for (const auto& k : cases) {
        setTraceLevel(c, k.level);
        EXPECT_EQ(traceFlags(c), k.flags) << "level " << k.level;
    }
    clearTrace(c);
    EXPECT_EQ(traceFlags(c), TraceFlags{});
}

// Only the muted levels come back: a level the block changed and did not
// mute keeps the change, as a guard of each flag of its own would leave it.
TEST_F(TraceTest, MutedLevelsComeBackAndOnlyThey)
{
    setTraceLevel(c, 9);
    {
        const TraceMuted muted(c, {5, 6});
        EXPECT_FALSE(c.tracing(5));
        EXPECT_FALSE(c.tracing(6));
        EXPECT_TRUE(c.tracing(7));
        setTraceFlag(c, 5, true);
        setTraceFlag(c, 9, false);
    }
    EXPECT_EQ(traceFlags(c), (TraceFlags{0, 1, 1, 1, 1, 1, 1, 1, 1, 0}));
    {
        const TraceMuted all(c);
        EXPECT_EQ(traceFlags(c), TraceFlags{});
    }
    EXPECT_EQ(traceFlags(c), (TraceFlags{0, 1, 1, 1, 1, 1, 1, 1, 1, 0}));
}

}  // namespace
