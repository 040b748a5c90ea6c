// Lives through the stepped clock: crediting the lives that fell due while the game was closed,
// the once-a-second countdown and what it announces.

#include "progression/LivesManager.h"
#include "tests/support/GameServicesTest.h"

#include <cmath>

namespace Velto::Utils {
namespace {

using MessageBus::Message;
using MessageBus::MessageBusType;
using Pellora::ProfileHelper;

class CountdownListener final : public Platform::Component {
public:
    void OnTick(const Message& message) { seconds.push_back(*message.DataAs<std::int32_t>()); }
    std::vector<std::int32_t> seconds;
};

class LivesManagerTest : public Testing::GameServicesTest {
protected:
    void SetUp() override
    {
        GameServicesTest::SetUp();
        WriteAsset("config", R"({"maxLifeGuestUser":5,"secondsPerLife":300})");
    }

    // A profile with `lives` whose last full countdown began `secondsAgo` before the game starts.
    void StartWith(int lives, double secondsAgo)
    {
        WriteData("sne635",
            "{\"life\":" + std::to_string(lives) + ",\"diamond\":0,\"timeStartCountdown\":" + std::to_string(UnixNow() - secondsAgo) + "}");
        StartServices();
    }

    LivesManager& Lives() { return LivesManager::Instance(); }
    double StoredStart() { return ProfileHelper::Instance().LastLifeCountdownUnixTimeStamp(); }
};

struct CreditCase {
    const char* name;
    int lives;
    double secondsAgo;
    int expectedLives;
    int expectedCountdown;   // 0: none runs
    double expectedStartAgo; // where the stored start moment ends up, seconds before now
};

class CreditTest : public LivesManagerTest, public ::testing::WithParamInterface<CreditCase> {};

TEST_P(CreditTest, LivesDueWhileClosedAreCreditedAtStart)
{
    const CreditCase& param = GetParam();
    StartWith(param.lives, param.secondsAgo);
    EXPECT_EQ(Lives().CurrentLife(), param.expectedLives);
    EXPECT_EQ(Lives().IsCountingDown(), param.expectedCountdown > 0);
    // The first tick runs as the countdown starts.
    if (param.expectedCountdown > 0) {
        EXPECT_EQ(Lives().SecondsRemaining(), param.expectedCountdown - 1);
    }
    EXPECT_NEAR(UnixNow() - StoredStart(), param.expectedStartAgo, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(Start, CreditTest,
    ::testing::Values(
        // Two lives of 300 s in 700 s; the stored start moves on by the 600 s they used up.
        CreditCase { "partial", 2, 700, 4, 200, 100 }, CreditCase { "toTheCap", 4, 1000, 5, 0, 1000 },
        CreditCase { "aboveTheCap", 7, 1e6, 7, 0, 1e6 },
        // A start moment in the future (the clock was set back) credits nothing and starts afresh.
        CreditCase { "clockSetBack", 2, -5000, 2, 300, 0 }, CreditCase { "justStarted", 3, 0, 3, 300, 0 }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LivesManagerTest, RestartingDoesNotCreditTheSameLivesTwice)
{
    StartWith(2, 700);
    ASSERT_EQ(Lives().CurrentLife(), 4);
    ProfileHelper::Instance().PushUserData();
    Sleep(10);
    Boot();
    StartServices();
    EXPECT_EQ(Lives().CurrentLife(), 4);
    EXPECT_EQ(Lives().SecondsRemaining(), 300 - 110 - 1);
}

TEST_F(LivesManagerTest, RechargeTimeBelowOneSecondBecomesTheDefaultInTheConfiguration)
{
    WriteAsset("config", R"({"maxLifeGuestUser":5,"secondsPerLife":0})");
    StartWith(4, 0);
    EXPECT_EQ(Pellora::GameManager::Instance().GameConfigs().secondsPerLife, 300);
    EXPECT_EQ(Lives().SecondsRemaining(), 299);
}

TEST_F(LivesManagerTest, SpendingALifeAtTheCapStartsAFullCountdownThatTicksEverySecond)
{
    StartWith(5, 0);
    ASSERT_FALSE(Lives().IsCountingDown());
    CountdownListener& listener = engine->CreateObject("menu").AddComponent<CountdownListener>();
    MessageBus::MessageBus::Instance().Subscribe(MessageBusType::TimeLifeCountDown, { listener, &CountdownListener::OnTick });

    Sleep(42);
    const double spentAt = UnixNow();
    ASSERT_TRUE(Lives().CanPlaySong());
    Lives().ReduceLife();
    Step(); // LifeChanged is delivered: the countdown starts and its first tick is queued
    EXPECT_TRUE(Lives().IsCountingDown());
    EXPECT_NEAR(StoredStart(), spentAt, 0.05);
    Step();
    ASSERT_EQ(listener.seconds, std::vector<std::int32_t>({ 299 }));

    // One decreasing value per second of real time, whatever the frame rate.
    Step(183); // a little over 3 s
    EXPECT_EQ(listener.seconds, std::vector<std::int32_t>({ 299, 298, 297, 296 }));

    // The life arrives about 299 s after the countdown started; at the cap nothing follows.
    ASSERT_TRUE(StepUntil([&] { return Lives().CurrentLife() == 5; }, 4000, 0.1));
    EXPECT_NEAR(UnixNow() - spentAt, 299, 1.0);
    Step(20, 0.1);
    EXPECT_FALSE(Lives().IsCountingDown());
    EXPECT_EQ(listener.seconds.back(), 0);
}

TEST_F(LivesManagerTest, CountdownGoesOnWhileBelowTheCapAndIgnoresRefills)
{
    StartWith(3, 0);
    ASSERT_TRUE(StepUntil([&] { return Lives().CurrentLife() == 4; }, 4000, 0.1));
    Step(2);
    EXPECT_TRUE(Lives().IsCountingDown()) << "still below the cap: the next full countdown starts";
    // Lives bought up to the cap leave the running countdown alone; its end goes above the cap.
    Lives().SetLife(5);
    ASSERT_TRUE(StepUntil([&] { return Lives().CurrentLife() == 6; }, 4000, 0.1));
    Step(20, 0.1);
    EXPECT_FALSE(Lives().IsCountingDown());
}

TEST_F(LivesManagerTest, EmptyLivesBlockPlayAndSuggestARecharge)
{
    StartWith(1, 0);
    Lives().ReduceLife();
    Lives().IncreaseLife(-1);
    EXPECT_EQ(Lives().CurrentLife(), -1) << "no floor: callers check CanPlaySong";
    EXPECT_FALSE(Lives().CanPlaySong());
    Lives().SuggestRechargeLives();
    EXPECT_TRUE(log.Contains("No life left to play a song: offering lives for diamonds"));
}

} // namespace
} // namespace Velto::Utils
