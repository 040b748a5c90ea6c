#pragma once
// A parsed song ready to become tiles and be played: the catalog entry, the playback notes
// (track 0) and the melody (track 1), both sorted by onset, and the song's tempo figures. Built by
// the level loader, owned by the game screen's flow and lent to the run controller for a run.

#include "tilegame/model/Json.h"
#include "tilegame/model/NoteData.h"
#include "tilegame/model/SongDataModel.h"

#include <vector>

namespace Velto::Pellora {

struct LevelDataModel {
    SongDataModel songData;
    std::vector<NoteData> playbackData; // everything that sounds, by timeAppear
    std::vector<NoteData> noteData;     // the melody, one tile per note, by timeAppear
    float BPM { 0 };                    // beatsPerMinute of the song file
    int tickPerQuarterNote { 0 };
    int denominator { 0 }; // exponent form: 2 is a quarter-note beat

    bool operator==(const LevelDataModel&) const = default;
};

void to_json(Json& json, const LevelDataModel& level);
void from_json(const Json& json, LevelDataModel& level);

} // namespace Velto::Pellora
