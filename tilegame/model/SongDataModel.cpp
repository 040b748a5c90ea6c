#include "tilegame/model/SongDataModel.h"

namespace Velto::Pellora {

void to_json(Json& json, const SongDataModel& song)
{
    json = Json::object();
    json["ID"] = song.ID;
    json["name"] = song.name;
    json["author"] = song.author;
    json["songURL"] = song.songURL;
    json["storeID"] = song.storeID;
    json["version"] = song.version;
    json["pricePrimary"] = song.pricePrimary;
    json["starsToUnlock"] = song.starsToUnlock;
    json["maxBPM"] = FloatToJson(song.maxBPM);
    json["tickPerTile"] = song.tickPerTile;
    json["speedModifier"] = FloatToJson(song.speedModifier);
    if (song.speedPerStar) {
        Json table = Json::array();
        for (float speed : *song.speedPerStar)
            table.push_back(FloatToJson(speed));
        json["speedPerStar"] = std::move(table);
    } else {
        json["speedPerStar"] = nullptr;
    }
    json["type"] = song.type;
}

void from_json(const Json& json, SongDataModel& song)
{
    ExpectObject(json, "SongDataModel");
    ReadMember(json, "ID", song.ID);
    ReadMember(json, "name", song.name);
    ReadMember(json, "author", song.author);
    ReadMember(json, "songURL", song.songURL);
    ReadMember(json, "storeID", song.storeID);
    ReadMember(json, "version", song.version);
    ReadMember(json, "pricePrimary", song.pricePrimary);
    ReadMember(json, "starsToUnlock", song.starsToUnlock);
    ReadFloatMember(json, "maxBPM", song.maxBPM);
    ReadMember(json, "tickPerTile", song.tickPerTile);
    ReadFloatMember(json, "speedModifier", song.speedModifier);
    auto table = json.find("speedPerStar");
    if (table == json.end() || table->is_null()) {
        song.speedPerStar.reset();
    } else {
        std::vector<float> speeds;
        for (const Json& speed : table->get_ref<const Json::array_t&>())
            speeds.push_back(FloatFromJson(speed));
        song.speedPerStar = std::move(speeds);
    }
    ReadMember(json, "type", song.type);
}

} // namespace Velto::Pellora
