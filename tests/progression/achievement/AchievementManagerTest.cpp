// The achievement engine's rules with definitions handed to it directly: shared and solo
// conditions, the comparisons, unlocking, progress, resets and the logged refusals.

#include "platform/core/Log.h"
#include "progression/achievement/AchievementManager.h"

#include <gtest/gtest.h>

namespace Achievement {
namespace {

using Velto::Platform::LogCapture;
using Velto::Platform::LogLevel;

// Fills in what a definition supplies and leaves the ID alone; the manager builds that from
// property, expression and target, as in "numSongPlayed>5".
OperatorModel Condition(std::string property, std::string expression, int target, bool solo = false)
{
    OperatorModel condition;
    condition.propertyID = std::move(property);
    condition.expressionString = std::move(expression);
    condition.targetValue = target;
    condition.isSoloUse = solo;
    return condition;
}

// The condition list is set even when it is empty, which is not the same as a record whose list
// was never set.
AchievementModel Goal(std::string id, std::vector<OperatorModel> conditions, std::string tag = "")
{
    AchievementModel record;
    record.ID = std::move(id);
    record.listConditions = std::move(conditions);
    record.tag = std::move(tag);
    return record;
}

// The initial value is passed twice, as current and as starting value, so a reset returns the
// counter to where it began.
PropertyModel Counter(std::string id, int init = 0, std::string tag = "") { return PropertyModel { std::move(id), init, init, std::move(tag) }; }

class AchievementManagerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Subscribed before a test adds definitions, so the list holds each unlock of the test in
        // the order it happened.
        manager.OnAchievementUnlocked.Add([this](Achievement& unlocked) { unlockedIds.push_back(unlocked.ID()); });
    }

    // Declared before the manager, so the capture exists when the manager is built and is
    // destroyed after it.
    LogCapture log;
    AchievementManager manager;
    std::vector<std::string> unlockedIds;
};

TEST_F(AchievementManagerTest, ConditionsWithTheSameTripleShareOneOperatorUnlessSolo)
{
    // Properties have to come first: a condition naming a property that is not there yet gets no
    // operator.
    manager.InitializeProperties({ Counter("numSongPlayed"), Counter("totalNoteHit") });
    manager.InitializeAchievements({ Goal("a", { Condition("numSongPlayed", ">", 5) }), Goal("b", { Condition("numSongPlayed", ">", 5) }),
        Goal("soloA", { Condition("totalNoteHit", ">", 1, true) }), Goal("soloB", { Condition("totalNoteHit", ">", 1, true) }) });

    const Achievement* a = manager.GetAchievement("a");
    const Achievement* b = manager.GetAchievement("b");
    ASSERT_TRUE(a && b);
    ASSERT_EQ(a->Operators().size(), 1u);
    // Compares addresses: both achievements hold the very same operator, so one write to the
    // property serves both.
    EXPECT_EQ(a->Operators()[0], b->Operators()[0]);
    EXPECT_EQ(a->Data().listConditions->at(0).ID, "numSongPlayed>5");
    // The second solo condition has the same key and meets the operator that soloA already uses. A
    // solo operator takes one callback, so soloB's is refused and logged.
    EXPECT_TRUE(log.Contains("You are trying to set another call back for a Solo Operator (totalNoteHit>1), skipping..."));

    manager.SetPropertyValue("numSongPlayed", 6);
    manager.SetPropertyValue("totalNoteHit", 2);
    // The second user of the solo condition hears nothing from it and stays locked.
    EXPECT_EQ(unlockedIds, std::vector<std::string>({ "a", "b", "soloA" }));
    EXPECT_FALSE(manager.GetAchievement("soloB")->Data().isUnlocked);
}

struct ComparisonCase {
    const char* expression;
    int target;
    // This list and the next are read with the same index, so they must have the same length.
    std::vector<int> writes;         // values written in turn
    std::vector<bool> doneAfterEach; // the condition's state after each write
};

class ComparisonTest : public AchievementManagerTest, public ::testing::WithParamInterface<ComparisonCase> {};

// Separates two states: the condition may become true and false again with each write, while the
// unlocked flag, once set, stays.
TEST_P(ComparisonTest, ConditionFollowsEachWriteAndUnlockSticks)
{
    const ComparisonCase& param = GetParam();
    // The starting value 4 meets none of the conditions in the cases below, so each begins
    // incomplete.
    manager.AddAchievementProperty(Counter("p", 4));
    manager.AddAchievement(Goal("goal", { Condition("p", param.expression, param.target) }));
    const Operator* condition = manager.GetAchievement("goal")->Operators().at(0);
    EXPECT_FALSE(condition->IsCompleted()) << "nothing is evaluated before the first write";

    bool everDone = false;
    for (std::size_t i = 0; i < param.writes.size(); ++i) {
        manager.SetPropertyValue("p", param.writes[i]);
        EXPECT_EQ(condition->IsCompleted(), param.doneAfterEach[i]) << "after writing " << param.writes[i];
        // Collects the expected flag over time. For "=" with the writes 4, 5, 4, 6 the condition
        // goes false, true, false, true, but this goes false, true, true, true.
        everDone = everDone || param.doneAfterEach[i];
        EXPECT_EQ(manager.GetAchievement("goal")->Data().isUnlocked, everDone);
    }
    EXPECT_EQ(unlockedIds.size(), everDone ? 1u : 0u) << "one unlock, however often the condition flips";
}

// The other two comparisons are strict: with target 5, ">" fails at 5 and holds at 6; with target
// 3, "<" holds at 0, fails at 3 and holds again at 2.
INSTANTIATE_TEST_SUITE_P(Expressions, ComparisonTest,
    ::testing::Values(ComparisonCase { "=", 5, { 4, 5, 4, 6 }, { false, true, false, true } }, // "=" means "reached"
        ComparisonCase { ">", 5, { 5, 6, 5 }, { false, true, false } }, ComparisonCase { "<", 3, { 0, 3, 2 }, { true, false, true } }));

TEST_F(AchievementManagerTest, UnlocksOnlyWhenAllConditionsHoldAndLogsIt)
{
    manager.InitializeProperties({ Counter("x"), Counter("y") });
    manager.AddAchievement(Goal("both", { Condition("x", "=", 1), Condition("y", "=", 4) }));

    // Completes the first of two conditions, which must not be enough to unlock.
    manager.IncreaseAchievementProperty("x", 1);
    EXPECT_TRUE(unlockedIds.empty());
    manager.IncreaseAchievementProperty("y", 2);
    // Progress: one done (1/2) and y halfway (1/2 x 2/4).
    EXPECT_FLOAT_EQ(manager.GetAchievementProgress("both"), 0.75f);
    // Raises y from 2 to 4, its target, so the last open condition completes and the unlock comes
    // from this call.
    manager.IncreaseAchievementProperty("y", 2);
    EXPECT_EQ(unlockedIds, std::vector<std::string>({ "both" }));
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Achievement Completed: both"));
    EXPECT_FLOAT_EQ(manager.GetAchievementProgress("both"), 1.0f);
    // An unknown ID gives zero progress instead of failing.
    EXPECT_FLOAT_EQ(manager.GetAchievementProgress("nope"), 0.0f);
}

TEST_F(AchievementManagerTest, BadDefinitionsAreLoggedAndSkipped)
{
    Property& first = manager.AddAchievementProperty(Counter("p", 1));
    // The second definition is dropped as a whole: the caller gets the existing property, and its
    // value stays 1, not 9.
    Property& again = manager.AddAchievementProperty(Counter("p", 9));
    EXPECT_EQ(&first, &again);
    EXPECT_EQ(manager.GetPropertyValue("p"), 1);
    EXPECT_TRUE(
        log.Contains("Trying to add new achievement property, but the collection already contains the same property: p, returning existed one."));

    // One condition names an unknown property, one has an unknown expression and one is valid. The
    // achievement is still created, so a returned pointer does not mean that its conditions are
    // usable.
    ASSERT_TRUE(manager.AddAchievement(Goal("g", { Condition("missing", ">", 1), Condition("p", "!", 1), Condition("p", ">", 1) })));
    EXPECT_TRUE(log.Contains("Could not find property: missing, can't add operator...missing>1"));
    EXPECT_TRUE(log.Contains("Trying to initialize an Achievement Operator with an invalid expression string of !. Skipping..."));
    // The message is logged once for each broken condition, hence two for this single achievement.
    EXPECT_EQ(log.Count("Can NOT find suitable operator, creating Achievement failed for g"), 2);
    // The broken conditions still count: a definition that cannot be evaluated never unlocks.
    manager.SetPropertyValue("p", 2);
    EXPECT_FALSE(manager.GetAchievement("g")->Data().isUnlocked);
    // Only p > 1 holds. The two broken conditions add nothing but stay in the divisor, giving 1/3.
    EXPECT_FLOAT_EQ(manager.GetAchievementProgress("g"), 1.0f / 3.0f);

    // Unlike a repeated property, a repeated achievement returns null, and callers have to check
    // for that.
    EXPECT_EQ(manager.AddAchievement(Goal("g", {})), nullptr);
    EXPECT_TRUE(log.Contains("Trying to add new achievement, but the collection already contains the same property: g"));

    // Built without Goal so that the condition list stays unset, the case that is logged as having
    // no logic.
    AchievementModel logicless;
    logicless.ID = "free";
    ASSERT_TRUE(manager.AddAchievement(logicless));
    EXPECT_TRUE(log.Contains("List condition for achievement free is null, achievement will be created without any logic"));
    EXPECT_FLOAT_EQ(manager.GetAchievementProgress("free"), 0.0f);

    // The result -1 stands for an unknown property, so the value alone cannot tell it from a
    // counter that really holds -1.
    EXPECT_EQ(manager.GetPropertyValue("ghost"), -1);
    EXPECT_TRUE(log.Contains("Trying to get value of not-existing property: ghost returning -1"));
    manager.IncreaseAchievementProperty("ghost", 1);
    EXPECT_TRUE(log.Contains("Trying to increase value of not-existing property: ghost, skipping..."));
    manager.SetPropertyValue("ghost", 1);
    EXPECT_TRUE(log.Contains("Trying to set value of not-existing property: ghost, skipping..."));
    // A size mismatch refuses the whole batch. Had the first pair been written, p would now be 1
    // instead of 2.
    manager.SetPropertyValue(std::vector<std::string> { "p" }, std::vector<std::int32_t> { 1, 2 });
    EXPECT_TRUE(log.Contains("Size mismatched: List of properties (1) and list of values (2) are not identical in size, skipping..."));
    EXPECT_EQ(manager.GetPropertyValue("p"), 2);
}

TEST_F(AchievementManagerTest, StoredUnlockedRecordGetsNoConditions)
{
    manager.AddAchievementProperty(Counter("p"));
    AchievementModel done = Goal("done", { Condition("p", ">", 0) });
    // The flag is set before the record is added, because the manager looks at it when deciding
    // whether to build operators.
    done.isUnlocked = true;
    manager.AddAchievement(done);
    EXPECT_TRUE(manager.GetAchievement("done")->Operators().empty());
    // The value 5 would meet p > 0, but without operators nothing listens, so no second unlock is
    // announced for a stored one.
    manager.SetPropertyValue("p", 5);
    EXPECT_TRUE(unlockedIds.empty());
    // Progress is full because of the unlocked flag; the locked record without conditions above
    // reports 0.
    EXPECT_FLOAT_EQ(manager.GetAchievementProgress("done"), 1.0f);
}

TEST_F(AchievementManagerTest, ResetsByTagRestoreInitialValuesAndFlags)
{
    manager.InitializeProperties({ Counter("dailyHits", 0, "daily"), Counter("allHits", 0) });
    manager.InitializeAchievements({ Goal("today", { Condition("dailyHits", "=", 2) }, "daily"), Goal("ever", { Condition("allHits", "=", 2) }) });
    // Both counters reach 3, past their target of 2, so the tagged and the untagged goal unlock
    // together and the reset can be seen to touch just one.
    manager.SetPropertyValue(std::vector<std::string> { "dailyHits", "allHits" }, std::vector<std::int32_t> { 3, 3 });
    manager.MarkAchievementAsClaimed("today");
    ASSERT_EQ(unlockedIds.size(), 2u);

    // Resetting the achievement also puts the property it watches back to its initial value. With
    // dailyHits left at 3 the goal would still be met.
    manager.ResetAchievementsByTag("daily");
    const AchievementModel& today = manager.GetAchievement("today")->Data();
    EXPECT_FALSE(today.isUnlocked);
    EXPECT_FALSE(today.isClaimed);
    EXPECT_EQ(manager.GetPropertyValue("dailyHits"), 0);
    // The operator keeps its own completed state, so that has to be cleared along with the flags.
    EXPECT_FALSE(manager.GetAchievement("today")->Operators()[0]->IsCompleted());
    EXPECT_TRUE(manager.GetAchievement("ever")->Data().isUnlocked);
    EXPECT_EQ(manager.GetPropertyValue("allHits"), 3);

    // Reset achievements can be earned again.
    manager.SetPropertyValue("dailyHits", 2);
    EXPECT_EQ(unlockedIds.back(), "today");

    // Acts on the properties alone: the value 2 written above goes back to 0.
    manager.ResetPropertiesByTag("daily");
    EXPECT_EQ(manager.GetPropertyValue("dailyHits"), 0);
    ASSERT_EQ(manager.GetAllAchievementsDataWithTag("daily").size(), 1u);
    EXPECT_EQ(manager.GetAllAchievementsData().size(), 2u);
    // The data comes in the order of definition, so index 1 is the second counter.
    EXPECT_EQ(manager.GetAllPropertiesData()[1]->ID, "allHits");
}

} // namespace
} // namespace Achievement
