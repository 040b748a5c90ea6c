/*
 * Plays short routines as clips on an Animator and reads back which steps ran. SetUp registers
 * clips under two trigger names and one flag. Each clip adds a letter to a shared trace per frame,
 * so the string shows the order of clips and where one was cut off. Setting a trigger or flag only
 * records it; the clips start and advance as the cases step frames.
 */
#include "platform/render/Animator.h"
#include "tests/support/HarnessTest.h"

using namespace Velto::Platform;
using namespace Velto::Testing;

namespace {

// A clip that moves its object one unit up per frame for `frames` frames, logging each step
// into `trace`, the way a real clip would animate a property.
Routine Rise(Handle<GameObject> target, std::string* trace, const char* name, int frames)
{
    for (int i = 0; i < frames; ++i) {
        // The handle is resolved again on each frame, because the object may be gone by the time
        // the clip resumes.
        if (GameObject* object = target.Get())
            object->GetTransform().Translate({ 0, 1, 0 });
        *trace += name;
        co_await NextFrame {};
    }
}

} // namespace

class AnimatorTest : public HarnessTest {
protected:
    void SetUp() override
    {
        // The base class sets up first, since the engine it provides is needed to create the
        // object.
        HarnessTest::SetUp();
        object = &GetEngine().CreateObject("effect");
        animator = &object->AddComponent<Animator>();
        Handle<GameObject> target(object);
        // A function is registered and not a routine, so each play starts a fresh clip from its
        // first frame.
        animator->AddTrigger("Hit", [this, target] { return Rise(target, &trace, "H", 3); });
        animator->AddTrigger("Fade", [this, target] { return Rise(target, &trace, "F", 2); });
        // The first clip runs when the flag turns true and logs "S"; the second runs when it turns
        // false and logs "s".
        animator->AddBool(
            "show", [this, target] { return Rise(target, &trace, "S", 1); }, [this, target] { return Rise(target, &trace, "s", 1); });
        Step(); // Start
    }

    float Height() const { return object->GetTransform().Position().y; }

    GameObject* object { nullptr };
    Animator* animator { nullptr };
    std::string trace;
};

TEST_F(AnimatorTest, ATriggerRunsItsClipToTheEnd)
{
    animator->SetTrigger("Hit");
    EXPECT_TRUE(animator->IsTriggerSet("Hit"));
    Step();
    EXPECT_FALSE(animator->IsTriggerSet("Hit")) << "consumed by the clip";
    EXPECT_EQ(animator->CurrentState(), "Hit");
    EXPECT_TRUE(animator->IsPlaying());
    Step(5);
    EXPECT_EQ(trace, "HHH");
    EXPECT_FLOAT_EQ(Height(), 3);
    EXPECT_FALSE(animator->IsPlaying());
}

TEST_F(AnimatorTest, ANewTriggerEndsTheClipOfTheLastOne)
{
    animator->SetTrigger("Hit");
    Step();
    animator->SetTrigger("Fade");
    Step(5);
    // Hit logs one step before Fade takes over, and its two remaining steps never run.
    EXPECT_EQ(trace, "HFF");
    EXPECT_EQ(animator->CurrentState(), "Fade");

    // Two in one frame: the one set last is the state that stays.
    trace.clear();
    animator->SetTrigger("Fade");
    animator->SetTrigger("Hit");
    Step(5);
    EXPECT_EQ(animator->CurrentState(), "Hit");
    EXPECT_EQ(trace.back(), 'H');
}

TEST_F(AnimatorTest, UnknownTriggersWaitAndResetClearsThem)
{
    animator->SetTrigger("life3");
    Step(3);
    EXPECT_TRUE(animator->IsTriggerSet("life3"));
    EXPECT_EQ(trace, "");
    animator->ResetTrigger("life3");
    EXPECT_FALSE(animator->IsTriggerSet("life3"));

    // A trigger set before its clip is registered runs once the clip is there.
    animator->SetTrigger("late");
    Step();
    animator->AddTrigger("late", [this] { return Rise(Handle<GameObject>(object), &trace, "L", 1); });
    Step();
    EXPECT_EQ(trace, "L");
}

TEST_F(AnimatorTest, ABoolRunsItsClipOnlyWhenItChanges)
{
    EXPECT_FALSE(animator->GetBool("show"));
    animator->SetBool("show", true);
    // Setting the value it already has starts nothing, so the trace holds a single "S".
    animator->SetBool("show", true);
    Step(3);
    EXPECT_TRUE(animator->GetBool("show"));
    EXPECT_EQ(trace, "S");
    animator->SetBool("show", false);
    Step(3);
    EXPECT_EQ(trace, "Ss");
    // A flag the scene has no clips for is still remembered.
    animator->SetBool("Combo", true);
    EXPECT_TRUE(animator->GetBool("Combo"));
}

TEST_F(AnimatorTest, BoolAndTriggerClipsRunSideBySide)
{
    animator->SetTrigger("Hit");
    animator->SetBool("show", true);
    Step(4);
    // Letters are counted and not compared in sequence, because the order of two clips within one
    // frame is not part of what is promised.
    EXPECT_EQ(std::count(trace.begin(), trace.end(), 'H'), 3);
    EXPECT_EQ(std::count(trace.begin(), trace.end(), 'S'), 1);
}

TEST_F(AnimatorTest, DeactivatingTheObjectEndsItsClipAndTriggersWaitForItsReturn)
{
    animator->SetTrigger("Hit");
    Step();
    object->SetActive(false);
    Step(5);
    EXPECT_EQ(trace, "H");
    EXPECT_FALSE(animator->IsPlaying());

    animator->SetTrigger("Fade");
    Step(3);
    EXPECT_EQ(trace, "H");
    object->SetActive(true);
    Step(3);
    // Hit is dropped for good, so its last two steps do not return. Fade, set while the object was
    // inactive, runs in full afterwards.
    EXPECT_EQ(trace, "HFF");
}
