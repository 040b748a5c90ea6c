#pragma once
// A live achievement: its record and the conditions it listens to. It unlocks once every one
// of its conditions is done at the same time. Owned by the AchievementManager, which owns the
// conditions too.

#include "progression/achievement/AchievementEvent.h"
#include "progression/achievement/AchievementModel.h"
#include "progression/achievement/Operator.h"

#include <vector>

namespace Achievement {

class Achievement {
public:
    explicit Achievement(AchievementModel data);

    const std::string& ID() const { return m_Data.ID; }
    AchievementModel& Data() { return m_Data; }
    const AchievementModel& Data() const { return m_Data; }

    // Listens to one of its conditions. False when the condition refuses (a solo condition
    // already taken); the condition then never counts for this achievement.
    bool AttachOperator(Operator& condition);
    const std::vector<Operator*>& Operators() const { return allOperators; }

    // The share of its conditions met: 1/N per done condition, and (1/N) x value/target per
    // condition not yet done; 0 without conditions, 1 once unlocked.
    float Progress() const;

    // Clears the unlocked and claimed flags and resets every condition (and its property).
    void ResetState();

    Event<Achievement&> OnAchievementCompleted;

private:
    void OnOperatorDone();

    AchievementModel m_Data;
    std::vector<Operator*> allOperators; // in condition order; not owned
    int m_TotalOperator { 0 };           // conditions in the record, found or not
    int m_OperatorCompleted { 0 };       // done conditions at the last unlock test
};

} // namespace Achievement
