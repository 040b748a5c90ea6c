#include "tilegame/model/TileData.h"

namespace Velto::Pellora {

void to_json(Json& json, const TileData& tile)
{
    json = Json::object();
    json["notes"] = tile.notes;
    json["type"] = tile.type;
    json["subType"] = tile.subType;
    json["soundDelay"] = FloatToJson(tile.soundDelay);
    json["startTime"] = FloatToJson(tile.startTime);
    json["startTimeInTicks"] = FloatToJson(tile.startTimeInTicks);
    json["durationInTicks"] = tile.durationInTicks;
    json["duration"] = FloatToJson(tile.duration);
    json["score"] = tile.score;
}

void from_json(const Json& json, TileData& tile)
{
    ExpectObject(json, "TileData");
    ReadMember(json, "notes", tile.notes);
    ReadMember(json, "type", tile.type);
    ReadMember(json, "subType", tile.subType);
    ReadFloatMember(json, "soundDelay", tile.soundDelay);
    ReadFloatMember(json, "startTime", tile.startTime);
    ReadFloatMember(json, "startTimeInTicks", tile.startTimeInTicks);
    ReadMember(json, "durationInTicks", tile.durationInTicks);
    ReadFloatMember(json, "duration", tile.duration);
    ReadMember(json, "score", tile.score);
}

} // namespace Velto::Pellora
