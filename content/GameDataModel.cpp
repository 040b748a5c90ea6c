/*
 * Converts the game-state record to and from JSON through one shared field table, so both
 * directions use the same key names.
 */
#include "content/GameDataModel.h"

#include "tilegame/model/JsonFields.h"

namespace Velto::Pellora {

namespace {

// A new member is stored and restored only once it has an entry here.
constexpr auto FIELDS = std::tuple {
    JsonField { "numStart", &GameDataModel::numStart },
    JsonField { "lastPlaySongID", &GameDataModel::lastPlaySongID },
};

} // namespace

GameDataModel GameDataModel::FromJson(const Json& object)
{
    GameDataModel data;
    JsonFields::ReadLeniently(object, data, FIELDS, "game data");
    return data;
}

void to_json(Json& json, const GameDataModel& data) { JsonFields::Write(json, data, FIELDS); }

} // namespace Velto::Pellora
