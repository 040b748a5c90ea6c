#include "content/GameDataModel.h"

#include "tilegame/model/LenientJson.h"

namespace Velto::Pellora {

GameDataModel GameDataModel::FromJson(const Json& object)
{
    constexpr const char* RECORD = "game data";
    GameDataModel data;
    LenientJson::Read(object, "numStart", data.numStart, RECORD);
    LenientJson::Read(object, "lastPlaySongID", data.lastPlaySongID, RECORD);
    return data;
}

void to_json(Json& json, const GameDataModel& data)
{
    json = Json { { "numStart", data.numStart }, { "lastPlaySongID", data.lastPlaySongID } };
}

} // namespace Velto::Pellora
