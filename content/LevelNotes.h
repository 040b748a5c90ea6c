#pragma once
// The step from a parsed song file to a level's notes, shared by the level loader, the game
// screen's flow and the content tool so that all of them build a song the same way: track 1 is
// the melody, track 0 the playback, both ordered by onset.

#include "tilegame/model/LevelDataModel.h"
#include "tilegame/model/MidiData.h"

namespace Velto::Pellora {

class LevelNotes {
public:
    static constexpr int NoteTrack = 1;     // the melody: one tile per note
    static constexpr int PlaybackTrack = 0; // the accompaniment: what the taps sound

    // Copies the tempo figures and both tracks into `level`. False, leaving the notes alone, when
    // the file lacks either track.
    static bool TakeTracks(const MidiData& midi, LevelDataModel& level);
    // Orders both lists by onset. Stable, so notes at one onset keep the parser's order and every
    // build of a song's tiles is the same on every machine.
    static void SortByOnset(LevelDataModel& level);
};

} // namespace Velto::Pellora
