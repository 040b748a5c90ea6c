// The melody choice of the --play mode: which tracks a long file lists, a track that makes no
// tiles, and Escape from the choice, which from the command line quits the game once.

#include "app/playmode/PlayMode.h"
#include "app/playmode/TrackChoice.h"
#include "platform/render/Label.h"
#include "platform/ui/KeyboardFocus.h"
#include "platform/ui/Panel.h"
#include "platform/ui/UiEvents.h"
#include "platform/ui/Localization.h"
#include "tests/e2e/KeyPresses.h"
#include "tests/support/HarnessTest.h"
#include "tests/support/SmfBuilder.h"
#include "tests/support/TempDir.h"
#include "tilegame/play/MainGameScene.h"

#include <gtest/gtest.h>

#include <fstream>

namespace Velto::Testing {
namespace {

using namespace Velto::Pellora;

// Twelve rows are listed out of fifteen tracks, in the order of the file and not by their number
// of notes.
TEST(TrackChoiceTest, AFileWithManyTracksListsTheBusiestAndAlwaysTheSuggestion)
{
    LocalTracks tracks;
    // Tracks 2 to 16 get 10 to 24 notes, so track 3 has 11 and track 5 has 13.
    for (int i = 0; i < 15; ++i)
        tracks.tracks.push_back({ i + 2, "", 10 + i }); // later tracks are busier
    tracks.automatic = 3;                               // few notes, but from middle C up
    const std::vector<LocalTrack> listed = TracksToList(tracks);
    std::vector<int> indexes;
    for (const LocalTrack& track : listed)
        indexes.push_back(track.index);
    // The twelve busiest would be 5 to 16. The suggestion, track 3, is not among them and takes
    // the place of track 5, the one with the fewest notes.
    EXPECT_EQ(indexes, (std::vector<int> { 3, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16 }));

    // Tracks 2 to 5 remain, fewer than the limit, so nothing is dropped.
    tracks.tracks.resize(4);
    EXPECT_EQ(TracksToList(tracks).size(), 4u) << "a short list is listed whole";
}

// Starts the mode with a file whose melody has to be chosen. Its tracks are 0 with the tempo, 1
// empty, 2 high, 3 low and 4 with the chords; the tests reach them by moving through the rows.
class CommandLineChoiceTest : public HarnessTest {
protected:
    void RegisterScenes(Platform::Engine& engine) override
    {
        SmfBuilder smf(96);
        // A quarter note of 500000 microseconds is 96 ticks here, so each note below lasts half a
        // second and the sixteen of them eight seconds.
        smf.AddTrack().Tempo(0, 500000);
        smf.AddTrack();
        auto& high = smf.AddTrack();
        auto& low = smf.AddTrack();
        auto& chords = smf.AddTrack();
        for (int i = 0; i < 16; ++i) {
            const auto tick = static_cast<std::uint64_t>(i) * 96;
            // Pitches 70 to 72 lie above middle C, which is 60, and the low track's 45 to 47 below
            // it. Both play one note at a time and so can become tiles.
            high.Note(tick, 96, 70 + i % 3);
            low.Note(tick, 96, 45 + i % 3);
            for (int note : { 36, 40, 43, 47 }) // chords of four make no tiles
                chords.Note(tick, 96, note);
        }
        const std::filesystem::path file = folder.Path() / "duet.mid";
        const std::vector<std::uint8_t> bytes = smf.Build();
        std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        PlayModeSong song = ReadPlayModeSong(file);
        ASSERT_TRUE(song.song.level) << song.song.error;
        // If the file settled the melody by itself, no choice would open and the tests below would
        // have nothing to act on.
        ASSERT_TRUE(song.choice.NeedsChoice());
        // The false means the player plays instead of listening. The function runs when the choice
        // is left, and counting its calls shows whether a second Escape leaves again.
        RegisterPlayMode(engine, std::move(song), false, [this, &engine] {
            ++leaves;
            engine.Quit();
        });
    }

    TempDir folder;
    int leaves { 0 };
};

TEST_F(CommandLineChoiceTest, ATrackWithoutTilesKeepsTheChoiceOpenAndEscapeQuitsOnce)
{
    harness->LoadScene(MainGameScene::NAME);
    TrackChoice* choice = nullptr;
    // The condition also stores what it finds, so the pointer is set once the wait succeeds.
    ASSERT_TRUE(harness->StepUntil([&] { return (choice = GetEngine().FindObjectOfType<TrackChoice>()) != nullptr; }, 30));
    PressKey(*harness, "Down");
    PressKey(*harness, "Down");
    // Two steps down from the first row, track 2, lead to track 4, the chords.
    PressKey(*harness, "Return");
    ASSERT_NE(GetEngine().FindObjectOfType<TrackChoice>(), nullptr) << "still open";
    const Platform::Label* problem = choice->GetGameObject().Find("Box/Problem")->GetComponent<Platform::Label>();
    EXPECT_EQ(problem->text, Platform::Localization::Of(GetEngine()).Get("playmode_track_no_tiles"));
    EXPECT_TRUE(harness->Log().Contains(Platform::LogLevel::Warning, "Cannot play track 4"));

    PressKey(*harness, "Escape");
    // The first Escape has already asked the engine to quit; a second before it stops must not run
    // the leave function again.
    PressKey(*harness, "Escape");
    EXPECT_EQ(leaves, 1);
    EXPECT_TRUE(GetEngine().QuitRequested());
}

TEST_F(CommandLineChoiceTest, ANewWindowSizeLaysTheChoiceOutAgainWithItsFocusAndProblem)
{
    harness->LoadScene(MainGameScene::NAME);
    TrackChoice* choice = nullptr;
    ASSERT_TRUE(harness->StepUntil([&] { return (choice = GetEngine().FindObjectOfType<TrackChoice>()) != nullptr; }, 30));
    PressKey(*harness, "Down");
    PressKey(*harness, "Down");
    PressKey(*harness, "Return"); // the track of chords, which makes no tiles
    const Platform::Component* before = Platform::UiEvents::Of(GetEngine()).Focus().Focused();
    ASSERT_NE(before, nullptr);
    // The name is copied because the rows may be rebuilt for the new size, and the old component
    // must not be used after that.
    const std::string row = before->GetGameObject().Name();

    GetEngine().SetScreenSize({ 1280, 720 });
    Step(2);
    ASSERT_EQ(GetEngine().FindObjectOfType<TrackChoice>(), choice) << "the same choice, laid out again";
    const Platform::GameObject* box = choice->GetGameObject().Find("Box");
    ASSERT_NE(box, nullptr);
    // The view is 960 units high, so at 1280 by 720 it is 960 * 1280 / 720 = 1706.7 wide, and the
    // box takes that less 40, about 1666.7.
    EXPECT_NEAR(box->GetComponent<Platform::Panel>()->Size().x, 2 * 480.0f * 1280 / 720 - 40, 1) << "the box spans the new window";
    EXPECT_EQ(box->Find("Problem")->GetComponent<Platform::Label>()->text, Platform::Localization::Of(GetEngine()).Get("playmode_track_no_tiles"));
    const Platform::Component* after = Platform::UiEvents::Of(GetEngine()).Focus().Focused();
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(after->GetGameObject().Name(), row);
    // The focused row must sit in the box found after the resize, not in one left from the old
    // layout.
    EXPECT_EQ(after->GetGameObject().Parent(), box);

    // The focus was kept on the chords, so one step up reaches track 3, the low melody.
    PressKey(*harness, "Up");
    PressKey(*harness, "Return"); // a track with tiles: the run starts
    Step(2);
    EXPECT_EQ(GetEngine().FindObjectOfType<TrackChoice>(), nullptr);
}

} // namespace
} // namespace Velto::Testing
