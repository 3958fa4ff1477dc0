/*
 * Breaks a single std::time reading into local calendar fields, so they agree.
 */
#include "platform/clock.h"

#include <ctime>

LocalTime localNow()
{
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    return LocalTime{tm.tm_year + 1900, tm.tm_mon, tm.tm_mday, tm.tm_wday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}
