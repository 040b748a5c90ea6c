#include "progression/achievement/Achievement.h"

namespace Achievement {

Achievement::Achievement(AchievementModel data)
    : m_Data(std::move(data))
    , m_TotalOperator(m_Data.listConditions ? static_cast<int>(m_Data.listConditions->size()) : 0)
{
}

bool Achievement::AttachOperator(Operator& condition)
{
    // An undone condition changes nothing here: an unlocked achievement stays unlocked.
    if (!condition.AddListener([this](Operator&) { OnOperatorDone(); }, [](Operator&) {}))
        return false;
    allOperators.push_back(&condition);
    return true;
}

void Achievement::OnOperatorDone()
{
    m_OperatorCompleted = 0;
    for (const Operator* condition : allOperators)
        if (condition->IsCompleted())
            ++m_OperatorCompleted;
    // Already unlocked: a condition that went undone and done again must not announce the
    // same unlock a second time.
    if (m_OperatorCompleted == m_TotalOperator && !m_Data.isUnlocked) {
        m_Data.isUnlocked = true;
        OnAchievementCompleted.Raise(*this);
    }
}

float Achievement::Progress() const
{
    if (m_TotalOperator == 0)
        return 0.0f;
    // An unlocked achievement is complete even when it carries no live conditions (a record
    // stored as unlocked gets none) or one of them has since gone undone.
    if (m_Data.isUnlocked)
        return 1.0f;
    const float share = 1.0f / static_cast<float>(m_TotalOperator);
    float progress = 0.0f;
    for (const Operator* condition : allOperators) {
        if (condition->IsCompleted())
            progress += share;
        // A target of 0 or less has no meaningful fraction; it adds nothing until done.
        else if (condition->Data().targetValue > 0)
            progress += share * (static_cast<float>(condition->CurrentValue()) / static_cast<float>(condition->Data().targetValue));
    }
    return progress;
}

void Achievement::ResetState()
{
    m_Data.isUnlocked = false;
    m_Data.isClaimed = false;
    for (Operator* condition : allOperators)
        condition->Reset();
}

} // namespace Achievement
