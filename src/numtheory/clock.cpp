// The /T switch: date, time of day and the timer.
#include "platform/clock.h"

#include "calc.h"
#include "notation/numread.h"
#include "numtheory/numtheory.h"
#include "numtheory/state.h"
#include "platform/real.h"
#include "report/messages.h"

namespace {

// Indexed directly by now.month, so months count from 0 here.
const char* const kMonths[12] = {"January", "February", "March",     "April",   "May",      "June",
                                 "July",    "August",   "September", "October", "November", "December"};
const char* const kWeekdays[7] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                  "Thursday", "Friday", "Saturday"};

constexpr long kSecondsPerDay = 86400;

}  // namespace

// Works out a mode whose bits each append one piece of text, in rising bit order, and returns the
// position after the switch. With no value the mode is 11 = 1 + 2 + 8: weekday, short date and
// time.
char* timecmd(Calc& c, char* text, char* out)
{
    // Read once, so the date, time and timer pieces all show the same moment.
    const LocalTime now = c.nt.readClock();
    readDecimal(c);
    const long clock = now.hour * 3600L + now.minute * 60L + now.second;

    char* p = text + 1;
    if (*p == ':') ++p;
    long mode = 11;
    if (*p == 'R' || *p == 'r') {
        mode = 16;
        ++p;
    }
    // Not an else: a later letter or number replaces the earlier mode, so RS ends as 32 and resets
    // nothing.
    if (*p == 'S' || *p == 's') {
        mode = 32;
        ++p;
    }
    if (*p >= '0' && *p <= '9') {
        Real v = 0;
        int n = a2d(c, v, p);
        while (n-- > 0 && *p) ++p;
        // Beyond the long limit the pieces would silently come to none.
        if (!(v >= -kLongLimit && v <= kLongLimit)) {
            calerror(c, msg::kSwitchValueRange, 'T', static_cast<long>(-kLongLimit),
                     static_cast<long>(kLongLimit));
            out[0] = '\0';
            return p;
        }
        mode = toLong(v);
    }

    size_t n = 0;
    auto room = [&] { return kTimeTextSize - n; };
    if (mode & 1) n += sprintlen(out + n, room(), "%s ", kWeekdays[now.weekday]);
    if (mode & 2)
        n += sprintlen(out + n, room(), "%d-%.3s-%02d ", now.day, kMonths[now.month], now.year % 100);
    if (mode & 4) n += sprintlen(out + n, room(), "%s %d, %d ", kMonths[now.month], now.day, now.year);
    if (mode & 8) n += sprintlen(out + n, room(), "%02d:%02d:%02d", now.hour, now.minute, now.second);
    // Comes before bit 32, so mode 48 resets first and then shows 00:00:00.
    if (mode & 16) {
        c.nt.timerStart = clock;
        n += sprintlen(out + n, room(), "[Timer Reset]");
    }
    if (mode & 32) {
        // Reset at 23:59:50 and read at 00:00:10: 10 - 86390 = -86380, plus 86400 gives 20
        // seconds.
        long diff = clock - c.nt.timerStart;
        // Past midnight the clock starts again; count on from the reset.
        if (diff < 0) diff += kSecondsPerDay;
        n += sprintlen(out + n, room(), "%02ld:%02ld:%02ld", diff / 3600, diff % 3600 / 60, diff % 60);
    }
    // Added for every accepted mode; mode 0 gives just this newline.
    sprintlen(out + n, room(), "\n");
    return p;
}
