#pragma once
// One tile of a run: the melody note it stands for and the playback notes a tap on it sounds.
// Built once per song by the tile builder; the run controller, the tile cache and the note objects
// on the track all read the one list (note objects keep a pointer into it, so the list is never
// resized while a run uses it). The tile placement writes `score`.

#include "tilegame/model/Enums.h"
#include "tilegame/model/Json.h"
#include "tilegame/model/NoteData.h"

#include <vector>

namespace Velto::Pellora {

struct TileData {
    std::vector<NoteData> notes;           // playback notes whose onset lies in the tile's tick window
    TileType type { TileType::Empty };     // Normal or LongNote once classified
    TileType subType { TileType::Normal }; // Normal, Dual or Big
    float soundDelay { 0 };                // seconds between the tap and sounding `notes`
    float startTime { 0 };                 // onset of the melody note, seconds
    float startTimeInTicks { 0 };          // onset of the melody note, ticks (a whole number)
    int durationInTicks { 0 };
    float duration { 0 };
    int score { 0 }; // set each time the tile is placed on the track

    bool operator==(const TileData&) const = default;
};

void to_json(Json& json, const TileData& tile);
void from_json(const Json& json, TileData& tile);

} // namespace Velto::Pellora
