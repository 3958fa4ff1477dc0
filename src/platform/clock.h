// The local date and time, to the second.
#pragma once

struct LocalTime {
    int year;     // e.g. 2026
    int month;    // 0..11
    int day;      // 1..31
    int weekday;  // 0 is Sunday
    int hour, minute, second;
};

LocalTime localNow();
