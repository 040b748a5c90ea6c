// The local calendar follows the system's time zone and never rounds a moment into the next day.

#include "platform/core/LocalCalendar.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

namespace {

// Switches the whole process to another time zone for the life of the object and puts the old one
// back afterwards. A TZ that was set but empty is restored as unset.
class ZoneForTest {
public:
    explicit ZoneForTest(const char* zone)
    {
        // Copied into a string because setenv may invalidate the pointer getenv returned.
        if (const char* now = std::getenv("TZ"))
            previous = now;
        setenv("TZ", zone, 1);
        tzset();
    }
    ~ZoneForTest()
    {
        if (previous.empty())
            unsetenv("TZ");
        else
            setenv("TZ", previous.c_str(), 1);
        tzset();
    }

private:
    std::string previous;
};

} // namespace

TEST(LocalCalendarTest, ReadsTheMomentInTheSystemsZone)
{
    constexpr double NEW_YEARS_EVE_15_30_UTC = 1798731000; // 2026-12-31T15:30:00Z
    struct Case {
        const char* zone;
        const char* day;
        int hour;
    };
    // POSIX zone offsets count westwards: JST-9 is nine hours ahead of UTC, so 15:30 becomes 00:30
    // the next day, and HST10 is ten behind, giving 05:30.
    for (const Case& c : { Case { "UTC0", "2026-12-31", 15 }, Case { "JST-9", "2027-01-01", 0 }, Case { "HST10", "2026-12-31", 5 } }) {
        ZoneForTest zone(c.zone);
        EXPECT_EQ(Velto::Platform::LocalDayKey(NEW_YEARS_EVE_15_30_UTC), c.day) << c.zone;
        EXPECT_EQ(Velto::Platform::LocalCalendarOf(NEW_YEARS_EVE_15_30_UTC).hour, c.hour) << c.zone;
    }
}

TEST(LocalCalendarTest, AFractionOfASecondBeforeMidnightIsStillThatDay)
{
    ZoneForTest zone("UTC0");
    const Velto::Platform::CalendarTime last = Velto::Platform::LocalCalendarOf(1798761599.9); // 23:59:59.9
    EXPECT_EQ(last.day, 31);
    EXPECT_EQ(last.second, 59);
    // Half a second before the epoch must round down to -1; cutting towards zero would give
    // 1970-01-01.
    EXPECT_EQ(Velto::Platform::LocalDayKey(-0.5), "1969-12-31");
}
