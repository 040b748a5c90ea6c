/*
 * Turns writes to one property into done and undone events. Create resolves the expression text,
 * the constructor subscribes to the property, and from then on each write runs Evaluate, which
 * raises an event only when the result changes. Achievements receive the events through
 * AddListener and read the stored state back when they recount.
 */
#include "progression/achievement/Operator.h"

#include "platform/core/Log.h"

namespace Achievement {

using Velto::Platform::Log;

std::unique_ptr<Operator> Operator::Create(OperatorModel data, Property& property)
{
    Comparison comparison;
    if (data.expressionString == "=")
        comparison = Comparison::AtLeast;
    else if (data.expressionString == ">")
        comparison = Comparison::Greater;
    else if (data.expressionString == "<")
        comparison = Comparison::Less;
    else {
        Log::Warning("Trying to initialize an Achievement Operator with an invalid expression string of " + data.expressionString + ". Skipping...");
        return nullptr;
    }
    // The constructor is private, which rules out make_unique.
    return std::unique_ptr<Operator>(new Operator(std::move(data), property, comparison));
}

Operator::Operator(OperatorModel data, Property& property, Comparison comparison)
    : m_Data(std::move(data))
    , property(property)
    , comparison(comparison)
{
    // The listener holds this object's address, so an operator must stay where it was created;
    // Create therefore returns it on the heap.
    property.OnValueChanged.Add([this](Property& changed) { Evaluate(changed); });
}

bool Operator::AddListener(Listener onDone, Listener onUndone)
{
    // Both events gain their listeners together, so counting one of them is enough.
    if (m_Data.isSoloUse && OnOperatorDone.Count() > 0) {
        Log::Warning("You are trying to set another call back for a Solo Operator (" + m_Data.ID + "), skipping...");
        return false;
    }
    OnOperatorDone.Add(std::move(onDone));
    OnOperatorUndone.Add(std::move(onUndone));
    return true;
}

void Operator::Reset()
{
    // Cleared before the property is written, so the re-evaluation raises no undone event. A
    // condition that holds at the initial value is announced as done again: "<" with target 5 and
    // initial value 0.
    m_IsCompleted = false;
    currentValue = 0;
    property.Reset();
}

void Operator::Evaluate(const Property& changed)
{
    currentValue = changed.Value();
    bool holds = false;
    switch (comparison) {
    // "=" means "has reached": counters only grow, so passing the target counts too.
    case Comparison::AtLeast: holds = currentValue >= m_Data.targetValue; break;
    case Comparison::Greater: holds = currentValue > m_Data.targetValue; break;
    case Comparison::Less: holds = currentValue < m_Data.targetValue; break;
    }
    // With "=" and target 10, going from 9 to 10 raises done, 10 to 12 raises nothing, and 12 to 3
    // raises undone. The flag is set before raising because listeners count completed conditions
    // through it.
    if (holds && !m_IsCompleted) {
        m_IsCompleted = true;
        OnOperatorDone.Raise(*this);
    } else if (!holds && m_IsCompleted) {
        m_IsCompleted = false;
        OnOperatorUndone.Raise(*this);
    }
}

} // namespace Achievement
