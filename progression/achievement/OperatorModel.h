#pragma once
// One condition of an achievement: a property compared with a target.

#include <cstdint>
#include <string>

namespace Achievement {

struct OperatorModel {
    std::string ID; // filled in by the manager: property, expression and target joined
    std::string propertyID;
    std::string expressionString; // "=", ">" or "<"
    std::int32_t targetValue { 0 };
    bool isSoloUse { false }; // the condition may serve one achievement only
};

} // namespace Achievement
