/*
 * Copies the tempo figures and two tracks from parsed MIDI data; ordering is a separate call, made
 * after the copy because tracks arrive in note-off order.
 */
#include "content/LevelNotes.h"

#include <algorithm>

namespace Velto::Pellora {

bool LevelNotes::TakeTracks(const MidiData& midi, LevelDataModel& level)
{
    // Written before the track check, so a false return still leaves these three changed.
    level.BPM = midi.beatsPerMinute;
    level.denominator = midi.denominator;
    level.tickPerQuarterNote = static_cast<int>(midi.deltaTickPerQuarterNote);
    auto melody = midi.notesData.find(NoteTrack);
    auto playback = midi.notesData.find(PlaybackTrack);
    // Checked before either copy, so new and old tracks never mix.
    if (melody == midi.notesData.end() || playback == midi.notesData.end())
        return false;
    level.noteData = melody->second;
    level.playbackData = playback->second;
    return true;
}

void LevelNotes::SortByOnset(LevelDataModel& level)
{
    auto byOnset = [](const NoteData& a, const NoteData& b) { return a.timeAppear < b.timeAppear; };
    std::stable_sort(level.playbackData.begin(), level.playbackData.end(), byOnset);
    std::stable_sort(level.noteData.begin(), level.noteData.end(), byOnset);
}

} // namespace Velto::Pellora
