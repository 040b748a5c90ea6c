#pragma once
// One reward of an achievement, paid when the player claims it.

#include <cstdint>
#include <string>

namespace Achievement {

struct AchievementRewardModel {
    std::string type; // "diamond" and "life" are understood
    std::int32_t value { 0 };
};

} // namespace Achievement
