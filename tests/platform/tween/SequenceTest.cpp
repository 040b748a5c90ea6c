/*
 * Checks how sequences lay tweens, intervals, callbacks and nested sequences on one timeline, and
 * how they loop, complete, get killed and refuse changes. Each test builds its sequence before the
 * first tick, then steps frames of 1/64 s and compares positions and callback records at chosen
 * moments. Most moves are linear over distances such as 64, so the expected values are exact
 * fractions of the way.
 */
#include "platform/tween/Tweening.h"
#include "tests/platform/tween/TweenFixture.h"

#include <cmath>
#include <string>
#include <vector>

using namespace Velto::Platform;
using Velto::Testing::Swatch;
using Velto::Testing::TweenTest;

using Events = std::vector<std::string>;

TEST_F(TweenTest, SequencePlacesAppendJoinIntervalAndCallbacksInTime)
{
    GameObject& object = Make();
    Swatch& swatch = MakeSwatch();
    Events events;
    // Makes a callback that appends one word to the shared list. It holds the list by reference
    // and the text as a pointer, which is enough for string literals.
    auto mark = [&](const char* what) { return [&events, what] { events.push_back(what); }; };

    Sequence sequence = Tweening::NewSequence();
    // The timeline is: move x from 0 to 0.5 s with the fade beside it from 0 to 0.25 s, an
    // interval up to 0.75 s, a callback there, then move y up to 1.0 s. The inserted callback sits
    // at an absolute 0.125 s and adds no length.
    sequence.Append(Tweening::MoveLocalX(object, 64, 0.5f).SetEase(Ease::Linear))
        .Join(Tweening::Fade(swatch, 0, 0.25f).SetEase(Ease::Linear))
        .AppendInterval(0.25f)
        .AppendCallback(mark("after interval"))
        .Append(Tweening::MoveLocalY(object, 32, 0.25f).SetEase(Ease::Linear).OnComplete(mark("moved up")))
        .InsertCallback(0.125f, mark("early"));
    sequence.OnComplete(mark("done"));
    EXPECT_FLOAT_EQ(sequence.Duration(), 1.0f);

    Tick(16); // 0.25 s: the joined fade is over, the move half way
    EXPECT_FLOAT_EQ(swatch.color.a, 0);
    EXPECT_FLOAT_EQ(object.GetTransform().LocalPosition().x, 32);
    EXPECT_EQ(events, (Events { "early" }));

    Tick(32); // 0.75 s: the interval has passed, the second move has not begun
    EXPECT_FLOAT_EQ(object.GetTransform().LocalPosition().x, 64);
    // Compared exactly: at 0.75 s the second move may not have written anything yet.
    EXPECT_EQ(object.GetTransform().LocalPosition().y, 0);
    EXPECT_EQ(events, (Events { "early", "after interval" }));

    Tick(8);
    EXPECT_FLOAT_EQ(object.GetTransform().LocalPosition().y, 16);
    Tick(8);
    EXPECT_FLOAT_EQ(object.GetTransform().LocalPosition().y, 32);
    // The last tween and the sequence end on the same frame, and the tween's own completion comes
    // first.
    EXPECT_EQ(events, (Events { "early", "after interval", "moved up", "done" }));
    EXPECT_FALSE(sequence.IsActive());
}

TEST_F(TweenTest, ConsecutiveTweensOfOneValueChainFromWhereThePreviousEnded)
{
    GameObject& object = Make();
    Sequence sequence = Tweening::NewSequence();
    sequence.Append(Tweening::MoveLocalX(object, 64, 0.5f).SetEase(Ease::Linear)).Append(Tweening::MoveLocalX(object, 0, 0.5f).SetEase(Ease::Linear));
    // 48 frames are 0.75 s, half way through the second move. It runs from 64 back to 0, so x is
    // 32; had it read its start value when built, it would be going from 0 to 0.
    Tick(48);
    EXPECT_FLOAT_EQ(object.GetTransform().LocalPosition().x, 32);
    // Once the first move is over it no longer writes, so other code may move the object too.
    Tick(16);
    object.GetTransform().SetLocalPosition({ 0, 7, 0 });
    Tick(1);
    EXPECT_EQ(object.GetTransform().LocalPosition().y, 7);
}

TEST_F(TweenTest, CountdownJoinsAFillWithStepsAndCompletesAfterItsDuration)
{
    // The continue pop-up: 8 s, a label stepping down each second, the fill running alongside.
    Swatch& ring = MakeSwatch();
    constexpr float duration = 8;
    constexpr float step = 1;
    float remaining = duration;
    std::vector<int> shown;
    bool finished = false;

    Sequence steps = Tweening::NewSequence();
    // Rounding up gives a duration that is no multiple of the step one more tick; here it is 8 / 1
    // = 8 rounds.
    for (int i = 0; i < static_cast<int>(std::ceil(duration / step)); ++i)
        steps.AppendInterval(step).AppendCallback([&] {
            // The subtraction comes before the record, so the first number shown is 7, after one
            // second, and the last is 0.
            remaining -= step;
            shown.push_back(static_cast<int>(remaining));
        });
    Sequence countdown = Tweening::NewSequence();
    // A whole sequence can be joined like a tween; its callbacks then run on the outer timeline.
    countdown.Append(Tweening::FillTo(ring, 1, duration).SetEase(Ease::Linear)).Join(steps);
    countdown.OnComplete([&] { finished = true; });

    Tick(64 * 4);
    EXPECT_FLOAT_EQ(ring.fillAmount, 0.5f);
    EXPECT_EQ(shown, (std::vector<int> { 7, 6, 5, 4 }));
    // This stops on frame 511, one short of 8 s, so finishing a frame early would be caught.
    Tick(64 * 4 - 1);
    EXPECT_FALSE(finished);
    Tick(1);
    EXPECT_TRUE(finished);
    EXPECT_EQ(shown, (std::vector<int> { 7, 6, 5, 4, 3, 2, 1, 0 }));
    EXPECT_FLOAT_EQ(ring.fillAmount, 1);
}

TEST_F(TweenTest, KillingASequenceStopsItsTweensOrCompletesEverything)
{
    GameObject& stoppedObject = Make("stopped");
    GameObject& completedObject = Make("completed");
    Events events;
    auto build = [&](GameObject& object, const char* name) {
        Sequence s = Tweening::NewSequence();
        s.Append(Tweening::MoveLocalX(object, 64, 0.5f).SetEase(Ease::Linear))
            .AppendCallback([&events, name] { events.push_back(name); })
            .Append(Tweening::MoveLocalY(object, 64, 0.5f).SetEase(Ease::Linear));
        return s;
    };
    Sequence stopped = build(stoppedObject, "stopped callback");
    Sequence completed = build(completedObject, "completed callback");
    Tick(16);
    // After 16 frames x is 32. A plain Kill leaves it there and drops the callback still to come.
    stopped.Kill();
    completed.Kill(KillMode::Complete);
    // Read before another tick, so completing has to run the pending callback and set both end
    // values within Kill itself.
    EXPECT_EQ(events, (Events { "completed callback" }));
    EXPECT_EQ(completedObject.GetTransform().LocalPosition(), (Vec3 { 64, 64, 0 }));
    Tick(64);
    EXPECT_EQ(stoppedObject.GetTransform().LocalPosition(), (Vec3 { 32, 0, 0 }));
    EXPECT_EQ(events, (Events { "completed callback" }));
}

TEST_F(TweenTest, SequenceLoopsReplayTheirCallbacks)
{
    GameObject& object = Make();
    int beats = 0;
    int completions = 0;
    Sequence pulse = Tweening::NewSequence();
    pulse.Append(Tweening::MoveLocalX(object, 64, 0.25f).SetEase(Ease::Linear)).AppendCallback([&] { ++beats; });
    pulse.SetLoops(3).OnComplete([&] { ++completions; });
    // 24 frames are 0.375 s: one loop of 0.25 s and half of the next, hence one beat and x = 32.
    Tick(16 + 8); // half way through the second loop: the move started again from its start value
    EXPECT_EQ(beats, 1);
    EXPECT_FLOAT_EQ(object.GetTransform().LocalPosition().x, 32);
    // Frame 64 is 1 s, beyond the 0.75 s of three loops, so a fourth beat or a second completion
    // would show.
    Tick(40);
    EXPECT_EQ(beats, 3);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, DestroyedTargetInsideASequenceIsSkippedAndTheRestPlays)
{
    GameObject& doomed = Make("doomed");
    GameObject& survivor = Make("survivor");
    bool done = false;
    Sequence sequence = Tweening::NewSequence();
    sequence.Append(Tweening::MoveLocalX(doomed, 64, 0.5f)).Join(Tweening::MoveLocalX(survivor, 64, 0.5f).SetEase(Ease::Linear));
    sequence.OnComplete([&] { done = true; });
    Tick(8);
    // Destroyed at 0.125 s, while both moves are running.
    engine->Destroy(doomed);
    Tick(32);
    // The sequence still reports completion, although a single tween whose target is destroyed
    // does not.
    EXPECT_TRUE(done);
    EXPECT_FLOAT_EQ(survivor.GetTransform().LocalPosition().x, 64);
}

TEST_F(TweenTest, SequenceRefusesChangesOnceStartedAndTweensAlreadyPlaced)
{
    GameObject& object = Make();
    Tween move = Tweening::MoveLocalX(object, 64, 0.5f).SetEase(Ease::Linear);
    Sequence first = Tweening::NewSequence();
    Sequence second = Tweening::NewSequence();
    first.Append(move);
    // The move already belongs to the first sequence, so this adds nothing and the second stays at
    // length 0.
    second.Append(move);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "belongs to another sequence"));
    EXPECT_FLOAT_EQ(second.Duration(), 0);

    // One frame is enough to start the first sequence and close it to changes.
    Tick(1);
    // The refused interval would have made the length 5.5 s; the call can still be chained.
    first.AppendInterval(5).AppendCallback([] {});
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "cannot change once it has started"));
    EXPECT_FLOAT_EQ(first.Duration(), 0.5f);

    // An endless tween inside a sequence plays once, or the sequence could never end.
    Tween endless = Tweening::MoveLocalY(object, 1, 0.25f).SetLoops(-1);
    Sequence third = Tweening::NewSequence();
    third.Append(endless);
    EXPECT_FLOAT_EQ(third.Duration(), 0.25f);
}
