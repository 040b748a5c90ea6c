#pragma once
// The Learn mode's texts made of figures: the results' lines and the song's clock, in the
// player's language.

#include "learn/model/PracticeResult.h"

#include <string>

namespace Velto::Platform {
class Localization;
}

namespace Velto::Learn::LearnText {

std::string Percent(double percent);                                                       // "93.5%"
std::string Counts(const Platform::Localization& text, const PracticeResult& result);      // "Perfect 40 · Good 3 · ..."
std::string Timing(const Platform::Localization& text, const PracticeResult& result);      // "Timing spread ±24 ms, 8 ms late on average"
std::string HardestBars(const Platform::Localization& text, const PracticeResult& result); // "Hardest bars: 12, 5, 7"
std::string Clock(double now, double length);                                              // "0:42 / 2:10"

} // namespace Velto::Learn::LearnText
