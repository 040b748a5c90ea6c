// Both games played whole on the keyboard alone, as a player without a mouse or touch screen
// plays them: Tab walks the focus to a button and Enter presses it, Escape goes back, Space
// starts a tile run. From the hub into the timeline game, a song played to its timing panel,
// back to the song list and the hub; then into the tile game, a song's run lost, its result,
// the song list, its home screen and the hub; and a timeline song left half way. No tap, no
// click, no call past the keys.

#include "app/hub/HubStart.h"
#include "platform/engine/Component.h"
#include "platform/scenestack/SceneStack.h"
#include "platform/ui/KeyboardFocus.h"
#include "platform/ui/UiEvents.h"
#include "progression/SceneManager.h"
#include "tests/e2e/KeyPresses.h"
#include "tests/e2e/WholeApp.h"
#include "tests/support/HarnessTest.h"
#include "tilegame/play/PelloraGamePlay.h"
#include "tilegame/screens/GameStart.h"
#include "tilegame/screens/game/MainGameSceneController.h"
#include "timeline/game/HubScene.h"
#include "timeline/game/SongItem.h"
#include "timeline/game/Timeline.h"
#include "timeline/game/TimelineScene.h"
#include "timeline/game/UI.h"

#include <gtest/gtest.h>

namespace Velto::Testing {
namespace {

using namespace Velto::Pellora;

class KeyboardRoadTest : public HarnessTest {
protected:
    void SetUp() override { harness = std::make_unique<Platform::Harness>(WholeAppOptions(false)); }

    void Press(const std::string& key) { PressKey(*harness, key); }

    const Platform::GameObject* Focused()
    {
        const Platform::Component* focused = Platform::UiEvents::Of(GetEngine()).Focus().Focused();
        return focused ? &focused->GetGameObject() : nullptr;
    }

    // Tab until the object's widget holds the focus; false after a lap of every widget there is.
    bool TabTo(const Platform::GameObject* target)
    {
        if (!target)
            return false;
        const std::size_t lap = Platform::UiEvents::Of(GetEngine()).Focus().Candidates().size() + 1;
        for (std::size_t i = 0; i <= lap; ++i) {
            if (Focused() == target)
                return true;
            Press("Tab");
        }
        return false;
    }

    Platform::GameObject* HubObject(const std::string& path)
    {
        Platform::GameObject* root = GetEngine().FindObject(Ovo::HubScene::NAME);
        return root ? root->Find(path) : nullptr;
    }

    Platform::SceneStack* Kit() { return Platform::SceneStack::Find(GetEngine()); }
    std::string TopScene() { return Kit() ? Kit()->TopSceneName() : std::string(); }
};

TEST_F(KeyboardRoadTest, BothGamesFromTheHubAndBackOnKeysAlone)
{
    harness->LoadScene(Ovo::HubScene::NAME);
    Step(3);

    // The timeline game: the shortest song, its targets on D F J K, played to the timing panel.
    ASSERT_TRUE(TabTo(HubObject("TimelineGame/Play")));
    Press("Return");
    ASSERT_TRUE(harness->StepUntil([&] { return UI::instance() && UI::instance()->songUI->ActiveSelf(); }, 180));
    const Platform::GameObject* canCan = nullptr;
    for (SongItem* item : GetEngine().FindObjectsOfType<SongItem>())
        if (item->music.name == "Can-Can")
            canCan = &item->GetGameObject();
    ASSERT_TRUE(TabTo(canCan));
    Press("Return");
    Ovo::Timeline& player = *Ovo::Timeline::instance();
    ASSERT_TRUE(player.IsPlaying());
    UI& stats = *UI::instance();
    const int songFrames = static_cast<int>((player.clipLength + 4) * 60);
    int pressed = 0;
    for (int frame = 0; frame < songFrames && !stats.gameOverUI->ActiveSelf(); frame += 12, ++pressed)
        PressKey(*harness, std::string(1, "DFJK"[pressed % 4]), 11);
    ASSERT_TRUE(harness->StepUntil([&] { return stats.gameOverUI->ActiveSelf(); }, 120))
        << player.SongTime() << " of " << player.clipLength << " after " << pressed << " presses" << (player.IsPlaying() ? ", playing" : ", ended")
        << ", scene " << GetEngine().ActiveSceneName();
    EXPECT_GT(player.timing.Hits(), 0u) << "the key presses were judged";
    const Platform::GameObject* timing = stats.gameOverUI->Find("Timing");
    ASSERT_NE(timing, nullptr);
    EXPECT_TRUE(timing->ActiveInHierarchy());

    // Escape: the song list, then the hub.
    Press("Escape");
    EXPECT_FALSE(stats.gameOverUI->ActiveSelf());
    EXPECT_TRUE(stats.songUI->ActiveSelf());
    Press("Escape");
    ASSERT_TRUE(harness->StepUntil([&] { return GetEngine().ActiveSceneName() == Ovo::HubScene::NAME; }, 60));
    Step(3);

    // The tile game: its start-up, its home screen, the last song's replay.
    ASSERT_TRUE(TabTo(HubObject("TileGame/Play")));
    Press("Return");
    ASSERT_TRUE(StepUntilInRealTime([&] { return Kit() && Kit()->CurrentScreen() == "HomeUI"; }));
    Step(3);
    for (int popups = 0; TopScene() != "HomeUI" && popups < 3; ++popups)
        Press("Escape"); // the daily reward, when it comes, closes on Escape
    ASSERT_EQ(TopScene(), "HomeUI");
    Platform::SceneStack& kit = *Kit();
    ASSERT_TRUE(TabTo(kit.SceneRoot("HomeUI")->Find("LastPlay/Replay")));
    Press("Return");
    auto screen = [&] { return dynamic_cast<MainGameSceneController*>(kit.Controller("MainGame")); };
    ASSERT_TRUE(harness->StepUntil(
        [&] {
            PelloraGamePlay* run = screen() ? screen()->gamelogic.Get() : nullptr;
            return kit.CurrentScreen() == "MainGame" && run && screen()->currentState == MainGameSceneController::UIState::TransitioningToGamePlay
                && run->CurrentGameStage() == PelloraGamePlay::GameState::Initialized && run->IsLoadingWaitOver();
        },
        900));

    // Space takes the start tile; left alone, the run is lost by a miss.
    Press("Space");
    EXPECT_EQ(screen()->gamelogic->CurrentGameStage(), PelloraGamePlay::GameState::Playing);
    ASSERT_TRUE(harness->StepUntil([&] { return TopScene() == "ContinuePopup" || kit.CurrentScreen() == "ResultUI"; }, 1800));
    if (TopScene() == "ContinuePopup")
        Press("Escape"); // no second chance: to the result
    ASSERT_TRUE(harness->StepUntil([&] { return kit.CurrentScreen() == "ResultUI"; }, 60));
    harness->Step(5 * 60); // the result is told, the buttons rise in
    if (TopScene() != "ResultUI")
        Press("Escape"); // the rating question, when it comes
    ASSERT_EQ(TopScene(), "ResultUI");

    // The result's way back is the song list; its menu bar leads home, and home to the hub.
    Press("Escape");
    ASSERT_TRUE(harness->StepUntil([&] { return kit.CurrentScreen() == "SongList"; }, 60));
    Step(30);
    ASSERT_TRUE(TabTo(kit.MenuRoot()->Find("BottomBar/Tabs/HomeUI")));
    Press("Return");
    ASSERT_TRUE(harness->StepUntil([&] { return kit.CurrentScreen() == "HomeUI"; }, 60));
    Step(30);
    ASSERT_TRUE(TabTo(kit.SceneRoot("HomeUI")->Find("BackToHub")));
    Press("Return");
    ASSERT_TRUE(harness->StepUntil([&] { return GetEngine().ActiveSceneName() == Ovo::HubScene::NAME; }, 60));
    Step(3);

    // Escape in the middle of a timeline song goes straight back to the hub.
    ASSERT_TRUE(TabTo(HubObject("TimelineGame/Play")));
    Press("Return");
    ASSERT_TRUE(harness->StepUntil([&] { return UI::instance() && UI::instance()->songUI->ActiveSelf(); }, 180));
    Press("Tab");
    Press("Return");
    ASSERT_TRUE(Ovo::Timeline::instance() && Ovo::Timeline::instance()->IsPlaying());
    Step(60);
    Press("Escape");
    ASSERT_TRUE(harness->StepUntil([&] { return GetEngine().ActiveSceneName() == Ovo::HubScene::NAME; }, 60));
}

} // namespace
} // namespace Velto::Testing
