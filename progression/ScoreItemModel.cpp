/*
 * Reads and writes one high-score record through a single field table, so both directions use the
 * same keys.
 */
#include "progression/ScoreItemModel.h"

#include "tilegame/model/JsonFields.h"

namespace Velto::Pellora {

namespace {

// Changing a key here would leave that value at its default when an existing profile is read.
constexpr auto FIELDS = std::tuple {
    JsonField { "highestScore", &ScoreItemModel::highestScore },
    JsonField { "highestStar", &ScoreItemModel::highestStar },
    JsonField { "highestCrown", &ScoreItemModel::highestCrown },
    JsonField { "itemName", &ScoreItemModel::itemName },
};

} // namespace

ScoreItemModel ScoreItemModel::FromJson(const Json& object, int& rejected)
{
    ScoreItemModel item;
    // Adds to the caller's count, which runs across the whole list.
    rejected += JsonFields::ReadLeniently(object, item, FIELDS, "high score");
    return item;
}

void to_json(Json& json, const ScoreItemModel& item) { JsonFields::Write(json, item, FIELDS); }

} // namespace Velto::Pellora
