// The offline reward: the first start, the threshold and the cap, the true calendar across
// month ends, a clock set back, and the claim that starts the count again; with the record
// in its real file and the calendar time on the engine's stepped clock.

#include "platform/engine/WallClock.h"
#include "platform/render/Label.h"
#include "tests/support/EngineTest.h"
#include "timeline/game/OfflineRewards.h"

#include <cstdlib>
#include <ctime>

namespace Velto::Testing {

namespace {

Ovo::DateTime At(int year, int month, int day, int hour = 12, int minute = 0, int second = 0) { return { year, month, day, hour, minute, second }; }

double UnixOf(const Ovo::DateTime& local)
{
    std::tm time {};
    time.tm_year = local.Year - 1900;
    time.tm_mon = local.Month - 1;
    time.tm_mday = local.Day;
    time.tm_hour = local.Hour;
    time.tm_min = local.Minute;
    time.tm_sec = local.Second;
    return static_cast<double>(timegm(&time));
}

} // namespace

class OfflineRewardsTest : public EngineTest {
protected:
    void SetUp() override
    {
        // The device's local clock reads as UTC here, so the expected moments are plain.
        setenv("TZ", "UTC", 1);
        tzset();
        EngineTest::SetUp();
    }

    // A start of the game at this local time: the component as the hub builds it.
    OfflineRewards& Start(const Ovo::DateTime& now, int minimumMinutes = 30, int maximumHours = 8)
    {
        engine->SetService(std::make_unique<Utils::WallClock>(UnixOf(now), engine->RealtimeNow()));
        Platform::GameObject& hub = engine->CreateObject("Hub");
        panel = &engine->CreateObject("Panel", &hub);
        panel->SetActive(false);
        OfflineRewards& rewards = hub.AddComponent<OfflineRewards>();
        rewards.offlineRewardUI = panel;
        rewards.rewardAmountDisplayer = &engine->CreateObject("Amount", &hub).AddComponent<Platform::Label>();
        rewards.formatters = { Ovo::CurrencyFormatter(1000, 1, "", 0, ""), Ovo::CurrencyFormatter(1000000, 1000, "K", 1, ".") };
        rewards.minimumOfflineMinutes = minimumMinutes;
        rewards.maximumOfflineHours = maximumHours;
        Step();
        return rewards;
    }

    // Quits (the record is saved) and boots again on the same data folder.
    void Restart()
    {
        engine->Quit();
        Boot();
    }

    Ovo::DateTime Stored() { return OfflineRewards::Data::instance().lastOfflineTime; }

    Platform::GameObject* panel { nullptr };
};

TEST_F(OfflineRewardsTest, TheFirstStartWritesTheTimeAndShowsNothing)
{
    Start(At(2025, 6, 1, 9, 30));
    EXPECT_TRUE(log.Contains("No data, create new data"));
    EXPECT_FALSE(panel->ActiveSelf());
    Restart();
    EXPECT_EQ(Stored(), At(2025, 6, 1, 9, 30));
}

TEST_F(OfflineRewardsTest, ThePanelNeedsMoreThanTheLeastAbsenceAndStopsAtTheCap)
{
    const struct {
        int awayMinutes;
        int maximumHours;
        bool shown;
        double minutes;
        const char* text;
    } cases[] = {
        { 29, 8, false, 0, "" },
        { 30, 8, false, 0, "" }, // exactly the least absence is not enough
        { 31, 8, true, 31, "31" },
        { 600, 2, true, 120, "120" },
        { 3 * 24 * 60, 30, true, 1800, "1.8K" },
    };
    for (const auto& each : cases) {
        Boot();
        OfflineRewards::Data::instance().lastOfflineTime = At(2025, 6, 1, 8, 0);
        const std::time_t later = static_cast<std::time_t>(UnixOf(At(2025, 6, 1, 8, 0)) + each.awayMinutes * 60);
        std::tm local {};
        gmtime_r(&later, &local);
        OfflineRewards& shown = Start(At(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min), 30, each.maximumHours);
        EXPECT_EQ(panel->ActiveSelf(), each.shown) << each.awayMinutes << " minutes away";
        EXPECT_DOUBLE_EQ(shown.totalOfflineMinus(), each.minutes) << each.awayMinutes << " minutes away";
        EXPECT_EQ(shown.rewardAmountDisplayer->text, each.text) << each.awayMinutes << " minutes away";
    }
}

TEST_F(OfflineRewardsTest, MinutesAwayFollowTheRealCalendarAcrossMonthEnds)
{
    const struct {
        Ovo::DateTime from;
        Ovo::DateTime to;
        double minutes;
    } cases[] = {
        { At(2025, 2, 28), At(2025, 3, 1), 24 * 60 },     // 30-day months would count 3 days
        { At(2024, 2, 28), At(2024, 3, 1), 2 * 24 * 60 }, // a leap year
        { At(2025, 1, 31), At(2025, 2, 1), 24 * 60 },
        { At(2025, 12, 31, 23, 30), At(2026, 1, 1, 0, 15), 45 },
        { At(2025, 3, 1), At(2025, 2, 28), -24 * 60 },
    };
    for (const auto& each : cases) {
        const std::optional<double> minutes = Ovo::CalendarMinutesBetween(each.from, each.to);
        ASSERT_TRUE(minutes.has_value());
        EXPECT_DOUBLE_EQ(*minutes, each.minutes) << each.from.Month << "/" << each.from.Day << " to " << each.to.Month << "/" << each.to.Day;
    }
    EXPECT_FALSE(Ovo::CalendarMinutesBetween(At(2025, 2, 30), At(2025, 3, 1)).has_value());

    // From the 28th of February to the 1st of March the panel shows one day, capped at 8 hours.
    OfflineRewards::Data::instance().lastOfflineTime = At(2025, 2, 28, 23, 0);
    const OfflineRewards& rewards = Start(At(2025, 3, 1, 0, 40), 30, 8);
    EXPECT_TRUE(panel->ActiveSelf());
    EXPECT_DOUBLE_EQ(rewards.totalOfflineMinus(), 100);
}

TEST_F(OfflineRewardsTest, AClockSetBackGivesNothingAndMovesNothing)
{
    OfflineRewards::Data::instance().lastOfflineTime = At(2025, 6, 10, 12, 0);
    Start(At(2025, 6, 9, 12, 0));
    EXPECT_FALSE(panel->ActiveSelf());
    EXPECT_EQ(Stored(), At(2025, 6, 10, 12, 0));
}

TEST_F(OfflineRewardsTest, AClaimHandsTheMinutesOnAndCountsAgainFromNow)
{
    std::vector<double> claimed;
    OfflineRewards::onOfflineRewardClaim().push_back([&](double minutes) { claimed.push_back(minutes); });
    OfflineRewards::Data::instance().lastOfflineTime = At(2025, 6, 1, 8, 0);
    OfflineRewards& rewards = Start(At(2025, 6, 1, 10, 0));
    ASSERT_TRUE(panel->ActiveSelf());
    rewards.ClaimReward();
    EXPECT_EQ(claimed, std::vector<double> { 120 });
    EXPECT_EQ(Stored(), At(2025, 6, 1, 10, 0));

    // The claim is kept: the next start counts from it.
    Restart();
    const OfflineRewards& again = Start(At(2025, 6, 1, 11, 0));
    EXPECT_TRUE(panel->ActiveSelf());
    EXPECT_DOUBLE_EQ(again.totalOfflineMinus(), 60);
}

} // namespace Velto::Testing
