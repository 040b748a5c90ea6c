/*
 * Checks the tween system from the outside: tests start tweens through Tweening, move the engine
 * clock on by a counted number of frames, then read the target's transform or colour, a callback's
 * record or the Tween handle. As 64 frames make one second, frame counts convert directly into
 * progress: 16 frames are a quarter of a 1 s tween and half of a 0.5 s one. Tests that look at a
 * value part of the way set the ease themselves, mostly Linear, so the expected number can be
 * worked out by hand. Callbacks capture test locals by reference, so those locals must outlive the
 * frames that run them.
 */
#include "platform/tween/Tweening.h"
#include "tests/platform/tween/TweenFixture.h"

#include <stdexcept>
#include <vector>

using namespace Velto::Platform;
using Velto::Testing::Swatch;
using Velto::Testing::TweenTest;

TEST_F(TweenTest, MoveFollowsItsEaseAndEndsExactlyOnce)
{
    // The start y of 100 is not zero, so a tween that wrongly counted from 0 would show. At half
    // time OutQuad gives 1 - 0.5 * 0.5 = 0.75, and 100 + 0.75 * (200 - 100) = 175.
    GameObject& object = Make();
    object.GetTransform().SetLocalPosition({ 5, 100, 0 });
    int completions = 0;
    Tween move = Tweening::MoveLocalY(object, 200, 1.0f).SetEase(Ease::OutQuad).OnComplete([&] { ++completions; });

    Tick(32); // half the time, three quarters of the way on a quadratic ease-out
    EXPECT_FLOAT_EQ(object.GetTransform().LocalPosition().y, 175);
    EXPECT_FLOAT_EQ(object.GetTransform().LocalPosition().x, 5);
    EXPECT_TRUE(move.IsActive());

    Tick(32);
    EXPECT_FLOAT_EQ(object.GetTransform().LocalPosition().y, 200);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(move.IsActive());
    // Frames past the end must neither complete the tween again nor move the object.
    Tick(10);
    EXPECT_EQ(completions, 1);
    EXPECT_FLOAT_EQ(object.GetTransform().LocalPosition().y, 200);
}

TEST_F(TweenTest, WorldMoveUnderAMovedParentLandsOnTheWorldPoint)
{
    GameObject& parent = Make("parent");
    parent.GetTransform().SetLocalPosition({ 100, 100, 0 });
    GameObject& child = engine->CreateObject("child", &parent);
    // The target is a world point, so the child's local x has to become 10 - 100 = -90 under the
    // parent at 100. No ease is set, which is fine because only the end point is read.
    Tweening::Move(child, { 10, 20, 0 }, 0.5f);
    Tick(32);
    EXPECT_FLOAT_EQ(child.GetTransform().Position().x, 10);
    EXPECT_FLOAT_EQ(child.GetTransform().Position().y, 20);
    EXPECT_FLOAT_EQ(child.GetTransform().LocalPosition().x, -90);
}

TEST_F(TweenTest, SingleAxisTweensOnOneObjectDoNotOverwriteEachOther)
{
    GameObject& object = Make();
    Tweening::MoveLocalX(object, 64, 1.0f).SetEase(Ease::Linear);
    Tweening::MoveLocalY(object, -64, 0.5f).SetEase(Ease::Linear);
    // A quarter of a second is a quarter of the x tween (64 / 4 = 16) and half of the y tween (-64
    // / 2 = -32). If either wrote the whole position, it would put back a stale value on the other
    // axis.
    Tick(16);
    EXPECT_FLOAT_EQ(object.GetTransform().LocalPosition().x, 16);
    EXPECT_FLOAT_EQ(object.GetTransform().LocalPosition().y, -32);
    // The y tween ended at frame 32, so this also checks that y holds while x plays on to frame
    // 64.
    Tick(48);
    EXPECT_FLOAT_EQ(object.GetTransform().LocalPosition().x, 64);
    EXPECT_FLOAT_EQ(object.GetTransform().LocalPosition().y, -64);
}

TEST_F(TweenTest, FadeChangesOnlyAlphaAndFillReachesItsAmount)
{
    Swatch& swatch = MakeSwatch();
    Tweening::Fade(swatch, 0.0f, 0.5f).SetEase(Ease::Linear);
    Tweening::FillTo(swatch, 1.0f, 1.0f).SetEase(Ease::Linear);
    Tweening::Scale(swatch.GetGameObject(), 2.0f, 1.0f).SetEase(Ease::Linear);
    // Three tweens share one object at different rates. After 0.25 s the fade is halfway from 1 to
    // 0, while the fill and the scale are a quarter of the way: 0.25 from 0 to 1, and 1.25 from 1
    // to 2.
    Tick(16);
    EXPECT_FLOAT_EQ(swatch.color.a, 0.5f);
    EXPECT_FLOAT_EQ(swatch.color.r, 0.2f);
    EXPECT_FLOAT_EQ(swatch.color.b, 0.6f);
    EXPECT_FLOAT_EQ(swatch.fillAmount, 0.25f);
    EXPECT_FLOAT_EQ(swatch.GetTransform().LocalScale().x, 1.25f);
    // The fade ended at frame 32 and must stay at 0 until the other two end at frame 64. Scale
    // takes a single number and applies it to all three axes.
    Tick(48);
    EXPECT_FLOAT_EQ(swatch.color.a, 0);
    EXPECT_FLOAT_EQ(swatch.fillAmount, 1);
    EXPECT_EQ(swatch.GetTransform().LocalScale(), (Vec3 { 2, 2, 2 }));
}

TEST_F(TweenTest, DelayWaitsAndTheStartValueIsReadWhenTheTweenStarts)
{
    GameObject& object = Make();
    int starts = 0;
    // The delay takes frames 1 to 32 and the move the 32 after them. OnStart is counted to show
    // that it belongs to the end of the delay and runs once.
    Tweening::MoveLocalX(object, 100, 0.5f).SetEase(Ease::Linear).SetDelay(0.5f).OnStart([&] { ++starts; });
    Tick(16);
    EXPECT_EQ(object.GetTransform().LocalPosition().x, 0);
    // Something else moves the object while the tween waits: the tween starts from there.
    object.GetTransform().SetLocalPosition({ 50, 0, 0 });
    // Frame 32 uses up the delay exactly: the tween has started but made no progress, so x is
    // still the 50 set from outside.
    Tick(16);
    EXPECT_EQ(starts, 1);
    EXPECT_FLOAT_EQ(object.GetTransform().LocalPosition().x, 50);
    // Half of the way from 50 to 100 is 75. Had the start been read when the tween was made, this
    // would be 50, half of the way from 0.
    Tick(16);
    EXPECT_FLOAT_EQ(object.GetTransform().LocalPosition().x, 75);
    Tick(16);
    EXPECT_FLOAT_EQ(object.GetTransform().LocalPosition().x, 100);
    EXPECT_EQ(starts, 1);
}

TEST_F(TweenTest, RelativeMoveAndFromValue)
{
    GameObject& camera = Make("camera");
    camera.GetTransform().SetLocalPosition({ 0, 300, 0 });
    // Relative makes -120 a distance and not a destination: 300 - 120 = 180.
    Tweening::MoveLocalY(camera, -120, 0.5f).SetRelative().SetEase(Ease::OutQuad);

    Swatch& swatch = MakeSwatch();
    // The swatch's alpha is 1 to begin with, the same as the fade's target, so only the from value
    // can make it 0.
    Tweening::Fade(swatch, 1.0f, 0.5f).SetDelay(1.0f).SetFrom(0.0f);
    // The from value is in place at once, before the delay runs out.
    EXPECT_EQ(swatch.color.a, 0);

    Tick(32);
    EXPECT_FLOAT_EQ(camera.GetTransform().LocalPosition().y, 180);
    EXPECT_EQ(swatch.color.a, 0);
    // With the 32 frames before, this makes 96: 64 of delay and 32 of fading.
    Tick(64);
    EXPECT_FLOAT_EQ(swatch.color.a, 1);
}

TEST_F(TweenTest, ScaledTweensStopWithTheTimeScaleAndUnscaledOnesDoNot)
{
    GameObject& scaled = Make("scaled");
    GameObject& unscaled = Make("unscaled");
    Tweening::MoveLocalX(scaled, 64, 1.0f).SetEase(Ease::Linear);
    Tweening::MoveLocalX(unscaled, 64, 1.0f).SetEase(Ease::Linear).SetClock(TweenClock::Unscaled);
    // The scale is changed after both tweens exist, so it has to act on tweens already running.
    engine->SetTimeScale(0);
    Tick(32);
    EXPECT_EQ(scaled.GetTransform().LocalPosition().x, 0);
    EXPECT_FLOAT_EQ(unscaled.GetTransform().LocalPosition().x, 32);
    engine->SetTimeScale(0.5f);
    // 32 frames at half speed are 0.25 s of scaled time, so x is 64 / 4 = 16. The time spent at
    // scale 0 adds nothing.
    Tick(32);
    EXPECT_FLOAT_EQ(scaled.GetTransform().LocalPosition().x, 16);
}

TEST_F(TweenTest, LoopsRestartOrYoyoAndCompleteAfterTheLastOne)
{
    struct Case {
        LoopType type;
        int loops;
        float atMiddleOfSecondLoop;
        float atEnd;
    };
    // Halfway through the second loop both types stand at 32, Restart on its way out and Yoyo on
    // its way back, so the end value tells them apart. Yoyo ends at its start after an even number
    // of loops and at the far end after an odd one.
    const Case cases[] = {
        { LoopType::Restart, 2, 32, 64 },
        { LoopType::Yoyo, 2, 32, 0 },
        { LoopType::Yoyo, 3, 32, 64 },
    };
    for (const Case& c : cases) {
        GameObject& object = Make();
        int completions = 0;
        Tweening::MoveLocalX(object, 64, 0.5f).SetEase(Ease::Linear).SetLoops(c.loops, c.type).OnComplete([&] { ++completions; });
        // A loop is 32 frames, so frame 48 is the middle of the second.
        Tick(48);
        EXPECT_FLOAT_EQ(object.GetTransform().LocalPosition().x, c.atMiddleOfSecondLoop) << c.loops;
        // This runs past the last loop on purpose, so a second completion or an extra loop would
        // be seen.
        Tick(32 * c.loops);
        EXPECT_FLOAT_EQ(object.GetTransform().LocalPosition().x, c.atEnd) << c.loops;
        EXPECT_EQ(completions, 1) << c.loops;
    }
}

TEST_F(TweenTest, EndlessLoopRunsUntilKilledAndCompletingEndsItsCurrentLoop)
{
    GameObject& object = Make();
    int completions = 0;
    Tween pulse = Tweening::MoveLocalX(object, 64, 0.5f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo).OnComplete([&] { ++completions; });
    // 264 frames are eight loops of 32 and 8 frames more. The ninth loop, index 8, goes outward
    // again, and a quarter of it is 64 / 4 = 16.
    Tick(64 * 4 + 8); // within the seconds before the decorations rest
    EXPECT_LT(Engine::DECORATION_REST_SECONDS, 64 * 4 + 8);
    EXPECT_TRUE(pulse.IsActive());
    EXPECT_FLOAT_EQ(object.GetTransform().LocalPosition().x, 16);
    // An endless tween has no last loop to jump to, so completing it uses the end of the loop it
    // is in and still runs OnComplete.
    pulse.Kill(KillMode::Complete);
    // In an even loop (going out) the end of the loop is the far end.
    EXPECT_FLOAT_EQ(object.GetTransform().LocalPosition().x, 64);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(pulse.IsActive());
}

// Left alone, an endless pulse finishes the cycle it is in and holds at its start, asking for no
// frames; the player's next input sets it going from there. A tween with an end plays on.
TEST_F(TweenTest, EndlessLoopsRestAtTheirStartWhileThePlayerIsAwayAndGoOnAtTheNextInput)
{
    GameObject& badge = Make("badge");
    GameObject& slide = Make("slide");
    Tick(32); // the pulse starts half a cycle out of step with the clock
    Tween pulse = Tweening::MoveLocalX(badge, 64, 0.5f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo);
    // The slide takes 512 frames. The checks below need it unfinished after away + 48 of them and
    // finished after away + 240, so a much different rest time needs a different duration here.
    Tweening::MoveLocalX(slide, 64, 8.0f).SetEase(Ease::Linear);
    const int away = static_cast<int>(Engine::DECORATION_REST_SECONDS * 64);
    // A full cycle, out and back, is 64 frames. With a rest time of whole seconds the pulse is now
    // 48 frames into its cycle, halfway back, hence 32. Stopping at once would have left it at the
    // far end, 64.
    Tick(away - 32 + 16); // a quarter of a cycle past the moment the player counts as away
    EXPECT_FLOAT_EQ(badge.GetTransform().LocalPosition().x, 32) << "it finishes the cycle it is in";
    Tick(64);
    EXPECT_FLOAT_EQ(badge.GetTransform().LocalPosition().x, 0);
    EXPECT_TRUE(pulse.IsActive());
    EXPECT_LT(slide.GetTransform().LocalPosition().x, 64) << "a tween that ends is no decoration";
    EXPECT_LE(engine->NextFrameWanted(), engine->GetTime().realtimeSinceStartup) << "the slide still wants frames";
    // With the slide over, only the held pulse is left, and the next frame wanted can move far
    // into the future.
    Tick(64 * 3);
    EXPECT_FLOAT_EQ(badge.GetTransform().LocalPosition().x, 0);
    EXPECT_FLOAT_EQ(slide.GetTransform().LocalPosition().x, 64);
    Tick();
    EXPECT_GT(engine->NextFrameWanted(), engine->GetTime().realtimeSinceStartup + 1000) << "a held pulse asks for no frames";

    engine->GetInput().KeyDown(Key::Tab);
    // The pulse sets out from its start, not from where it would have been had it never rested: 16
    // of 32 frames give 32.
    Tick(16);
    EXPECT_FLOAT_EQ(badge.GetTransform().LocalPosition().x, 32);
}

TEST_F(TweenTest, IntCounterCountsEveryWholeNumberOnceAfterItsDelay)
{
    // The result screen's score: 0 to 37 in 1 s, starting after 0.5 s.
    std::vector<int> shown;
    Tweening::Int(0, 37, 1.0f, [&](int value) { shown.push_back(value); }).SetDelay(0.5f);
    // One frame short of the 32 frames of delay, so even the starting 0 must not have been
    // reported.
    Tick(31);
    EXPECT_TRUE(shown.empty());
    Tick(100);
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.front(), 0);
    EXPECT_EQ(shown.back(), 37);
    // The 64 frames of counting are more than the 38 numbers from 0 to 37, so a callback on each
    // frame would repeat some. Strictly rising values show that it runs only when the whole number
    // changes.
    for (std::size_t i = 1; i < shown.size(); ++i)
        EXPECT_GT(shown[i], shown[i - 1]);
}

TEST_F(TweenTest, FloatCounterWithOvershootingEase)
{
    std::vector<float> values;
    Tweening::Float(0, 10, 1.0f, [&](float v) { values.push_back(v); }).SetEase(Ease::OutBack);
    Tick(64);
    // One call a frame, with no extra call for the start value. OutBack goes past its target and
    // returns, so the values must not be clamped to 10 on the way, yet the last one lands on it.
    ASSERT_EQ(values.size(), 64u);
    EXPECT_GT(*std::max_element(values.begin(), values.end()), 10.5f);
    EXPECT_FLOAT_EQ(values.back(), 10);
}

TEST_F(TweenTest, KillStopsWhereItIsOrCompletes)
{
    GameObject& stopped = Make("stopped");
    GameObject& completed = Make("completed");
    // The two completions add 1 and 10, so the sum says which ran: 10 means b's alone.
    int calls = 0;
    Tween a = Tweening::MoveLocalX(stopped, 64, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++calls; });
    Tween b = Tweening::MoveLocalX(completed, 64, 1.0f).SetEase(Ease::Linear).OnComplete([&] { calls += 10; });
    Tick(16);
    a.Kill();
    b.Kill(KillMode::Complete);
    EXPECT_FLOAT_EQ(stopped.GetTransform().LocalPosition().x, 16);
    EXPECT_FLOAT_EQ(completed.GetTransform().LocalPosition().x, 64);
    EXPECT_EQ(calls, 10);
    Tick(64);
    EXPECT_FLOAT_EQ(stopped.GetTransform().LocalPosition().x, 16);
    EXPECT_EQ(calls, 10);
    // Killing twice, or through a stale handle, is harmless.
    a.Kill(KillMode::Complete);
    Tween().Kill();
    EXPECT_EQ(calls, 10);
}

TEST_F(TweenTest, KillTweensOfTargetLeavesOtherTargetsAlone)
{
    Swatch& face = MakeSwatch();
    Swatch& other = MakeSwatch();
    Tweening::Fade(face, 0.1f, 1.0f);
    Tweening::FillTo(face, 1.0f, 1.0f);
    Tween kept = Tweening::Fade(other, 0.1f, 1.0f);
    // The fades are under way, not just created, when they are killed. The count returned covers
    // both the fade and the fill on this target.
    Tick(8);
    EXPECT_TRUE(Tweening::IsTweening(face));
    EXPECT_EQ(Tweening::KillTweensOf(face), 2);
    EXPECT_FALSE(Tweening::IsTweening(face));
    EXPECT_TRUE(kept.IsActive());
    // A new set-up of a pooled note stops its fades and sets the alpha itself.
    face.color.a = 1;
    // A fade still alive would overwrite the alpha of 1 in these frames.
    Tick(8);
    EXPECT_EQ(face.color.a, 1);
}

TEST_F(TweenTest, TweenOfADestroyedTargetStopsWithoutItsCompletion)
{
    Swatch& swatch = MakeSwatch();
    GameObject& mover = Make("mover");
    GameObject& label = Make("label");
    int completions = 0;
    Tween fade = Tweening::Fade(swatch, 0, 0.5f).OnComplete([&] { ++completions; });
    Tween move = Tweening::MoveLocalX(mover, 10, 0.5f).OnComplete([&] { ++completions; });
    int lastShown = -1;
    // A counter's callback touches the label; tied to it, it never runs once the label is gone.
    Tween count = Tweening::Int(0, 100, 0.5f, [&lastShown, &label](int v) {
        lastShown = v;
        (void)label.Name();
    }).SetTarget(label);
    Tick(4);
    engine->Destroy(swatch.GetGameObject());
    engine->Destroy(mover);
    engine->Destroy(label);
    // The last value is noted one frame after the Destroy calls, so only later calls count as
    // wrong. The 64 frames that follow are twice the tweens' length, enough for a completion to
    // show.
    Tick(1);
    const int shownWhenDestroyed = lastShown;
    Tick(64);
    EXPECT_FALSE(fade.IsActive());
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(count.IsActive());
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(lastShown, shownWhenDestroyed);
}

TEST_F(TweenTest, CallbacksMayKillTweensAndStartNewOnesSafely)
{
    GameObject& object = Make();
    // Declared before the tween is made, because the callback captures the handle by reference and
    // needs the value assigned afterwards.
    Tween self;
    std::vector<std::string> order;
    self = Tweening::MoveLocalX(object, 64, 1.0f).SetEase(Ease::Linear).OnUpdate([&] {
        if (object.GetTransform().LocalPosition().x >= 16)
            self.Kill();
    });
    Tweening::DelayedCall(0.25f, [&] {
        order.push_back("first");
        // A chained tween begins on the next frame.
        Tweening::DelayedCall(0, [&] { order.push_back("second"); });
    });
    // Both callbacks act on frame 16: x reaches 64 / 4 = 16 and the tween kills itself from its
    // own update, while the 0.25 s call adds a new tween during the same pass.
    Tick(16);
    EXPECT_FALSE(self.IsActive());
    EXPECT_EQ(order, (std::vector<std::string> { "first" }));
    Tick(1);
    EXPECT_EQ(order, (std::vector<std::string> { "first", "second" }));
    Tick(8);
    EXPECT_FLOAT_EQ(object.GetTransform().LocalPosition().x, 16);
}

TEST_F(TweenTest, ThrowingCallbackIsLoggedAndOtherTweensGoOn)
{
    GameObject& object = Make();
    Tweening::DelayedCall(0.1f, [] { throw std::runtime_error("bad handler"); });
    Tweening::MoveLocalX(object, 64, 0.5f).SetEase(Ease::Linear);
    // The throw comes on frame 7, the first at or past 0.1 s, well within the move's 32 frames.
    Tick(32);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "bad handler"));
    EXPECT_FLOAT_EQ(object.GetTransform().LocalPosition().x, 64);
}

TEST_F(TweenTest, PausedTweenHoldsItsPlaceAndResumes)
{
    GameObject& object = Make();
    Tween move = Tweening::MoveLocalX(object, 64, 1.0f).SetEase(Ease::Linear);
    Tick(16);
    move.Pause();
    EXPECT_FALSE(move.IsPlaying());
    // Paused frames do not count towards Elapsed, so 48 more frames after Play complete the
    // second.
    Tick(32);
    EXPECT_FLOAT_EQ(object.GetTransform().LocalPosition().x, 16);
    EXPECT_FLOAT_EQ(move.Elapsed(), 0.25f);
    move.Play();
    Tick(48);
    EXPECT_FLOAT_EQ(object.GetTransform().LocalPosition().x, 64);
}

TEST_F(TweenTest, HandleOfAFinishedTweenNeverControlsTheTweenThatReusesItsRecord)
{
    GameObject& object = Make();
    Tween old = Tweening::MoveLocalX(object, 10, 0.0f);
    Tick(2);
    ASSERT_FALSE(old.IsActive());
    Tween reused = Tweening::MoveLocalX(object, 64, 1.0f).SetEase(Ease::Linear);
    // Neither call may reach the new tween: Kill would stop it before it moved, and a delay of 5 s
    // would keep it waiting past the 64 frames below.
    old.Kill();
    old.SetDelay(5);
    Tick(64);
    EXPECT_FLOAT_EQ(object.GetTransform().LocalPosition().x, 64);
    EXPECT_FALSE(reused.IsActive());
}

TEST_F(TweenTest, TweensEndWithTheirEngine)
{
    GameObject& object = Make();
    Tween move = Tweening::MoveLocalX(object, 64, 1.0f);
    // The handle outlasts the engine its tween ran in. It must report inactive and ignore Kill,
    // and the object is not touched again.
    Boot();
    EXPECT_FALSE(move.IsActive());
    move.Kill(KillMode::Complete);
    Tick(4);
}
