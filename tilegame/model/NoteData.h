#pragma once
// One note of one MIDI track, as the song pipeline carries it from the parser to the tiles.
// A plain record: the parser fills it, the tile builder and the piano player read it, and the
// tile cache stores it inside each tile. It stands outside the game's namespace on purpose:
// the timeline game and the tile game share it.

#include "tilegame/model/Json.h"

struct NoteData {
    float timeAppear { 0 };   // onset, seconds from the start of the song
    int nodeID { 0 };         // MIDI note number, 0-127
    float duration { 0 };     // sounding length in seconds; 0 when the length in ticks is 0 or less
    int durationInTick { 0 }; // note-off tick minus note-on tick
    int tickAppear { 0 };     // onset in ticks
    float volume { 0 };       // note-on velocity / 127

    bool operator==(const NoteData&) const = default;
};

void to_json(Velto::Pellora::Json& json, const NoteData& note);
void from_json(const Velto::Pellora::Json& json, NoteData& note);
