/*
 * Checks how parsed MIDI tracks become the notes of a level. TakeTracks moves two tracks and the
 * timing figures from a MidiData into a LevelDataModel, and SortByOnset then puts both note lists
 * in time order. The tests build their notes with At, and the note number serves as an identity
 * when the order is read back.
 */
#include "content/LevelNotes.h"

#include <gtest/gtest.h>

namespace Velto::Pellora {
namespace {

// The tick follows from the time, so At(2, 1) sits at tick 384.
NoteData At(float time, int note) { return { time, note, 0.5f, 96, static_cast<int>(time * 192), 1.0f }; }

TEST(LevelNotesTest, TakesTrackOneAsMelodyAndTrackZeroAsPlaybackWithTheFigures)
{
    MidiData midi;
    midi.beatsPerMinute = 90;
    midi.deltaTickPerQuarterNote = 480;
    midi.denominator = 3;
    midi.notesData[0] = { At(0, 40) };
    midi.notesData[1] = { At(0, 60), At(1, 62) };
    midi.notesData[2] = { At(0, 80) };
    LevelDataModel level;
    ASSERT_TRUE(LevelNotes::TakeTracks(midi, level));
    EXPECT_EQ(level.noteData, midi.notesData[1]);
    EXPECT_EQ(level.playbackData, midi.notesData[0]);
    EXPECT_EQ(level.BPM, 90.0f);
    EXPECT_EQ(level.tickPerQuarterNote, 480);
    EXPECT_EQ(level.denominator, 3);

    // Without track 0 the call reports false and leaves the melody empty, although track 1 is
    // still there.
    midi.notesData.erase(0);
    LevelDataModel lacking;
    EXPECT_FALSE(LevelNotes::TakeTracks(midi, lacking));
    EXPECT_TRUE(lacking.noteData.empty());
}

TEST(LevelNotesTest, SortsByOnsetKeepingTheParsersOrderAtOneOnset)
{
    LevelDataModel level;
    // Notes 2, 3, 5 and 6 share onset 1, so a sort that is not stable could reorder them.
    level.noteData = { At(2, 1), At(1, 2), At(1, 3), At(0, 4), At(1, 5), At(1, 6) };
    level.playbackData = { At(1, 7), At(0, 8), At(1, 9) };
    LevelNotes::SortByOnset(level);
    std::vector<int> melody, playback;
    for (const NoteData& n : level.noteData)
        melody.push_back(n.nodeID);
    for (const NoteData& n : level.playbackData)
        playback.push_back(n.nodeID);
    EXPECT_EQ(melody, (std::vector<int> { 4, 2, 3, 5, 6, 1 }));
    EXPECT_EQ(playback, (std::vector<int> { 8, 7, 9 }));
}

} // namespace
} // namespace Velto::Pellora
