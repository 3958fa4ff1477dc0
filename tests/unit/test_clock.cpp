// The /T switch against a clock that stands still.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "calc.h"
#include "notation/state.h"
#include "numtheory/numtheory.h"
#include "numtheory/state.h"
#include "platform/clock.h"
#include "platform/real.h"
#include "support.h"

namespace {

// Shared at file level because the clock hook is a plain function without access to the fixture; a
// test changes it to move the time.
LocalTime fixedTime;
LocalTime readFixedTime() { return fixedTime; }

class Clock : public CalcTest {
protected:
    std::string rest;  // the switch text behind what timecmd used

    // The calculator is already set up by the constructor of the base in support.h, so no base
    // SetUp has to be called here.
    void SetUp() override
    {
        c.nt.readClock = readFixedTime;
        // Month and weekday count from 0, with Sunday as 0: the 2 is March and the first 3 is
        // Wednesday.
        fixedTime = LocalTime{1991, 2, 27, 3, 14, 5, 9};  // Wednesday, 27 March 1991
    }

    // timecmd gets a writable copy of the text. What it returns is copied into rest before that
    // local array goes away.
    std::string run(const char* switchText)
    {
        char text[32];
        std::strncpy(text, switchText, sizeof text - 1);
        text[sizeof text - 1] = '\0';
        char buf[kTimeTextSize];
        rest = timecmd(c, text, buf);
        return buf;
    }
};

// The mode is a sum of pieces: 1 weekday, 2 short date, 4 long date, 8 time, 16 timer reset, 32
// elapsed time. T:10.9 counts as 10 = 2 + 8, and 64 adds nothing.
TEST_F(Clock, WritesThePiecesOfTheModeInOrder)
{
    const struct {
        const char* text;
        const char* shown;
    } cases[] = {
        {"T", "Wednesday 27-Mar-91 14:05:09\n"},
        {"T:", "Wednesday 27-Mar-91 14:05:09\n"},
        {"T:1", "Wednesday \n"},
        {"T:2", "27-Mar-91 \n"},
        {"T:4", "March 27, 1991 \n"},
        {"T:8", "14:05:09\n"},
        {"T:15", "Wednesday 27-Mar-91 March 27, 1991 14:05:09\n"},
        {"T:16", "[Timer Reset]\n"},
        {"T:48", "[Timer Reset]00:00:00\n"},
        {"T:0", "\n"},
        {"T:64", "\n"},
        {"T:66", "27-Mar-91 \n"},
        {"T:10.9", "27-Mar-91 14:05:09\n"},
        {"T0b2+1000", "14:05:09\n"},
        {"T:R", "[Timer Reset]\n"},
        {"Tr", "[Timer Reset]\n"},
        {"T:RS", "00:00:00\n"},
        {"T:s", "00:00:00\n"},
        {"T:R5", "Wednesday March 27, 1991 \n"},
        {"T:S4", "March 27, 1991 \n"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.text);
        // Equals the fixed clock, 50709 seconds after midnight, so elapsed time reads 00:00:00 in
        // every row.
        c.nt.timerStart = 14 * 3600 + 5 * 60 + 9;
        EXPECT_EQ(run(k.text), k.shown);
        EXPECT_EQ(rest, "");
    }
}

TEST_F(Clock, PadsSmallFieldsAndFillsTheBufferWithTheLongestText)
{
    fixedTime = LocalTime{2000, 0, 1, 6, 0, 0, 7};
    EXPECT_EQ(run("T"), "Saturday 1-Jan-00 00:00:07\n");
    fixedTime = LocalTime{2026, 8, 30, 3, 23, 59, 59};
    // 63 asks for all six pieces, and Wednesday and September are the longest names, so this text
    // plus its terminating zero must exactly fill the buffer.
    std::string longest = run("T:63");
    EXPECT_EQ(longest, "Wednesday 30-Sep-26 September 30, 2026 23:59:59[Timer Reset]00:00:00\n");
    EXPECT_EQ(longest.size() + 1, kTimeTextSize);
}

TEST_F(Clock, ResetsAndMeasuresTheTimer)
{
    fixedTime = LocalTime{1991, 2, 27, 3, 1, 2, 3};
    run("T:R");
    // 1 * 3600 + 2 * 60 + 3 seconds since midnight.
    EXPECT_EQ(c.nt.timerStart, 3723);
    fixedTime = LocalTime{1991, 2, 27, 3, 14, 5, 9};
    EXPECT_EQ(run("T:S"), "13:03:06\n");
    EXPECT_EQ(run("T:40"), "14:05:0913:03:06\n");
    // Past midnight the elapsed time counts on from the reset.
    fixedTime = LocalTime{1991, 2, 27, 3, 23, 59, 50};
    // The reset falls at second 86390 and the next reading at second 5; adding a day of 86400
    // seconds gives 15.
    run("T:16");
    fixedTime = LocalTime{1991, 2, 28, 4, 0, 0, 5};
    EXPECT_EQ(run("T:S"), "00:00:15\n");
}

TEST_F(Clock, ReadsTheModeInDecimalAndStopsBehindItsArguments)
{
    // Read in base 16, "10" would be mode 16, the timer reset; the expected dates and times need
    // decimal 10. Afterwards the working base is expected to be 10, not 16 again.
    c.opt.workInputBase = 16;
    EXPECT_EQ(run("T:10/O:2"), "27-Mar-91 14:05:09\n");
    EXPECT_EQ(rest, "/O:2");
    EXPECT_EQ(toD(c.opt.workInputBase), 10);
    const struct {
        const char* text;
        const char* rest;
    } cases[] = {
        {"TX", "X"}, {"T:X", "X"}, {"T:RX", "X"}, {"T:RSS", "S"}, {"TSR", "R"}, {"T:8e", ""}, {"T::8", ":8"},
    };
    // One colon and one letter R or S are used up, so a second of either stays in the rest, while
    // the "e" in T:8e goes with the number.
    for (const auto& k : cases) {
        SCOPED_TRACE(k.text);
        run(k.text);
        EXPECT_EQ(rest, k.rest);
    }
}

}  // namespace
