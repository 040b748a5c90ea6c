// Reduced motion in the timeline game, watched frame by frame: with it on, the same run is
// judged and counted exactly as with it off, while no sparks fly, the turntable stands still,
// nothing pops or flashes at the targets, and the hub's previews and song ticker hold still.

#include "platform/engine/GameObject.h"
#include "platform/render/Label.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/ScrollList.h"
#include "platform/ui/TweenPlayer.h"
#include "platform/ui/Widgets.h"
#include "tests/support/EngineTest.h"
#include "tests/timeline/game/TickerFixture.h"
#include "tests/timeline/game/TimelineFixture.h"
#include "timeline/game/AutoScroll.h"
#include "timeline/game/HubPreviews.h"
#include "timeline/game/NoteComboCallback.h"
#include "timeline/game/NoteEffect.h"

namespace Velto::Testing {
namespace {

// What a run shows and how it is judged.
struct Watched {
    std::vector<int> grades; // the judgement word's text after each press
    int perfect { 0 }, miss { 0 }, maxCombo { 0 };
    double meanMs { 0 };
    // Over every frame of the song:
    bool sparks { false };         // a particle system played
    bool turntableMoved { false }; // the turntable left its size
    bool popped { false };         // the judgement word or the combo left their size
    int effects { 0 };             // the most hit effects shown at once
    bool wordShown { false };      // the judgement word was visible after a press
};

class ReducedMotionTest : public TimelineTest {
protected:
    Watched Play(const Music& song, bool reducedMotion)
    {
        Platform::Accessibility choice = engine->GetAccessibility();
        choice.reducedMotion = reducedMotion;
        engine->SetAccessibility(choice);
        timeline->ResetCombo();
        ui->ResetStat();
        ui->gameOverUI->SetActive(false);
        EXPECT_TRUE(timeline->PlayTrack(song));
        Watched watched;
        const auto watch = [&] {
            for (const Platform::ParticleSystem* effect : timeline->effects)
                watched.sparks = watched.sparks || effect->IsPlaying();
            watched.turntableMoved = watched.turntableMoved || timeline->dishPlayer->GetTransform().LocalScale() != Platform::Vec3 { 1, 1, 1 };
            for (const Platform::Component* shown : { static_cast<const Platform::Component*>(timeline->noteComboCallback),
                     static_cast<const Platform::Component*>(timeline->comboDisplayer) })
                watched.popped = watched.popped || shown->GetTransform().LocalScale() != Platform::Vec3 { 1, 1, 1 };
            int effects = 0;
            for (const NoteEffect* effect : engine->FindObjectsOfType<NoteEffect>())
                effects += effect->GetGameObject().ActiveSelf() ? 1 : 0;
            watched.effects = std::max(watched.effects, effects);
        };
        const std::pair<double, std::size_t> presses[] = { { 1.05, 0 }, { 1.1, 2 }, { 1.25, 1 }, { 1.9, 3 } };
        for (const auto& [at, lane] : presses) {
            for (int i = 0; i < 10000 && timeline->SongTime() < at; ++i) {
                Step();
                watch();
            }
            TapLane(lane);
            Step();
            watch();
            const Platform::Label* word = timeline->noteComboCallback->displayer();
            watched.wordShown = watched.wordShown || word->color.a > 0.5f;
            watched.grades.push_back(word->text == "Miss" ? Ovo::Grade::MISS
                    : word->text == "Perfect"             ? Ovo::Grade::PERFECT
                    : word->text == "Good"                ? Ovo::Grade::GOOD
                                                          : Ovo::Grade::EARLY);
        }
        for (int i = 0; i < 20000 && !ui->gameOverUI->ActiveSelf(); ++i) {
            Step();
            watch();
        }
        watched.perfect = ui->perfect();
        watched.miss = ui->miss();
        watched.maxCombo = ui->maxCombo();
        watched.meanMs = timeline->timing.MeanMs();
        return watched;
    }
};

TEST_F(ReducedMotionTest, TheSameRunIsJudgedAlikeWhileNothingMovesForShow)
{
    BuildScene();
    const Music song = Song({ { 0.2, 60 }, { 0.4, 61 }, { 0.6, 62 }, { 1.5, 60 } });
    const Watched lively = Play(song, false);
    const Watched calm = Play(song, true);

    EXPECT_EQ(calm.grades, lively.grades);
    EXPECT_EQ(lively.grades, (std::vector<int> { Ovo::Grade::PERFECT, Ovo::Grade::EARLY, Ovo::Grade::PERFECT, Ovo::Grade::MISS }));
    EXPECT_EQ(calm.perfect, lively.perfect);
    EXPECT_EQ(calm.miss, lively.miss);
    EXPECT_EQ(calm.maxCombo, lively.maxCombo);
    EXPECT_DOUBLE_EQ(calm.meanMs, lively.meanMs);

    // Without it the screen is lively, so the watch above sees what it looks for.
    EXPECT_TRUE(lively.sparks);
    EXPECT_TRUE(lively.turntableMoved);
    EXPECT_TRUE(lively.popped);
    EXPECT_GT(lively.effects, 0);

    EXPECT_FALSE(calm.sparks);
    EXPECT_FALSE(calm.turntableMoved);
    EXPECT_FALSE(calm.popped);
    EXPECT_EQ(calm.effects, 0);
    EXPECT_TRUE(calm.wordShown) << "the grade is still told, by its word";
}

using ReducedMotionHubTest = EngineTest;

TEST_F(ReducedMotionHubTest, TheHubsPreviewsAndSongTickerHoldStill)
{
    for (const bool reducedMotion : { false, true }) {
        SCOPED_TRACE(reducedMotion ? "reduced motion" : "full motion");
        Boot();
        Platform::Accessibility choice;
        choice.reducedMotion = reducedMotion;
        engine->SetAccessibility(choice);
        Platform::GameObject& root = Platform::Ui::CreateRoot(*engine, "Hub");
        Platform::GameObject& area = Platform::Ui::CreateNode(root, "Preview");
        Ovo::HubPreviews::TravellingNotes(area, { 190, 250 }, 7);
        const auto [list, scroll] = MakeTicker(root);
        scroll.scrollSpeed = 0.5f;
        Step();
        const auto positions = [&] {
            std::vector<float> heights;
            for (const Platform::GameObject* shown : area.Find("Preview")->Children())
                heights.push_back(shown->GetTransform().LocalPosition().y);
            return heights;
        };
        const std::vector<float> before = positions();
        const float offset = list.ScrollOffset();
        ASSERT_FALSE(before.empty());
        Step(30);
        EXPECT_EQ(positions() == before, reducedMotion);
        EXPECT_EQ(list.ScrollOffset() == offset, reducedMotion);
    }
}

} // namespace
} // namespace Velto::Testing
