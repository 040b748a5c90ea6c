// A run in a window dragged to another shape, at each step of it: during the run the game screen
// lays itself out and the menu's bars, hidden for the run, stay hidden though the menu is built
// again; the continue pop-up keeps its countdown running; the result keeps what it told and
// records the run once; and the bars come back across the new window over the result.

#include "platform/ui/Panel.h"
#include "progression/AchievementHelper.h"
#include "tests/e2e/GameRoad.h"
#include "tilegame/play/Counter.h"
#include "tilegame/screens/menus/MainMenuController.h"
#include "tilegame/screens/progress/ResultSceneController.h"

#include <gtest/gtest.h>

namespace Velto::Testing {
namespace {

using namespace Velto::Pellora;

TEST(ResizeRoadTest, ARunGoesOnThroughNewWindowShapesAndItsResultIsRecordedOnce)
{
    GameRoad road;
    road.StartGame();
    SceneManager::Instance().LoadMenu();
    SceneManager::Instance().OpenScene(Scenes::HomeUI, {}, SceneChange::Instant);
    road.Harness().Step(30);
    road.Kit().CloseAllPopups();
    const auto resize = [&](float width, float height) {
        road.Engine().SetScreenSize({ width, height });
        road.Harness().Step(3);
    };

    road.OpenMainGame(road.CatalogSong("auld-lang-syne"));
    ASSERT_TRUE(road.StepUntil([&] { return road.StartTileTappable(); }, 1200));
    road.Harness().Step(90); // the menu switches itself off a second into the run
    ASSERT_FALSE(road.Kit().MenuRoot()->ActiveSelf());
    const MainGameSceneController* screen = road.Screen();
    resize(1280, 720);
    EXPECT_EQ(road.Screen(), screen) << "the game screen follows the window itself";
    EXPECT_FALSE(road.Kit().MenuRoot()->ActiveSelf()) << "the bars came back over the run";

    // The run ends without a tap; the continue pop-up counts down through a new shape.
    road.TapStartTile();
    ASSERT_TRUE(road.StepUntil([&] { return road.Kit().TopSceneName() == "ContinuePopup"; }, 1800));
    const Platform::GameObject* box = road.Kit().SceneRoot("ContinuePopup");
    resize(540, 960);
    EXPECT_EQ(road.Kit().SceneRoot("ContinuePopup"), box) << "the countdown was started again";
    ASSERT_TRUE(road.StepUntil([&] { return road.Kit().CurrentScreen() == "ResultUI"; }, 900)) << "the countdown never ran out";
    road.Harness().Step(300); // the result told, its buttons in
    const Platform::GameObject* result = road.Kit().SceneRoot("ResultUI");
    auto& achievements = AchievementHelper::Instance().AchievementManager();
    const int finished = achievements.GetPropertyValue("songFinish");
    const int lives = ProfileHelper::Instance().CurrentLife();

    for (const auto& [width, height] : { std::pair { 1920.0f, 1080.0f }, std::pair { 540.0f, 960.0f } }) {
        resize(width, height);
        EXPECT_EQ(road.Kit().SceneRoot("ResultUI"), result) << "the result was shown again";
        EXPECT_EQ(achievements.GetPropertyValue("songFinish"), finished) << "the run was counted again";
        EXPECT_EQ(ProfileHelper::Instance().CurrentLife(), lives);
        const auto* menu = dynamic_cast<MainMenuController*>(road.Kit().Controller("MainMenu"));
        ASSERT_NE(menu, nullptr);
        EXPECT_TRUE(road.Kit().MenuRoot()->ActiveSelf());
        EXPECT_EQ(menu->currentState, MainMenuState::ShowTopBar);
        EXPECT_NEAR(menu->topBar->GetComponent<Platform::Panel>()->Size().x, 960 * width / height, 1) << "the top bar does not span the window";
    }
}

} // namespace
} // namespace Velto::Testing
