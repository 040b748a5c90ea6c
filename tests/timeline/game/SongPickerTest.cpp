// The song list and the game-over panel of the "Game" scene: the list numbers the songs of the
// configuration, a tap starts one and hides the list, the restart brings the list back with the
// counters reset, and a combo still running at the song's end becomes the best combo.

#include "platform/render/Label.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollList.h"
#include "timeline/game/SongItem.h"
#include "timeline/game/SongManager.h"
#include "tests/timeline/game/TimelineFixture.h"

namespace Velto::Testing {

class SongPickerTest : public TimelineTest {};

TEST_F(SongPickerTest, TheListNumbersTheSongsAndOpensASecondAfterTheStart)
{
    config.levelManager.musics = { Song({ { 0.2, 60 } }), Song({ { 0.2, 61 } }), Song({ { 0.2, 62 } }) };
    BuildScene();
    Step(2);
    std::vector<SongItem*> items = engine->FindObjectsOfType<SongItem>(Platform::Search::IncludeInactive);
    ASSERT_EQ(items.size(), 3u);
    for (std::size_t i = 0; i < items.size(); ++i) {
        EXPECT_EQ(items[i]->indexDisplayer->text, std::to_string(i + 1));
        EXPECT_EQ(items[i]->songNameDisplayer->text, config.levelManager.musics[i].name);
    }
    EXPECT_FALSE(ui->songUI->ActiveSelf());
    Step(60);
    EXPECT_TRUE(ui->songUI->ActiveSelf());

    items[1]->GetGameObject().GetComponent<Platform::Button>()->Click();
    EXPECT_TRUE(timeline->IsPlaying());
    EXPECT_EQ(timeline->track, config.levelManager.musics[1]);
    ASSERT_NE(timeline->titleDisplayer, nullptr);
    EXPECT_EQ(timeline->titleDisplayer->text, config.levelManager.musics[1].name) << "the song picked is named over the bars";
    EXPECT_FALSE(ui->songUI->ActiveSelf());
}

TEST_F(SongPickerTest, TheListScrollsToSongsBelowTheBox)
{
    for (int i = 0; i < 12; ++i)
        config.levelManager.musics.push_back(Song({ { 0.2, 60 + i } }));
    for (std::size_t i = 0; i < config.levelManager.musics.size(); ++i)
        config.levelManager.musics[i].name = "Song " + std::to_string(i + 1);
    BuildScene();
    Step(62);
    Platform::ScrollList* list = ui->songUI->Find("Box/Content")->GetComponent<Platform::ScrollList>();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->Count(), 12);
    EXPECT_LT(list->LastShownIndex(), 11) << "twelve rows do not fit the box at once";

    list->ScrollToIndex(11);
    Step();
    Platform::GameObject* last = list->RowShowing(11);
    ASSERT_NE(last, nullptr);
    SongItem* item = last->GetComponent<SongItem>();
    EXPECT_EQ(item->indexDisplayer->text, "12");
    item->GetGameObject().GetComponent<Platform::Button>()->Click();
    EXPECT_TRUE(timeline->IsPlaying());
    EXPECT_EQ(timeline->track, config.levelManager.musics[11]);
}

TEST_F(SongPickerTest, ARefusedSongLeavesTheListOpen)
{
    Music missing = Song({ { 0.2, 60 } });
    missing.midiFileName = "no-such-chart";
    config.levelManager.musics = { missing };
    BuildScene();
    Step(62);
    engine->FindObjectOfType<SongItem>(Platform::Search::IncludeInactive)->PlaySong();
    EXPECT_FALSE(timeline->IsPlaying());
    EXPECT_TRUE(ui->songUI->ActiveSelf());
}

TEST_F(SongPickerTest, RestartAfterASongEndingInACombo)
{
    std::vector<SongNote> notes;
    for (int i = 0; i < 15; ++i)
        notes.push_back({ 0.1 + 0.1 * i, 60 + i % 4 }); // lanes 0, 1, 2, 3 in turn
    config.levelManager.musics = { Song(notes) };
    BuildScene();
    Step();
    ASSERT_TRUE(timeline->PlayTrack(config.levelManager.musics[0]));
    // Each note tapped at its perfect moment, 0.85 s after its launch.
    for (int i = 0; i < 15; ++i) {
        StepToSongTime(notes[i].seconds + 0.85);
        TapLane(static_cast<std::size_t>(notes[i].number % 4));
        Step();
    }
    ASSERT_EQ(timeline->combo(), 15);
    EXPECT_EQ(ui->maxCombo(), 0); // the combo never broke
    for (int frame = 0; frame < 600 && !ui->gameOverUI->ActiveSelf(); ++frame)
        Step();
    ASSERT_TRUE(ui->gameOverUI->ActiveSelf());

    ui->gameOverUI->Find("Box/Restart")->GetComponent<Platform::Button>()->Click();
    EXPECT_FALSE(ui->gameOverUI->ActiveSelf());
    EXPECT_TRUE(ui->songUI->ActiveSelf());
    EXPECT_EQ(ui->maxCombo(), 15);
    EXPECT_EQ(ui->combo(), 0);
    EXPECT_EQ(ui->perfect(), 0);
    EXPECT_EQ(ui->miss(), 0);
    EXPECT_EQ(ui->maxComboDisplayer->text, "Best combo 15");

    // The next song starts with that best combo on display.
    engine->FindObjectOfType<SongItem>()->PlaySong();
    Step();
    EXPECT_EQ(ui->maxCombo(), 15);
}

} // namespace Velto::Testing

namespace Velto::Testing {

// The top bar's counters never contradict each other, and the game-over panel tells the song's
// accuracy, its best combo (the one still running at the end counted) and the bests kept for it.
TEST_F(SongPickerTest, TheCountersAgreeAndTheGameOverPanelTellsTheSongsAccuracyAndBests)
{
    std::vector<SongNote> notes;
    for (int i = 0; i < 15; ++i)
        notes.push_back({ 0.1 + 0.1 * i, 60 + i % 4 });
    config.levelManager.musics = { Song(notes) };
    BuildScene();
    Step();
    const auto text = [&](const char* path) {
        const Platform::GameObject* found = ui->gameOverUI->Find(path);
        return found ? found->GetComponent<Platform::Label>()->text : std::string("(no ") + path + ")";
    };
    const auto play = [&](const std::vector<int>& tapped, bool first) {
        ASSERT_TRUE(timeline->PlayTrack(config.levelManager.musics[0]));
        for (const int i : tapped) {
            StepToSongTime(notes[i].seconds + 0.85);
            TapLane(static_cast<std::size_t>(notes[i].number % 4));
            Step();
            if (i == 2 && first) {
                EXPECT_EQ(ui->comboDisplayer->text, "Hits 3");
                EXPECT_EQ(ui->maxComboDisplayer->text, "Best combo 3") << "never below the combo under way";
                EXPECT_EQ(ui->maxCombo(), 0);
            }
        }
        for (int frame = 0; frame < 600 && !ui->gameOverUI->ActiveSelf(); ++frame)
            Step();
        ASSERT_TRUE(ui->gameOverUI->ActiveSelf());
    };
    // Three hits, a miss (noted a moment after the next note is hit), then ten hits in a row to the end.
    std::vector<int> all { 0, 1, 2 };
    for (int i = 4; i < 15; ++i)
        all.push_back(i);
    play(all, true);
    EXPECT_EQ(ui->comboDisplayer->text, "Hits 14");
    EXPECT_EQ(ui->maxComboDisplayer->text, "Best combo 10");
    EXPECT_EQ(text("Box/Accuracy"), "Accuracy 93% (14 of 15 notes)");
    EXPECT_EQ(text("Box/BestCombo"), "Best combo 10");
    EXPECT_EQ(text("Box/Bests"), "Your best for this song: combo 10, accuracy 93%");

    // A worse play keeps the bests, which are written to the record store at once.
    ui->gameOverUI->Find("Box/PlayAgain")->GetComponent<Platform::Button>()->Click();
    play({ 0, 1, 2, 3, 4 }, false);
    EXPECT_EQ(text("Box/Accuracy"), "Accuracy 33% (5 of 15 notes)");
    EXPECT_EQ(text("Box/BestCombo"), "Best combo 5");
    EXPECT_EQ(text("Box/Bests"), "Your best for this song: combo 10, accuracy 93%");
    EXPECT_TRUE(std::filesystem::exists(data / "(SongBests).qv"));
}

} // namespace Velto::Testing
