#pragma once
// The best combo and the best accuracy each timeline song has been played with, kept by the
// song's name in the record store ((SongBests).qv), and one play's result told against them.

#include "timeline/framework/Serializable.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Ovo {

struct SongBest {
    std::string name;
    std::int32_t bestCombo { 0 };
    float bestAccuracy { 0 }; // hits against notes, 0..1
    OVO_FIELDS(name, bestCombo, bestAccuracy)
};

struct SongBests : Serializable<SongBests> {
    std::vector<SongBest> songs;
    OVO_FIELDS(songs)
};

// One play of a song, as the game-over panel tells it.
struct SongResult {
    int hits { 0 };
    int notes { 0 }; // launched towards the targets (the thinned ones never showed)
    int bestCombo { 0 };
    SongBest best; // the song's bests with this play counted

    float Accuracy() const { return notes > 0 ? static_cast<float>(hits) / static_cast<float>(notes) : 0; }
};

// A whole percentage, rounded down, so 100 % is a play without a miss.
int WholePercent(float share);

// Counts a finished play into the song's bests, writes them when they rose, and tells it.
SongResult RecordSongResult(const std::string& song, int hits, int notes, int bestCombo);

} // namespace Ovo
