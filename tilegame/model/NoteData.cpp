#include "tilegame/model/NoteData.h"

using Velto::Pellora::ExpectObject;
using Velto::Pellora::FloatToJson;
using Velto::Pellora::Json;
using Velto::Pellora::ReadFloatMember;
using Velto::Pellora::ReadMember;

void to_json(Json& json, const NoteData& note)
{
    json = Json::object();
    json["timeAppear"] = FloatToJson(note.timeAppear);
    json["nodeID"] = note.nodeID;
    json["duration"] = FloatToJson(note.duration);
    json["durationInTick"] = note.durationInTick;
    json["tickAppear"] = note.tickAppear;
    json["volume"] = FloatToJson(note.volume);
}

void from_json(const Json& json, NoteData& note)
{
    ExpectObject(json, "NoteData");
    ReadFloatMember(json, "timeAppear", note.timeAppear);
    ReadMember(json, "nodeID", note.nodeID);
    ReadFloatMember(json, "duration", note.duration);
    ReadMember(json, "durationInTick", note.durationInTick);
    ReadMember(json, "tickAppear", note.tickAppear);
    ReadFloatMember(json, "volume", note.volume);
}
