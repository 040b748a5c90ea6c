#pragma once
// Which of a song's best results is meant.

#include <cstdint>

namespace Velto::Pellora {

enum class ScoreType : std::int32_t { Score = 0, Star = 1, Crown = 2 };

} // namespace Velto::Pellora
