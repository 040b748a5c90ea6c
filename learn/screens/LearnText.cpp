/*
 * Turns practice figures into display text: percentages, result counts, timing, the hardest bars
 * and the song clock. Each function builds a new string from its arguments alone and keeps no
 * state. Words come from the localization by key, while the figures are formatted here, so their
 * layout is the same in each language.
 */
#include "learn/screens/LearnText.h"

#include "platform/ui/Localization.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace Velto::Learn::LearnText {

namespace {

constexpr const char* DOT = "  \u00B7  ";

std::string MinutesAndSeconds(double seconds)
{
    // Times below zero show as 0:00. The cast drops the fraction, so 130.9 becomes 130 and prints
    // as 2:10.
    const int whole = static_cast<int>(std::max(0.0, seconds));
    char text[16];
    std::snprintf(text, sizeof text, "%d:%02d", whole / 60, whole % 60);
    return text;
}

} // namespace

std::string Percent(double percent)
{
    char text[16];
    std::snprintf(text, sizeof text, "%.1f%%", percent);
    return text;
}

std::string Counts(const Platform::Localization& text, const PracticeResult& result)
{
    return text.Get("learn_perfect") + " " + std::to_string(result.perfect) + DOT + text.Get("learn_good") + " " + std::to_string(result.good) + DOT
        + text.Get("learn_early") + " " + std::to_string(result.early) + DOT + text.Get("learn_late") + " " + std::to_string(result.late) + "\n"
        + text.Get("learn_missed") + " " + std::to_string(result.missed) + DOT + text.Get("learn_wrong") + " " + std::to_string(result.wrongNotes);
}

std::string Timing(const Platform::Localization& text, const PracticeResult& result)
{
    // With no timed notes there is no spread or mean to show, so the line says so in words.
    if (result.timed == 0)
        return text.Get("learn_timing") + ": " + text.Get("learn_none");
    char figures[64];
    // The plus flag keeps the sign on a positive mean: a spread of 24 and a mean of 8 give "±24 ms
    // (+8 ms)".
    std::snprintf(figures, sizeof figures, " \u00B1%.0f ms (%+.0f ms)", result.spreadMs, result.meanOffsetMs);
    return text.Get("learn_timing") + figures;
}

std::string HardestBars(const Platform::Localization& text, const PracticeResult& result)
{
    std::string line = text.Get("learn_hardest") + ": ";
    if (result.hardestBars.empty())
        return line + text.Get("learn_none");
    // The bars keep the order the result gives them.
    for (std::size_t i = 0; i < result.hardestBars.size(); ++i)
        line += (i ? ", " : "") + std::to_string(result.hardestBars[i].bar);
    return line;
}

std::string Clock(double now, double length) { return MinutesAndSeconds(now) + " / " + MinutesAndSeconds(length); }

} // namespace Velto::Learn::LearnText
