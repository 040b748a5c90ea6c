// The configuration asset: the shipped one, and the faults that refuse one at load.

#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Resources.h"
#include "tests/support/TempDir.h"
#include "timeline/game/GameConfig.h"
#include "timeline/game/RecordingLength.h"
#include "timeline/game/UI.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>

namespace Velto::Testing {
namespace {

const std::filesystem::path ASSETS = PELLORA_ASSETS_DIR;

std::string ShippedText() { return *Platform::ReadFileText(ASSETS / "Data/GameConfig.json"); }

TEST(GameConfigTest, TheShippedSongsHaveTheirFilesAndGrowHarderOverTheSong)
{
    // FromJson throws on a configuration it refuses, so reaching the next line already means that
    // the shipped one was accepted.
    const GameConfig config = GameConfig::FromJson(ShippedText());
    ASSERT_GE(config.levelManager.musics.size(), 4u);
    EXPECT_EQ(config.noteSounds.size(), 12u);
    for (const Music& music : config.levelManager.musics) {
        SCOPED_TRACE(music.name);
        EXPECT_TRUE(std::filesystem::exists(ASSETS / "Midi" / (music.midiFileName + ".mid")));
        const Platform::Resources resources(ASSETS);
        const auto recording = resources.Find(music.music);
        ASSERT_TRUE(recording);
        // A recording whose length cannot be read counts as 0 seconds and so fails the check for
        // more than 10.
        EXPECT_GT(Ovo::RecordingLength(*recording).value_or(0), 10.0);
        // Only the two ends of the graph are compared, so a song may ease off in between as long
        // as it ends harder than it starts.
        EXPECT_LT(music.graph.Evaluate(0), music.graph.Evaluate(1));
        EXPECT_GT(music.maxFrequency, 0);
    }
}

TEST(GameConfigTest, AConfigurationThatWouldFailMidGameIsRefusedAtLoad)
{
    using nlohmann::json;
    // Each case pairs one change to the shipped configuration with a fragment its error must
    // contain. The fragment names the field or the value, so an error raised for some other reason
    // does not pass.
    const struct {
        const char* name;
        std::function<void(json&)> spoil;
        const char* message;
    } cases[] = {
        { "two words for three grades", [](json& c) { c["noteEffect"]["noteEvaluate"].erase(2); }, "noteEvaluate has 2 entries" },
        { "two colours for three grades",
            [](json& c) {
                // The colours are valid in themselves, so the count of 2 is the only fault in this
                // case.
                c["noteEffect"]["colorEvaluate"] = json::array({ "#FFFFFF", "#000000" });
            },
            "colorEvaluate has 2 entries" },
        { "no note sounds", [](json& c) { c["noteSounds"] = json::array(); }, "noteSounds is empty" },
        { "a colour that is not one", [](json& c) { c["noteEffect"]["missingColor"] = "red"; }, "\"red\" is not a colour" },
        { "a travel of no time", [](json& c) { c["noteTransition"]["movingDuration"] = 0; }, "movingDuration must be above 0" },
        { "a song without its MIDI file name", [](json& c) { c["levelManager"]["musics"][0].erase("midiFileName"); }, "midiFileName" },
        { "a frequency below 0", [](json& c) { c["levelManager"]["musics"][0]["maxFrequency"] = -1; }, "has a maxFrequency below 0" },
        { "a frequency beyond any use", [](json& c) { c["levelManager"]["musics"][0]["maxFrequency"] = 1e300; },
            "has a maxFrequency of 1e+300, above the largest usable, 1000" },
        { "a graph key without a value", [](json& c) { c["levelManager"]["musics"][0]["graph"]["keys"][0].erase("value"); }, "the graph of song" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The shipped text is parsed afresh for each case, so the faults do not pile up and each
        // error belongs to its own change.
        json spoiled = json::parse(ShippedText());
        c.spoil(spoiled);
        try {
            // Returning normally is the failure here. An exception of another type is not caught
            // below, so it fails the test too.
            GameConfig::FromJson(spoiled.dump());
            ADD_FAILURE() << "accepted";
        } catch (const GameConfigError& error) {
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
        }
    }
    // Text that is not JSON must also surface as a GameConfigError, so callers need not know the
    // parser's own exceptions.
    EXPECT_THROW(GameConfig::FromJson("{ not json"), GameConfigError);
}

TEST(GameConfigTest, ARefusedAssetLeavesTheGameWithoutAConfigurationAndSaysWhy)
{
    TempDir data;
    TempDir assets;
    std::filesystem::create_directories(assets / "Data");
    // The asset has two faults: noteSounds is empty and noteEffect is missing. The expected
    // message names noteEvaluate with 0 entries, so a missing list counts as empty and is checked
    // before the sounds.
    Platform::WriteFileAtomically(assets / "Data/GameConfig.json", std::string(R"({"noteSounds": []})"));
    // The capture starts before the engine is made, so it also catches what is logged while the
    // engine starts.
    Platform::LogCapture log;
    Platform::EngineOptions options;
    options.dataPath = data.Path();
    options.assetsPath = assets.Path();
    Platform::Engine engine(options);
    // The refusal does not reach the caller as an exception: instance() gives null and the reason
    // goes to the log, so code using the configuration has to allow for null.
    EXPECT_EQ(GameConfig::instance(), nullptr);
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Error, "The data asset 'GameConfig' is damaged: GameConfig: noteEffect.noteEvaluate has 0 entries"));
}

TEST(GameConfigTest, CounterTemplatesTakeTheValueAtEveryPlaceholder)
{
    EXPECT_EQ(FillCounterTemplate("Combo {0}", "{0}", 12), "Combo 12");
    // Both placeholders are replaced, not just the first, and a template without one, as in the
    // next check, comes back unchanged.
    EXPECT_EQ(FillCounterTemplate("{0}/{0}", "{0}", 3), "3/3");
    EXPECT_EQ(FillCounterTemplate("Misses", "{0}", 3), "Misses");
}

} // namespace
} // namespace Velto::Testing
