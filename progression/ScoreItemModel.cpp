#include "progression/ScoreItemModel.h"

#include "tilegame/model/LenientJson.h"

namespace Velto::Pellora {

ScoreItemModel ScoreItemModel::FromJson(const Json& object, int& rejected)
{
    constexpr const char* RECORD = "high score";
    ScoreItemModel item;
    rejected += !LenientJson::Read(object, "highestScore", item.highestScore, RECORD);
    rejected += !LenientJson::Read(object, "highestStar", item.highestStar, RECORD);
    rejected += !LenientJson::Read(object, "highestCrown", item.highestCrown, RECORD);
    rejected += !LenientJson::Read(object, "itemName", item.itemName, RECORD);
    return item;
}

void to_json(Json& json, const ScoreItemModel& item)
{
    json = Json { { "highestScore", item.highestScore }, { "highestStar", item.highestStar }, { "highestCrown", item.highestCrown },
        { "itemName", item.itemName } };
}

} // namespace Velto::Pellora
