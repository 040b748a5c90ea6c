#pragma once
// How often an achievement repeats; the list screen has one tab per kind it shows.

namespace Achievement {

enum class AchievementType { RepeatDaily = 0, RepeatWeekly = 1, RepeatMonthly = 2, RepeatCustom = 3, Once = 4 };

} // namespace Achievement
