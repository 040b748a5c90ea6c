#pragma once
// The player's local calendar: a moment in Unix seconds as the date and time the player's clock
// shows, in the system's time zone. Every rule that counts local days (the daily reward, the
// daily goals, the time away from the hub) reads the calendar through here.

#include <string>

namespace Velto::Platform {

struct CalendarTime {
    int year { 1970 };
    int month { 1 }; // 1..12
    int day { 1 };   // 1..31
    int hour { 0 };
    int minute { 0 };
    int second { 0 };
};

// Fractions of a second are dropped towards the past, so 23:59:59.9 is still that day.
CalendarTime LocalCalendarOf(double unixSeconds);
// "2026-12-31": the local day of the moment, a key that sorts and compares as text.
std::string LocalDayKey(double unixSeconds);

} // namespace Velto::Platform
