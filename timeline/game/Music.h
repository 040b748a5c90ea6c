#pragma once
// One song of the timeline game, as the configuration lists it: a recording the player hears
// and a MIDI file that only decides when notes are launched. A plain value record.

#include "platform/curve/AnimationCurve.h"

#include <string>

struct Music {
    std::string name; // title shown in the song list
    std::string author;
    float maxFrequency { 0 }; // the widest least gap between two launched notes, seconds
    // Difficulty over the song, sampled at its progress 0..1: 1 launches every note, 0 keeps
    // launched notes maxFrequency apart.
    Velto::Platform::AnimationCurve graph;
    std::string midiFileName; // the file's name in the local "Midi" folder (the packed asset's name)
    std::string music;        // the recording: an audio resource name ("Music/minuet" is assets/Music/minuet.ogg)

    // Two songs are the same song when they play the same recording.
    bool operator==(const Music& other) const { return music == other.music; }
};
