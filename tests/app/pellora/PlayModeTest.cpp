// The --play mode: its arguments are taken out of the command line and the host's left in
// place, arguments that cannot be understood give a message; and its screen, listening, with
// its end text on a band that keeps it readable.

#include "app/playmode/PlayMode.h"
#include "platform/render/Label.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Localization.h"
#include "platform/ui/Theme.h"
#include "tests/support/HarnessTest.h"
#include "tilegame/play/LocalSong.h"
#include "tilegame/play/MainGameScene.h"
#include "tilegame/play/PelloraGamePlay.h"

#include <gtest/gtest.h>

#include <filesystem>

using Velto::Pellora::PlayModeOptions;
using Velto::Pellora::TakePlayModeArguments;

namespace {

// The parser edits the list it is given: of eight arguments it takes five and leaves three in
// their order. The 5 stays because it belongs to --frames, which is the host's.
TEST(PlayModeTest, TakesItsArgumentsAndLeavesTheHostsOwn)
{
    std::vector<std::string> arguments { "--headless", "--play", "songs/a.mid", "--listen", "--tick-per-tile", "120", "--frames", "5" };
    const PlayModeOptions options = TakePlayModeArguments(arguments);
    EXPECT_TRUE(options.error.empty()) << options.error;
    EXPECT_TRUE(options.requested);
    EXPECT_EQ(options.file, "songs/a.mid");
    EXPECT_TRUE(options.listen);
    EXPECT_EQ(options.tickPerTile, 120);
    EXPECT_EQ(arguments, (std::vector<std::string> { "--headless", "--frames", "5" }));

    // Without any argument of this mode the list comes back unchanged, so an ordinary start is not
    // affected.
    std::vector<std::string> none { "--headless" };
    EXPECT_FALSE(TakePlayModeArguments(none).requested);
    EXPECT_EQ(none, (std::vector<std::string> { "--headless" }));
}

TEST(PlayModeTest, ArgumentsThatCannotBeUnderstoodGiveAMessage)
{
    // Missing values, a number with letters after it, zero, the largest int, and options given
    // without a file to play. The first entry spells out its type so that the plain braces after
    // it are read as the same type. Each list is copied into the loop variable because the parser
    // changes it.
    for (std::vector<std::string> arguments : { std::vector<std::string> { "--play" }, { "--play", "a.mid", "--tick-per-tile" },
             { "--play", "a.mid", "--tick-per-tile", "12x" }, { "--play", "a.mid", "--tick-per-tile", "0" },
             { "--play", "a.mid", "--tick-per-tile", "2147483647" }, { "--listen" }, { "--tick-per-tile", "96" } }) {
        const PlayModeOptions options = TakePlayModeArguments(arguments);
        EXPECT_FALSE(options.error.empty()) << arguments.size() << " arguments";
    }
}

TEST(PlayModeTest, AMidiFileAloneOnTheCommandLineIsPlayedAsWithPlay)
{
    // The menu entry and file managers start the game as `pellora FILE`.
    std::vector<std::string> arguments { "--headless", "/music/Tune.MIDI", "--track", "0" };
    const PlayModeOptions options = TakePlayModeArguments(arguments);
    EXPECT_TRUE(options.error.empty()) << options.error;
    EXPECT_TRUE(options.requested);
    EXPECT_EQ(options.file, "/music/Tune.MIDI");
    EXPECT_EQ(options.melodyTrack, 0);
    EXPECT_EQ(arguments, (std::vector<std::string> { "--headless" }));

    std::vector<std::string> other { "notes.txt" };
    EXPECT_FALSE(TakePlayModeArguments(other).requested);
    EXPECT_EQ(other, (std::vector<std::string> { "notes.txt" })) << "left for the host, which refuses it";
}

} // namespace

namespace {

using Velto::Platform::Engine;

// The --play screen listening to a song in the headless harness, in a language chosen first.
class PlayModeScreenTest : public Velto::Testing::HarnessTest {
protected:
    // Runs while the engine is being set up, so the language is in place before a scene builds its
    // texts. The texts have to be loaded before a language can be chosen from them.
    void RegisterScenes(Engine& engine) override
    {
        // The songs folder lies beside the assets folder, hence the step up to the parent.
        Velto::Pellora::PlayModeSong song = Velto::Pellora::ReadPlayModeSong(
            std::filesystem::path(PELLORA_ASSETS_DIR).parent_path() / "songs" / "ode-to-joy.mid");
        ASSERT_TRUE(song.song.level) << song.song.error;
        Velto::Platform::Localization& text = Velto::Platform::Localization::Of(engine);
        ASSERT_TRUE(text.LoadShipped());
        ASSERT_TRUE(text.SetCurrentLanguage(language));
        // The true makes the song play itself, which gives the test a listening stage to stop.
        Velto::Pellora::RegisterPlayMode(engine, std::move(song), true, {});
    }

    // RegisterScenes reads this, so a test has to set it before it calls Boot().
    std::string language { "English" };
};

TEST_F(PlayModeScreenTest, StoppingListeningHidesTheStopButtonAndTheHintIsInThePlayersLanguage)
{
    for (const char* chosen : { "Russian", "Japanese", "Korean", "Vietnamese", "English" }) {
        // Set before Boot(), which brings up an engine in this language for each pass; the objects
        // are therefore looked up anew every time.
        language = chosen;
        Boot();
        harness->LoadScene(Velto::Pellora::MainGameScene::NAME);
        auto* gameplay = GetEngine().FindObjectOfType<Velto::Pellora::PelloraGamePlay>();
        ASSERT_NE(gameplay, nullptr);
        ASSERT_TRUE(harness->StepUntil([&] { return gameplay->CurrentGameStage() == Velto::Pellora::PelloraGamePlay::GameState::AutoPlay; }, 600));
        Velto::Platform::GameObject* stop = GetEngine().FindObject("StopListening");
        ASSERT_NE(stop, nullptr);
        ASSERT_TRUE(stop->ActiveSelf());
        gameplay->StopAutoPlay();
        // No frame is stepped after StopAutoPlay, so the button must be hidden by the call itself
        // and not by a later update.
        EXPECT_FALSE(stop->ActiveSelf()) << chosen;

        const Velto::Platform::Localization& text = Velto::Platform::Localization::Of(GetEngine());
        auto* hint = GetEngine().FindObject("PlayModeHint")->GetComponent<Velto::Platform::Label>();
        // The hint is filled some frames after the stop, so the test steps until there is text,
        // for at most 120 frames.
        ASSERT_TRUE(harness->StepUntil([&] { return !hint->text.empty(); }, 120));
        EXPECT_NE(hint->text.find(text.Get("playmode_tap_to_play_again")), std::string::npos) << hint->text;
        EXPECT_NE(hint->text.find(text.Get("playmode_score")), std::string::npos) << hint->text;
        // The checks above compare with whatever the text table returns and would pass if that
        // were English. This one catches English shown in another language.
        if (language != "English") {
            EXPECT_EQ(hint->text.find("tap to play again"), std::string::npos) << chosen << ": " << hint->text;
        }

        // The end text lies on a dark band over the light tiles, readable over the lightest.
        harness->Step(2);
        Velto::Platform::GameObject* band = hint->GetGameObject().Find("Backdrop");
        ASSERT_NE(band, nullptr);
        EXPECT_TRUE(band->ActiveInHierarchy());
        const auto* look = band->GetComponent<Velto::Platform::SpriteRenderer>();
        ASSERT_NE(look, nullptr);
        // The lower sorting order is drawn first, which puts the band behind the text.
        EXPECT_LT(look->sortingOrder, hint->sortingOrder);
        const Velto::Platform::Rect drawn = hint->WorldBounds();
        const Velto::Platform::Rect under = look->WorldBounds();
        // Both rectangles are upright, so holding two opposite corners means holding the whole
        // text.
        EXPECT_TRUE(under.Contains({ drawn.x, drawn.y }) && under.Contains({ drawn.x + drawn.width, drawn.y + drawn.height })) << chosen;
        const Velto::Platform::Color tile = Velto::Platform::Theme::TILE;
        const float a = look->color.a;
        // The band is partly transparent, so the text is judged against the mix the player sees.
        // With an alpha of 0.75, a band value of 0 over a tile value of 1 gives 0.25.
        const Velto::Platform::Color seen { look->color.r * a + tile.r * (1 - a), look->color.g * a + tile.g * (1 - a),
            look->color.b * a + tile.b * (1 - a), 1 };
        EXPECT_GE(Velto::Platform::Theme::ContrastRatio(hint->color, seen), Velto::Platform::Theme::TEXT_CONTRAST);
    }
    // A new run takes the text and its band away.
    auto* hint = GetEngine().FindObject("PlayModeHint")->GetComponent<Velto::Platform::Label>();
    harness->Tap({ 270, 480 });
    harness->Step(3);
    EXPECT_TRUE(hint->text.empty());
    // ActiveSelf asks for the band's own switch, so a hidden parent would not be enough to pass.
    EXPECT_FALSE(hint->GetGameObject().Find("Backdrop")->ActiveSelf());
}

} // namespace
