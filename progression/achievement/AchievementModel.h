#pragma once
// The stored form of one achievement: its conditions, rewards and state flags.

#include "progression/achievement/AchievementRewardModel.h"
#include "progression/achievement/OperatorModel.h"

#include <optional>
#include <string>
#include <vector>

namespace Achievement {

inline constexpr const char* ACHIEVEMENT_TAG_DAILY = "daily";

struct AchievementModel {
    std::string ID;
    // Absent (not merely empty) when the definition gave no condition list at all.
    std::optional<std::vector<OperatorModel>> listConditions;
    std::string title; // a localization key
    std::string description;
    std::string icon;
    std::vector<AchievementRewardModel> listReward;
    bool isActive { false };
    bool isHidden { false };
    bool isClaimed { false };
    bool isUnlocked { false };
    std::string tag; // "daily" marks daily achievements
};

} // namespace Achievement
