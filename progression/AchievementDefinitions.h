#pragma once
// The text forms of the achievement engine's data: the shipped definitions (the property table
// and the achievement table) and the two progress snapshots the profile keeps. Readers skip the
// header row and any row they cannot use, with a warning naming it, so a damaged file loses
// only its bad rows.
//
// An achievement row is ID, title key, description key, conditions, rewards, then the flags
// hidden, active, unlocked and claimed ("x" when set) and an optional tag. The conditions are a
// JSON list of [property, expression, target] triples, the rewards one of [amount, type] pairs,
// each quoted as one CSV field; "]" alone (or "[]") is an empty list.

#include "progression/achievement/AchievementModel.h"
#include "progression/achievement/PropertyModel.h"

#include <string>
#include <string_view>
#include <vector>

namespace Velto::Pellora {

std::vector<Achievement::PropertyModel> ReadPropertyDefinitions(std::string_view csv);
std::vector<Achievement::AchievementModel> ReadAchievementDefinitions(std::string_view csv);

struct PropertySnapshot {
    std::string ID;
    int value { 0 };
};
struct AchievementStateSnapshot {
    std::string ID;
    bool unlocked { false };
    bool claimed { false };
};

std::string WritePropertySnapshot(const std::vector<PropertySnapshot>& properties);
std::vector<PropertySnapshot> ReadPropertySnapshot(std::string_view csv);
std::string WriteAchievementStateSnapshot(const std::vector<AchievementStateSnapshot>& achievements);
std::vector<AchievementStateSnapshot> ReadAchievementStateSnapshot(std::string_view csv);

} // namespace Velto::Pellora
