#pragma once
// The two songs every MIDI benchmark and bench/compare_midi_readers use: a typical song of the
// game (about 1500 melody notes, tens of kilobytes) and a large one (over a megabyte and 100 000
// notes). Both are made by the test SMF builder, so every run measures the same bytes.

#include "tests/support/SmfBuilder.h"

namespace Velto::Bench {

inline const Testing::SmfBuilder::Bytes& TypicalSong()
{
    static const auto song = Testing::MakeTwoTrackSong(1500);
    return song;
}

inline const Testing::SmfBuilder::Bytes& LargeSong()
{
    static const auto song = Testing::MakeTwoTrackSong(40000);
    return song;
}

} // namespace Velto::Bench
