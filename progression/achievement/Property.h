#pragma once
// A live achievement property: a named counter whose every write is announced to the
// conditions that watch it. Owned by the AchievementManager.

#include "progression/achievement/AchievementEvent.h"
#include "progression/achievement/PropertyModel.h"

namespace Achievement {

class Property {
public:
    explicit Property(PropertyModel data) : m_Data(std::move(data)) {}

    const std::string& ID() const { return m_Data.ID; }
    const std::string& Tag() const { return m_Data.tag; }
    const PropertyModel& Data() const { return m_Data; }

    std::int32_t Value() const { return m_Data.currentValue; }
    // Raises OnValueChanged on every write, also when the value stays the same, so a condition
    // re-evaluates whenever a property is reported.
    void SetValue(std::int32_t value);
    void Reset() { SetValue(m_Data.initValue); }

    Event<Property&> OnValueChanged;

private:
    PropertyModel m_Data;
};

} // namespace Achievement
