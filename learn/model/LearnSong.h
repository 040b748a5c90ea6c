#pragma once
// A song as the Learn mode teaches it: every note with its time at full tempo, the hand that
// plays it (or none, for an accompaniment track), the song's beats and bars. Made once from a
// MIDI file when a song is opened and owned by the scene that teaches it; the practice session
// and the view read it and never change it, except that the player may move the split between
// the hands (AssignHands).

#include "platform/midi/MidiFile.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Velto::Learn {

enum class Hand : std::uint8_t { Left, Right };

struct LearnNote {
    double start { 0 };  // seconds from the start of the song, at full tempo
    double length { 0 }; // seconds; at least MIN_NOTE_SECONDS, so every note can be drawn and held
    std::uint8_t pitch { 60 };
    std::uint8_t velocity { 100 };
    std::int16_t track { 0 };
    Hand hand { Hand::Right };
    bool accompaniment { false }; // a track outside the part being learnt: it only sounds
    int bar { 0 };                // counted from 0

    double End() const { return start + length; }
};

struct LearnSongOptions {
    // The one track to learn (counted from 0), the rest is accompaniment; -1: every track.
    int track { -1 };
    // Where the hands split when the tracks do not tell them: this note and above is the right hand.
    int splitNote { 60 };
};

struct LearnSong {
    static constexpr double MIN_NOTE_SECONDS = 0.06;

    std::string title;
    std::vector<LearnNote> notes; // by start, then pitch
    std::vector<double> beats;    // the time of every beat, from 0 past the last note
    std::vector<double> bars;     // the time each bar starts
    double length { 0 };          // the end of the last note
    int beatsPerBar { 4 };        // of the file's first time signature
    int lowest { 127 };           // of every note, accompaniment included
    int highest { 0 };
    // The part's notes come in two tracks, one per hand; otherwise they split at splitNote.
    bool handsFromTracks { false };
    int splitNote { 60 };

    // The bar (from 0) that holds the moment; before the first bar, 0.
    int BarAt(double seconds) const;
    // The first note that starts at or after the moment.
    std::size_t FirstNoteFrom(double seconds) const;
    std::size_t PartNoteCount() const;
};

// Reads the song's notes, beats and bars from a file. A file without notes gives a song
// without notes, which the caller refuses.
LearnSong MakeLearnSong(const Platform::Midi::MidiFile& file, const LearnSongOptions& options = {});

// Gives each note of the part its hand again: by track for a two-track part, else by the split
// (this note and above: the right hand). The player picks the split when the tracks do not decide.
void AssignHands(LearnSong& song, int splitNote);

} // namespace Velto::Learn
