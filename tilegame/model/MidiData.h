#pragma once
// The result of parsing one song file: the tempo figures the tile builder needs and the notes of
// every parsed track. Filled by MidiParser, read by the level loader and the piano player, never
// stored on disk.

#include "tilegame/model/NoteData.h"

#include <map>
#include <string>
#include <vector>

struct MidiData {
    std::string songName;                           // not filled by the parser
    float beatsPerMinute { 0 };                     // beats of the time signature's denominator per minute
    float deltaTickPerQuarterNote { 0 };            // ticks per quarter note, a whole number
    int denominator { 0 };                          // denominator as a power-of-two exponent: 2 is a quarter-note beat
    float delay { 0 };                              // not filled by the parser
    std::map<int, std::vector<NoteData>> notesData; // track index (0-based, file order) -> its notes
};
