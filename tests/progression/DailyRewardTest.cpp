// The daily reward's rule on calendar days of local time, and the offer text it reads and writes.

#include "progression/DailyReward.h"

#include <gtest/gtest.h>

namespace Velto::Testing {
namespace {

using Pellora::DailyRewardCheck;
using Pellora::LocalDateTime;
using Outcome = DailyRewardCheck::Outcome;

// One row of the table below. The name becomes part of the test's name, so it must be unique and
// hold no spaces; dayIndex is compared only when an offer is expected.
struct StreakCase {
    const char* name;
    const char* stored;
    LocalDateTime now;
    Outcome outcome;
    int dayIndex;
};

// A fixed time, so no case depends on the real clock.
const LocalDateTime CHRISTMAS { 2026, 12, 25, 9, 30, 0 };

class DailyStreak : public ::testing::TestWithParam<StreakCase> {};

TEST_P(DailyStreak, OffersTheDayTheStreakHasReached)
{
    const StreakCase& c = GetParam();
    const DailyRewardCheck check = DailyRewardCheck::Evaluate(c.stored, c.now);
    EXPECT_EQ(check.outcome, c.outcome);
    if (c.outcome == Outcome::Offer) {
        EXPECT_EQ(check.dayIndex, c.dayIndex);
        // The offer has the same form as the stored text: YesterdayIndex3 gives
        // 2026-12-25T09:30:00_4.
        EXPECT_EQ(check.offerText, c.now.ToIso() + "_" + std::to_string(c.dayIndex));
    } else {
        EXPECT_TRUE(check.offerText.empty());
    }
}

// Dates are compared, not hours, so 23:59:59 yesterday is one day ago. One day raises the index,
// up to 7; the same day or a gap of two offers nothing; a gap of three or unreadable text starts
// at 0; a later date is ClockSetBack.
INSTANTIATE_TEST_SUITE_P(Cases, DailyStreak,
    ::testing::Values(StreakCase { "FirstStart", "", CHRISTMAS, Outcome::Offer, 0 },
        StreakCase { "YesterdayIndex3", "2026-12-24T23:59:59_3", CHRISTMAS, Outcome::Offer, 4 },
        StreakCase { "ClaimedToday", "2026-12-25T00:00:01_3", CHRISTMAS, Outcome::NoOffer, 0 },
        StreakCase { "GapOfTwoDays", "2026-12-23T08:00:00_3", CHRISTMAS, Outcome::NoOffer, 0 },
        StreakCase { "GapOfThreeDaysStartsAgain", "2026-12-22T08:00:00_5", CHRISTMAS, Outcome::Offer, 0 },
        StreakCase { "IndexPastTheWeekStaysAtSeven", "2026-12-24T08:00:00_8", CHRISTMAS, Outcome::Offer, 7 },
        StreakCase { "NewYearIsOneDay", "2026-12-31T22:00:00_2", { 2027, 1, 1, 7, 0, 0 }, Outcome::Offer, 3 },
        StreakCase { "LeapDay", "2028-02-28T10:00:00_1", { 2028, 2, 29, 10, 0, 0 }, Outcome::Offer, 2 },
        StreakCase { "ClockSetBack", "2026-12-26T08:00:00_1", CHRISTMAS, Outcome::ClockSetBack, 0 },
        StreakCase { "CultureTextStillRead", "12/24/2026 11:15:00 PM_3", CHRISTMAS, Outcome::Offer, 4 },
        StreakCase { "CultureTextOnA24HourClock", "12/24/2026 23:15:00_0", CHRISTMAS, Outcome::Offer, 1 },
        StreakCase { "DamagedTextStartsAgain", "yesterday_3", CHRISTMAS, Outcome::Offer, 0 }),
    [](const ::testing::TestParamInfo<StreakCase>& info) { return std::string(info.param.name); });

TEST(DailyRewardText, CultureTimesReadOnTheirTwelveHourClock)
{
    // Twelve AM is hour 0 and twelve PM stays 12. The month comes first, so 1/2 is the second of
    // January.
    const auto midnight = LocalDateTime::Parse("1/2/2027 12:05:00 AM");
    ASSERT_TRUE(midnight);
    EXPECT_EQ(midnight->ToIso(), "2027-01-02T00:05:00");
    EXPECT_EQ(LocalDateTime::Parse("1/2/2027 12:05:00 PM")->hour, 12);
    // The day is checked against the length of its month, not just against 31.
    EXPECT_FALSE(LocalDateTime::Parse("2027-02-30T10:00:00"));
    EXPECT_FALSE(LocalDateTime::Parse("13/40/2027 10:00:00"));
    EXPECT_EQ(DailyRewardCheck::IndexOf("2027-01-02T00:05:00_6"), 6);
}

} // namespace
} // namespace Velto::Testing
