// The timeline game's shipped note charts, read by the reader the game uses: one note per onset
// (the game launches at most one a frame), every note closed, and a song of 60 s to 2 min.

#include "platform/midi/MidiFile.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

using namespace Velto::Platform::Midi;

TEST(ShippedChartsTest, EveryChartReadsAsOneNotePerOnsetOverAWholeSong)
{
    int charts = 0;
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(PELLORA_ASSETS_DIR) / "Midi")) {
        ++charts;
        const MidiFile file = MidiFile::Read(entry.path());
        const std::vector<MidiNote> notes = file.Notes();
        ASSERT_GT(notes.size(), 50u) << entry.path();
        for (std::size_t i = 1; i < notes.size(); ++i)
            ASSERT_LT(notes[i - 1].startTick, notes[i].startTick) << entry.path() << ", note " << i;
        for (const MidiNote& note : notes)
            ASSERT_GT(note.LengthInTicks(), 0u) << entry.path();
        const auto lastStart = std::chrono::duration<double>(file.GetTempoMap().TimeOf(notes.back().startTick)).count();
        EXPECT_GT(lastStart, 55) << entry.path();
        EXPECT_LT(lastStart, 120) << entry.path();
    }
    EXPECT_GE(charts, 12);
}
