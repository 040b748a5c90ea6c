/*
 * Stores the new value before announcing it, because listeners read it back.
 */
#include "progression/achievement/Property.h"

namespace Achievement {

void Property::SetValue(std::int32_t value)
{
    m_Data.currentValue = value;
    OnValueChanged.Raise(*this);
}

} // namespace Achievement
