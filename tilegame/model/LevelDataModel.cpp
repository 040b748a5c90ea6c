#include "tilegame/model/LevelDataModel.h"

namespace Velto::Pellora {

void to_json(Json& json, const LevelDataModel& level)
{
    json = Json::object();
    json["songData"] = level.songData;
    json["playbackData"] = level.playbackData;
    json["noteData"] = level.noteData;
    json["BPM"] = FloatToJson(level.BPM);
    json["tickPerQuarterNote"] = level.tickPerQuarterNote;
    json["denominator"] = level.denominator;
}

void from_json(const Json& json, LevelDataModel& level)
{
    ExpectObject(json, "LevelDataModel");
    ReadMember(json, "songData", level.songData);
    ReadMember(json, "playbackData", level.playbackData);
    ReadMember(json, "noteData", level.noteData);
    ReadFloatMember(json, "BPM", level.BPM);
    ReadMember(json, "tickPerQuarterNote", level.tickPerQuarterNote);
    ReadMember(json, "denominator", level.denominator);
}

} // namespace Velto::Pellora
