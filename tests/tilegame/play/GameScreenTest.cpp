// The game screen as a whole: any screen shape, the star and crown display, and the diamond
// tile with its flight to the counter.

#include "platform/render/Animator.h"
#include "platform/render/Label.h"
#include "platform/render/ParticleSystem.h"
#include "progression/ProfileHelper.h"
#include "tests/tilegame/play/PlayFixture.h"
#include "tilegame/play/DiamondEffectController.h"
#include "tilegame/play/NoteBonus.h"
#include "tilegame/play/RecordView.h"
#include "tilegame/play/RunServices.h"

#include <algorithm>

using namespace Velto;
using namespace Velto::Testing;

namespace {

class GameScreenTest : public PlayTest {};

struct ScreenCase {
    int width;
    int height;
};

// Runs the play fixture once per screen size; the size comes from the parameter, so each test must
// call Boot with it before starting a run.
class ScreenShapeTest : public PlayTest, public ::testing::WithParamInterface<ScreenCase> {};

// On a portrait screen up to 9:16 the four columns fill the width; a wider one (3:4, landscape)
// shows the 9:16 track centred, with the same tile shape and the same rows in view. Taps land on
// the notes drawn, wherever the track stands.
TEST_P(ScreenShapeTest, TheTrackKeepsItsShapeCentredAndTapsLandWhereNotesAreDrawn)
{
    const ScreenCase c = GetParam();
    Boot(c.width, c.height);
    StartRun(MakeTiles(30));
    const float width = static_cast<float>(c.width);
    const float height = static_cast<float>(c.height);
    const float trackPixels = std::min(width, height * 0.5625f);
    const float y = controller->ScreenBottomInTrack() + 100;
    EXPECT_NEAR(TrackToScreen(0, y).x, (width - trackPixels) / 2, 0.5f);
    EXPECT_NEAR(TrackToScreen(4 * 272, y).x, (width + trackPixels) / 2, 0.5f);
    // A tile is 272 by 480 track units, drawn at that shape.
    const float tileWide = TrackToScreen(272, y).x - TrackToScreen(0, y).x;
    const float tileTall = TrackToScreen(0, y + 480).y - TrackToScreen(0, y).y;
    EXPECT_NEAR(tileTall / tileWide, 480.0f / 272.0f, 0.01f);
    // Rows in view: the screen's height in tiles. 9:16 sees 4.03; a taller phone sees more.
    const float rows = height / tileTall;
    if (width / height >= 0.5625f)
        EXPECT_NEAR(rows, 4.03f, 0.403f) << "a wider screen keeps 9:16's look-ahead";
    else
        EXPECT_GT(rows, 4.03f);
    PlayByTapping(6);
    EXPECT_EQ(gameplay->CurrentGameStage(), State::Playing);
    EXPECT_GE(Score(), 10);
    EXPECT_EQ(Score(), gameplay->numTileConsumed);
}

INSTANTIATE_TEST_SUITE_P(Shapes, ScreenShapeTest,
    ::testing::Values(ScreenCase { 540, 960 }, ScreenCase { 1080, 1920 }, ScreenCase { 720, 1560 }, ScreenCase { 768, 1024 }, ScreenCase { 480, 640 },
        ScreenCase { 1280, 720 }, ScreenCase { 1280, 800 }, ScreenCase { 2560, 1080 }));

TEST_F(GameScreenTest, StarsLightTheStripAndCrownsTakeOver)
{
    StartRun(MakeTiles(9)); // stars at 3, 6 and 9 tiles, crowns at 12, 18 and 27
    Pellora::RecordView& stars = *gameplay->recordviewStars.Get();
    Pellora::RecordView& crowns = *gameplay->recordviewCrowns.Get();
    Platform::GameObject& endless = *gameplay->endlessLabel.Get();
    EXPECT_EQ(stars.Alpha(), 0);

    // Plays in short bursts so that the loop stops soon after the star is won, before later stars
    // can change what is checked.
    ASSERT_TRUE(StepUntil(
        [&] {
            PlayByTapping(0.05);
            return Stars() >= 1;
        },
        2000));
    EXPECT_EQ(gameplay->bgAnimator->CurrentState(), "FirstStar");
    Step(20);
    EXPECT_EQ(stars.LitCount(), 1);
    EXPECT_FLOAT_EQ(stars.Alpha(), 1);

    ASSERT_TRUE(StepUntil(
        [&] {
            PlayByTapping(0.05);
            return Stars() >= 3;
        },
        2000));
    EXPECT_TRUE(endless.ActiveSelf()) << "the endless label shows with the third star";
    EXPECT_EQ(gameplay->particleBubble->MaxParticles(), 50);
    EXPECT_TRUE(gameplay->particleBubble->IsVisible());
    // Keeps tapping while the time passes, so that the run is still going when the label is
    // checked.
    PlayByTapping(1.4);
    EXPECT_FALSE(endless.ActiveSelf()) << "and goes after 1.25 s";
    EXPECT_EQ(stars.LitCount(), 3);

    // Stars() counts on past three, so 4 means the first crown. That comes at 12 tiles, more than
    // the 9 in the song, so the run has to continue beyond the song's end.
    ASSERT_TRUE(StepUntil(
        [&] {
            PlayByTapping(0.05);
            return Stars() >= 4;
        },
        3000));
    PlayByTapping(0.5);
    EXPECT_EQ(gameplay->bgAnimator->CurrentState(), "FirstCrown");
    EXPECT_EQ(crowns.LitCount(), 1);
    EXPECT_FLOAT_EQ(crowns.Alpha(), 1);
    EXPECT_TRUE(gameplay->particleSnow->IsPlaying());
    PlayByTapping(1.5);
    EXPECT_EQ(stars.Alpha(), 0) << "the star strip fades out behind the crowns";
    // Makes sure the changes above happened during play and not because the run was lost.
    ASSERT_EQ(gameplay->CurrentGameStage(), State::Playing);

    // A new run puts everything back.
    gameplay->PrepareNewGame();
    Step();
    EXPECT_EQ(crowns.Alpha(), 0);
    EXPECT_EQ(gameplay->lbScoreDisplay->text, "0");
    EXPECT_FALSE(gameplay->particleSnow->IsVisible());
}

TEST_F(GameScreenTest, ADiamondTileTappedGivesADiamondAndFliesToTheCounter)
{
    Pellora::ProfileHelper& profile = Pellora::ProfileHelper::Instance();
    profile.Initialize();
    profile.InitializeUserData();
    // Read before the run, so the checks below test the gain and do not depend on what the profile
    // starts with.
    const int diamonds = profile.CurrentDiamond();
    // A chance of 1 with a limit of 1 takes luck out of whether a diamond appears and allows just
    // one in the run.
    Config().maxDiamondPerGame = 1;
    Config().diamondChance = 1.0f;
    BuildScene();
    random->floats.assign(20, 0.5f);
    StartRun(MakeTiles(3));

    // Play until the diamond, placed with the first row laid during play, comes into view.
    auto bonusInView = [&] {
        // The list stays empty until the diamond is laid, and front() on an empty list is
        // undefined.
        if (controller->BonusNotes().empty())
            return false;
        const float foot = controller->BonusNotes().front()->GetTransform().LocalPosition().y;
        return foot < controller->ScreenBottomInTrack() + 700;
    };
    ASSERT_TRUE(StepUntil(
        [&] {
            PlayByTapping(0.05);
            return bonusInView();
        },
        3000));
    ASSERT_EQ(gameplay->CurrentGameStage(), State::Playing);
    const Pellora::NoteBonus& bonus = *controller->BonusNotes().front();
    // Taken after the last round of tapping, so only the tap on the diamond can change them.
    const int score = Score();
    const int consumed = gameplay->numTileConsumed;
    Tap(TrackPoint(bonus, 240));

    EXPECT_TRUE(bonus.isFinish);
    // The profile is credited at the tap, before the flight has landed; the counter's text is
    // checked only after the flight ends.
    EXPECT_EQ(profile.CurrentDiamond(), diamonds + 1);
    EXPECT_EQ(Pellora::RunServices::ReportedAchievementCount("pickDiamondInGame"), 1);
    EXPECT_EQ(Score(), score) << "a diamond gives no score";
    EXPECT_EQ(gameplay->numTileConsumed, consumed) << "and is no tapped tile";
    Pellora::DiamondEffectController& effect = *scene.diamondEffect.Get();
    EXPECT_EQ(effect.FlightsInProgress(), 1);
    Step(60);
    EXPECT_EQ(effect.FlightsInProgress(), 0);
    EXPECT_EQ(effect.lbCounter->text, std::to_string(diamonds + 1));
    EXPECT_EQ(gameplay->diamondDropped, 1);
}

} // namespace
