#pragma once
// One song's best result in the profile: best score, stars and crowns, keyed by the song's
// catalog storeID (exact, case-sensitive).

#include "tilegame/model/Json.h"

#include <cstdint>
#include <string>

namespace Velto::Pellora {

struct ScoreItemModel {
    std::int32_t highestScore { 0 };
    std::int32_t highestStar { 0 }; // 0 to 3
    std::int32_t highestCrown { 0 };
    std::string itemName; // the song's storeID

    bool operator==(const ScoreItemModel&) const = default;

    // Members missing or unusable keep their defaults; `rejected` counts the unusable ones.
    static ScoreItemModel FromJson(const Json& object, int& rejected);
};

void to_json(Json& json, const ScoreItemModel& item);

} // namespace Velto::Pellora
