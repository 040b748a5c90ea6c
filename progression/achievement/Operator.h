#pragma once
// A live condition: watches one property and reports when its comparison starts or stops
// holding. Conditions with the same property, expression and target are one Operator shared
// by every achievement that names them, unless the condition is marked for solo use.
// Owned by the AchievementManager; the Property it watches belongs to the same manager.

#include "progression/achievement/AchievementEvent.h"
#include "progression/achievement/OperatorModel.h"
#include "progression/achievement/Property.h"

#include <memory>

namespace Achievement {

class Operator {
public:
    using Listener = std::function<void(Operator&)>;

    // Null, with the log line, when the expression is not "=", ">" or "<".
    static std::unique_ptr<Operator> Create(OperatorModel data, Property& property);

    const std::string& ID() const { return m_Data.ID; }
    const OperatorModel& Data() const { return m_Data; }
    Property& WatchedProperty() const { return property; }
    std::int32_t CurrentValue() const { return currentValue; }
    bool IsCompleted() const { return m_IsCompleted; }

    // Adds a listener of both transitions. A solo operator takes one listener only: a second
    // is refused (logged, false), so that achievement never hears from this condition.
    bool AddListener(Listener onDone, Listener onUndone);

    // Clears the condition and sets its property back to its initial value (which re-evaluates it).
    void Reset();

private:
    enum class Comparison { AtLeast, Greater, Less };
    Operator(OperatorModel data, Property& property, Comparison comparison);
    void Evaluate(const Property& changed);

    OperatorModel m_Data;
    Property& property;
    Comparison comparison;
    std::int32_t currentValue { 0 }; // the property's value at its last write
    bool m_IsCompleted { false };
    Event<Operator&> OnOperatorDone;
    Event<Operator&> OnOperatorUndone;
};

} // namespace Achievement
