#pragma once
// The tile sequence of one song, as the tile cache stores it and as the game ships it for built-in
// songs. The `version` inside `songDataModel` says which song file the tiles were built from. The
// builder leaves the three tempo figures 0; shipped files carry the song's real ones.

#include "tilegame/model/Json.h"
#include "tilegame/model/SongDataModel.h"
#include "tilegame/model/TileData.h"

#include <vector>

namespace Velto::Pellora {

struct SongTileData {
    SongDataModel songDataModel;
    std::vector<TileData> titledata; // the tiles in play order
    float BPM { 0 };
    int tickPerQuarterNote { 0 };
    int denominator { 0 };

    bool operator==(const SongTileData&) const = default;
};

void to_json(Json& json, const SongTileData& tiles);
void from_json(const Json& json, SongTileData& tiles);

} // namespace Velto::Pellora
