#pragma once
// The game-state record, kept as plain JSON in the writable file "hd1hi8t2": how often the app
// has started and which song was played last.

#include "tilegame/model/Json.h"

#include <string>

namespace Velto::Pellora {

struct GameDataModel {
    int numStart { 0 };
    std::string lastPlaySongID; // storeID of the last song played

    // Members missing or unusable keep their defaults.
    static GameDataModel FromJson(const Json& object);
};

void to_json(Json& json, const GameDataModel& data);

} // namespace Velto::Pellora
