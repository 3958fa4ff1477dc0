// The statement's status as the reporter keeps it: a check that runs on the
// side learns of an error, a failing function's too, without showing it.
#include <gtest/gtest.h>

#include "calc.h"
#include "platform/mathlib.h"
#include "report/messages.h"
#include "support.h"

namespace {

using StatusTest = CalcTest;

// Every act runs on a fresh statement and on one that has already failed, because the check must
// answer only for its own scope. With kNothing after a failure, caught stays false while the
// earlier failure is still there afterwards. The two mixed acts show that a warning neither hides
// an error nor cancels it, whichever comes first.
TEST_F(StatusTest, SilentCheckLearnsOfAnErrorShowsNoneAndLeavesTheStatementAsItWas)
{
    enum Act { kNothing, kError, kMathFailure, kWarningThenError, kErrorThenWarning };
    const struct {
        Act act;
        bool caught;
    } cases[] = {
        {kNothing, false},         {kError, true}, {kMathFailure, true}, {kWarningThenError, true},
        {kErrorThenWarning, true},
    };
    for (const bool failedBefore : {false, true}) {
        for (const auto& k : cases) {
            startStatement(c);
            if (failedBefore) failStatement(c);
            const Failure before = statementFailure(c);
            bool caught = false;
            {
                // The block bounds the life of the check: caught has to be read while it exists,
                // and the expectations below look at the statement after it has ended.
                const SilentCheck check(c);
                if (k.act == kWarningThenError) calwarn(c, msg::kCalNameTooLong, "x", 1);
                if (k.act == kError || k.act == kWarningThenError || k.act == kErrorThenWarning)
                    calerror(c, msg::kUnmatchedClose);
                if (k.act == kMathFailure) m_exp(c, 1000);
                if (k.act == kErrorThenWarning) calwarn(c, msg::kCalNameTooLong, "x", 1);
                caught = check.caught();
            }
            EXPECT_EQ(caught, k.caught) << "act " << k.act << ", failed before " << failedBefore;
            EXPECT_EQ(statementFailure(c), before) << "act " << k.act;
            EXPECT_EQ(out, "") << "act " << k.act;
            EXPECT_FALSE(anyErrorCounted(c)) << "act " << k.act;
        }
    }
    // Outside a check, errors are shown again.
    startStatement(c);
    // This shows that the silence ended with the check's scope.
    calerror(c, msg::kUnmatchedClose);
    EXPECT_NE(out.find("?Unmatched \")\"."), std::string::npos) << out;
}

}  // namespace
