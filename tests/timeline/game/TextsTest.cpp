// Every text the timeline game shows comes in the player's language. In Russian, Japanese and
// Korean, whose scripts are not Latin, any English word left on a screen stands out: the song
// list, a refused song, a song played to its end with the timing panel, the key hints, the
// calibration scene and the hub are each walked for Latin words of three letters or more.

#include "platform/render/Label.h"
#include "platform/ui/Localization.h"
#include "tests/timeline/game/TimelineFixture.h"
#include "timeline/framework/StringExtensions.h"
#include "timeline/game/CalibrationScene.h"
#include "timeline/game/HubScene.h"

#include <cctype>
#include <set>

namespace Velto::Testing {
namespace {

// Names that stay as they are in every language.
const std::set<std::string> KEPT { "MIDI", "Pellora" };

// The Latin words of three letters or more in the texts shown now, each with its label's name.
std::vector<std::string> EnglishShown(const Platform::Engine& engine)
{
    std::vector<std::string> found;
    for (const Platform::Label* label : engine.FindObjectsOfType<Platform::Label>()) {
        if (!label->GetGameObject().ActiveInHierarchy() || label->color.a == 0)
            continue;
        const std::string& text = label->text;
        for (std::size_t at = 0; at < text.size();) {
            std::size_t end = at;
            while (end < text.size() && std::isalpha(static_cast<unsigned char>(text[end])))
                ++end;
            const std::string word = text.substr(at, end - at);
            if (word.size() >= 3 && !KEPT.contains(word)) {
                found.push_back(label->GetGameObject().Name() + ": " + text);
                break;
            }
            at = end == at ? at + 1 : end;
        }
    }
    return found;
}

class TextsTest : public TimelineTest, public ::testing::WithParamInterface<const char*> {
protected:
    void ExpectAllLocalized(const char* where) { EXPECT_EQ(EnglishShown(*engine), std::vector<std::string> {}) << where; }
};

TEST_P(TextsTest, EveryScreenOfTheTimelineGameSpeaksThePlayersLanguage)
{
    Platform::Localization& texts = Platform::Localization::Of(*engine);
    ASSERT_TRUE(texts.LoadShipped());
    ASSERT_TRUE(texts.SetCurrentLanguage(GetParam()));
    // The shipped songs in the list, with their titles and authors.
    config.levelManager.musics
        = GameConfig::FromJson(*Platform::ReadFileText(std::filesystem::path(PELLORA_ASSETS_DIR) / "Data/GameConfig.json")).levelManager.musics;
    BuildScene();
    for (int i = 0; i < 200 && !ui->songUI->ActiveSelf(); ++i)
        Step();
    ASSERT_TRUE(ui->songUI->ActiveSelf());
    ExpectAllLocalized("the song list");

    Music song = Song({ { 0.2, 60 }, { 0.4, 61 } });
    song.name = config.levelManager.musics.front().name;
    Music absent = song;
    absent.midiFileName = "absent";
    EXPECT_FALSE(timeline->PlayTrack(absent));
    EXPECT_NE(ui->songMessage->text.find(texts.Get(song.name)), std::string::npos) << "the song's title, in the player's language";
    ExpectAllLocalized("a refused song");

    ui->songUI->SetActive(false);
    ASSERT_TRUE(timeline->PlayTrack(song));
    StepToSongTime(0.2 + 0.85);
    TapLane(0); // a hit
    TapLane(3); // and an empty tap
    Step();
    ExpectAllLocalized("a song with its key hints, the combo and a judgement");
    for (int i = 0; i < 20000 && !ui->gameOverUI->ActiveSelf(); ++i)
        Step(1, 0.01);
    ASSERT_TRUE(ui->gameOverUI->ActiveSelf());
    ExpectAllLocalized("the game-over and timing panels");

    Ovo::CalibrationScene::Register(*engine);
    engine->LoadSceneNow(Ovo::CalibrationScene::NAME);
    Step(100, 0.01);
    ExpectAllLocalized("the calibration while it clicks");
    Step(1100, 0.01); // past its last click
    const Platform::GameObject* result = engine->FindObject("Calibration")->Find("Result");
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->GetComponent<Platform::Label>()->text, Ovo::String::format(texts.Get("tl_calibrate_too_few"), 0, 16)) << "no taps: too few";
    ExpectAllLocalized("the calibration at its end, without taps");

    Ovo::HubScene::Register(*engine, {});
    engine->LoadSceneNow(Ovo::HubScene::NAME);
    Step(10);
    ExpectAllLocalized("the hub");
}

INSTANTIATE_TEST_SUITE_P(NonLatinScripts, TextsTest, ::testing::Values("Russian", "Japanese", "Korean"));

} // namespace
} // namespace Velto::Testing
