// Reading the configuration and version records from JSON that cannot be trusted: missing
// members keep their initial values, unusable ones are logged and keep them too.

#include "content/GameConfigModel.h"
#include "content/GameVersionModel.h"
#include "tilegame/model/LenientJson.h"
#include "platform/core/Log.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace Velto::Pellora {
namespace {

Json Parse(const std::string& text) { return LenientJson::Parse(text); }

// The capture must exist before the model is read, because the test also asserts that nothing was
// logged.
TEST(GameConfigModelTest, MissingMembersKeepTheirInitialValues)
{
    Platform::LogCapture log;
    const GameConfigModel config = GameConfigModel::FromJson(Parse(R"({"secondsPerLife": 120, "sessionTime": null})"));
    EXPECT_TRUE(log.Lines().empty()) << "null is read as a missing member";
    // The one usable member replaces its initial value of 300. The checks after it cover members
    // the text leaves out, and sessionTime, whose null leaves it at 30.
    EXPECT_EQ(config.secondsPerLife, 120);
    EXPECT_EQ(config.TIME_DISCONNECT_ALLOW, 3600);
    EXPECT_EQ(config.sessionTime, 30);
    EXPECT_EQ(config.rubyForOnline, 2);
    EXPECT_FLOAT_EQ(config.pecentRewardOnline, 1.0f);
    EXPECT_FLOAT_EQ(config.TIME_SYNC_LIMIT, 0.1f);
    EXPECT_TRUE(config.flagOnline);
    EXPECT_TRUE(config.onlineChallenge);
    EXPECT_FALSE(config.enableTips);
    EXPECT_TRUE(config.lives_exchange_values.empty());
}

// One row holds a JSON object with a single member. When accepted is true, the value must replace
// the initial one without a warning; otherwise it must leave the model unchanged and be logged.
struct MemberCase {
    const char* json;
    bool accepted;
};

class ConfigMemberTest : public ::testing::TestWithParam<MemberCase> {};

TEST_P(ConfigMemberTest, UnusableMembersAreLoggedAndKeepTheDefault)
{
    Platform::LogCapture log;
    const GameConfigModel config = GameConfigModel::FromJson(Parse(GetParam().json));
    // A default-constructed model supplies the initial values, so the rows need not repeat them.
    // An accepted row must therefore use a value that differs from the initial one, or it would
    // look rejected.
    const GameConfigModel initial;
    // These five members are the ones compared. A row for another member needs a comparison added
    // here, otherwise changed stays false whatever was read.
    const bool changed = config.maxLifeGuestUser != initial.maxLifeGuestUser || config.dailyrewardLives != initial.dailyrewardLives
        || config.diamondChance != initial.diamondChance || config.enableTips != initial.enableTips || config.crossDefault != initial.crossDefault;
    EXPECT_EQ(changed, GetParam().accepted) << GetParam().json;
    // The equality works both ways: a rejected value has to produce the warning and an accepted
    // one must not.
    EXPECT_EQ(log.Contains(Platform::LogLevel::Warning, "has the wrong type or range"), !GetParam().accepted) << GetParam().json;
}

// The rows sit on the edges of the accepted ranges. 7.0 and 7e0 count as integers because they
// have no fraction, while 7.5 does not. -2147483648 is the least 32-bit integer and passes;
// 2147483648.0 is one past the greatest and fails. 1e39 is beyond the largest float, about 3.4e38.
// In [1, 2, "x"] one bad element rejects the whole list, so 1 and 2 are not kept either.
INSTANTIATE_TEST_SUITE_P(Members, ConfigMemberTest,
    ::testing::Values(MemberCase { R"({"maxLifeGuestUser": 7})", true }, MemberCase { R"({"maxLifeGuestUser": 7.0})", true },
        MemberCase { R"({"maxLifeGuestUser": 7e0})", true }, MemberCase { R"({"maxLifeGuestUser": 7.5})", false },
        MemberCase { R"({"maxLifeGuestUser": "7"})", false }, MemberCase { R"({"maxLifeGuestUser": 3000000000})", false },
        MemberCase { R"({"maxLifeGuestUser": -2147483648})", true }, MemberCase { R"({"maxLifeGuestUser": 2147483648.0})", false },
        MemberCase { R"({"dailyrewardLives": [1, 2, "x"]})", false }, MemberCase { R"({"dailyrewardLives": {"a": 1}})", false },
        MemberCase { R"({"dailyrewardLives": [1, 2]})", true }, MemberCase { R"({"diamondChance": 1e39})", false },
        MemberCase { R"({"diamondChance": 1})", true }, MemberCase { R"({"enableTips": 1})", false },
        MemberCase { R"({"crossDefault": 5})", false }));

TEST(GameConfigModelTest, ShippedConfigurationAndVersionListReadCleanly)
{
    // A file that cannot be opened gives empty text here rather than a failure, so the assertions
    // on the results have to notice it.
    auto read = [](const char* name) {
        std::ifstream in(std::string(PELLORA_ASSETS_DIR) + "/" + name);
        std::ostringstream text;
        text << in.rdbuf();
        return Parse(text.str());
    };
    Platform::LogCapture log;
    const Json configJson = read("config");
    ASSERT_TRUE(configJson.is_object());
    const GameConfigModel config = GameConfigModel::FromJson(configJson);
    const GameVersionModel versions = GameVersionModel::FromJson(read("version"));
    // Calling front() on an empty log would be undefined, but the message is evaluated only when
    // the expectation fails, and then there is at least one line.
    EXPECT_TRUE(log.Lines().empty()) << log.Lines().front().text;

    // What the game needs from its shipped configuration to be playable and fair.
    EXPECT_GT(config.maxLifeGuestUser, 0);
    EXPECT_GE(config.secondsPerLife, 60);
    EXPECT_EQ(config.lives_exchange_values.size(), config.lives_exchange_prices.size());
    EXPECT_EQ(config.dailyrewardDiamonds.size(), 7u);
    EXPECT_EQ(config.dailyrewardLives.size(), 7u);
    // This has to be an assertion that ends the test, because the loop below indexes the table.
    ASSERT_EQ(config.defaultSpeedTable.size(), 6u);
    // With six entries, i runs from 1 to 4, so the first five must rise strictly. The last entry
    // is left out of the ordering.
    for (std::size_t i = 1; i + 1 < config.defaultSpeedTable.size(); ++i)
        EXPECT_GT(config.defaultSpeedTable[i], config.defaultSpeedTable[i - 1]) << "each star and crown speeds the run up";
    EXPECT_GT(config.maxContinuePerGame, 0);
    EXPECT_GT(config.startingPriceToContinue, 1) << "continues get dearer";
    EXPECT_GE(config.diamondChance, 0.0f);
    EXPECT_LE(config.diamondChance, 1.0f);
    EXPECT_GT(versions.store, 0);
}

} // namespace
} // namespace Velto::Pellora
