#include "tilegame/model/SongTileData.h"

namespace Velto::Pellora {

void to_json(Json& json, const SongTileData& tiles)
{
    json = Json::object();
    json["songDataModel"] = tiles.songDataModel;
    json["titledata"] = tiles.titledata;
    json["BPM"] = FloatToJson(tiles.BPM);
    json["tickPerQuarterNote"] = tiles.tickPerQuarterNote;
    json["denominator"] = tiles.denominator;
}

void from_json(const Json& json, SongTileData& tiles)
{
    ExpectObject(json, "SongTileData");
    ReadMember(json, "songDataModel", tiles.songDataModel);
    ReadMember(json, "titledata", tiles.titledata);
    ReadFloatMember(json, "BPM", tiles.BPM);
    ReadMember(json, "tickPerQuarterNote", tiles.tickPerQuarterNote);
    ReadMember(json, "denominator", tiles.denominator);
}

} // namespace Velto::Pellora
