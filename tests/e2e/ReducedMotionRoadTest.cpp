// With reduced motion chosen, real frames of the tile game show no motion effects: the song list
// stands in its place from the first frame instead of sliding in, a run's score does not swell
// and its backdrop shows no particles while the player taps, and the result's buttons appear
// at their place instead of rising in.

#include "platform/render/ParticleSystem.h"
#include "tests/e2e/GameRoad.h"
#include "tilegame/play/Counter.h"
#include "tilegame/play/ScorePulse.h"
#include "tilegame/screens/progress/ResultSceneController.h"
#include "tilegame/screens/progress/ScreenSlide.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

namespace Velto::Testing {
namespace {

using namespace Velto::Pellora;

TEST(ReducedMotionRoadTest, NothingSlidesSwellsOrSparklesInTheTileGame)
{
    GameRoad road;
    road.StartGame();
    road.Engine().SetAccessibility({ .reducedMotion = true });

    // The main screens stand in place from their first frame.
    for (Scenes screen : { Scenes::SongList, Scenes::SettingUI, Scenes::HomeUI }) {
        SceneManager::Instance().OpenScene(screen, {}, SceneChange::Animated);
        for (int frame = 0; frame < 20; ++frame) {
            road.Harness().Step();
            road.Engine().ForEachObjectOfType<ScreenSlide>([&](ScreenSlide& slide) {
                if (slide.GetGameObject().ActiveInHierarchy())
                    EXPECT_FLOAT_EQ(slide.GetGameObject().GetTransform().LocalPosition().x, 0) << "frame " << frame;
            });
        }
    }

    // A run: every frame, from the start tile to the loss, the score keeps its size and no
    // particle flies.
    int framesWatched = 0;
    const auto still = [&] {
        ++framesWatched;
        road.Engine().ForEachObjectOfType<Platform::ParticleSystem>([](Platform::ParticleSystem& system) { EXPECT_EQ(system.ParticleCount(), 0); });
        ScorePulse* pulse = road.Run() ? road.Run()->anmScoreDisplay.Get() : nullptr;
        if (pulse) {
            EXPECT_FLOAT_EQ(pulse->GetTransform().LocalScale().x, 1);
        }
    };
    road.OpenMainGame(road.CatalogSong("auld-lang-syne"));
    ASSERT_TRUE(road.StepUntil([&] { return road.StartTileTappable(); }, 1200));
    road.TapStartTile();
    for (int note = 0; note < 6; ++note) {
        ASSERT_TRUE(road.StepUntil(
            [&] {
                still();
                NoteSimple* next = road.Notes()->GetLastNoteCanTouch();
                return next && next->GetTransform().LocalPosition().y < road.Notes()->ScreenBottomInTrack() + 700;
            },
            600));
        road.TapNextNote();
    }
    ASSERT_GT(Counter::GetQuantity(Counter::KeyScore), 0) << "the taps scored";
    ASSERT_TRUE(road.StepUntil(
        [&] {
            still();
            return road.Kit().TopSceneName() == "ContinuePopup" || road.Kit().CurrentScreen() == "ResultUI";
        },
        1800));
    EXPECT_GT(framesWatched, 60);

    // The result's buttons: below the screen, then in their place, and nowhere between.
    if (road.Kit().TopSceneName() == "ContinuePopup")
        road.TapButton(*road.Kit().SceneRoot("ContinuePopup")->Find("Box/Finish")->GetComponent<Platform::Button>());
    ASSERT_TRUE(road.StepUntil([&] { return road.Kit().CurrentScreen() == "ResultUI"; }, 120));
    auto* result = dynamic_cast<ResultSceneController*>(road.Kit().Controller("ResultUI"));
    ASSERT_NE(result, nullptr);
    std::set<float> heights;
    for (int frame = 0; frame < 6 * 60; ++frame) {
        road.Harness().Step();
        if (Platform::GameObject* buttons = result->controlButtons.Get())
            heights.insert(buttons->GetTransform().LocalPosition().y);
    }
    EXPECT_EQ(heights.size(), 2u) << "hidden, then shown";
}

// With motion, a main screen comes in from the side of the tab the player left: the song list,
// right of home, from the right; home, the first tab, always from the left.
TEST(ScreenSlideRoadTest, AMainScreenComesInFromTheSideOfTheTabItWasLeftFrom)
{
    GameRoad road;
    road.StartGame();
    const auto slideOf = [&](Scenes screen) {
        ScreenSlide* found = nullptr;
        road.Engine().ForEachObjectOfType<ScreenSlide>([&](ScreenSlide& slide) {
            if (slide.screen == screen && slide.GetGameObject().ActiveInHierarchy())
                found = &slide;
        });
        return found;
    };
    for (auto [screen, side] : { std::pair { Scenes::HomeUI, -1.0f }, std::pair { Scenes::SongList, 1.0f }, std::pair { Scenes::HomeUI, -1.0f } }) {
        SceneManager::Instance().OpenScene(screen, {}, SceneChange::Animated);
        ASSERT_TRUE(road.Harness().StepUntil([&] { return slideOf(screen) != nullptr; }, 120));
        const float entering = slideOf(screen)->GetGameObject().GetTransform().LocalPosition().x;
        EXPECT_GT(entering * side, 0) << "enters from its side";
        road.Harness().Step(30);
        EXPECT_FLOAT_EQ(slideOf(screen)->GetGameObject().GetTransform().LocalPosition().x, 0) << "and comes to rest in place";
    }
}

} // namespace
} // namespace Velto::Testing
