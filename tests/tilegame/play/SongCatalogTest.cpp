// Every song of the shipped catalog, read and built by the game's own code: it must parse,
// carry both tracks, make a sensible number of tiles, give every melody onset a tile (a note
// shorter than a tile's minimum would silently vanish) and sound every accompaniment note.

#include "content/LevelNotes.h"
#include "content/MidiParser.h"
#include "content/StoreDataModel.h"
#include "platform/engine/Resources.h"
#include "tilegame/play/TileBuilder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

using namespace Velto::Pellora;

namespace {

// ASSERT_* needs a void function, so the read and parse are checked with EXPECT and the store is
// returned even after a failure, holding whatever was parsed until then.
StoreDataModel ShippedCatalog()
{
    StoreDataModel store;
    auto csv = Velto::Platform::ReadFileText(std::filesystem::path(PELLORA_ASSETS_DIR) / "store");
    EXPECT_TRUE(csv && ParseStoreData(*csv, store));
    return store;
}

// The three lists are joined without removing repeats. Each storeID may appear only once across
// them, because the test names below come from it.
std::vector<SongDataModel> AllSongs()
{
    StoreDataModel store = ShippedCatalog();
    std::vector<SongDataModel> songs = store.listAllSongs;
    songs.insert(songs.end(), store.listHotSongs.begin(), store.listHotSongs.end());
    songs.insert(songs.end(), store.listNewSongs.begin(), store.listNewSongs.end());
    return songs;
}

} // namespace

class ShippedSong : public ::testing::TestWithParam<SongDataModel> {};

TEST_P(ShippedSong, BuildsIntoACompleteTileList)
{
    const SongDataModel& song = GetParam();
    // parent_path drops the last component, so the songs directory is a sibling of the assets
    // directory and not inside it.
    const auto file = std::filesystem::path(PELLORA_ASSETS_DIR).parent_path() / "songs" / (song.storeID + ".mid");
    auto bytes = Velto::Platform::ReadFileBytes(file);
    ASSERT_TRUE(bytes) << file;
    MidiData midi;
    MidiParser::ParseNotesData(*bytes, midi);
    LevelDataModel level;
    ASSERT_TRUE(LevelNotes::TakeTracks(midi, level)) << "both tracks";
    LevelNotes::SortByOnset(level);

    std::vector<TileData> tiles;
    TileBuilder builder(level.noteData, level.playbackData, ComputeTileTickLimits(song.tickPerTile, DEFAULT_TICK_TOLERANCE), tiles);
    // The callback never asks for a pause, so one call must run to the end and return true.
    ASSERT_TRUE(builder.Continue([] { return false; }));
    EXPECT_GE(tiles.size(), 40u);
    EXPECT_LE(tiles.size(), 400u);

    std::set<int> tileOnsets;
    // Pairs of onset tick and note number. A note held by two tiles, or present twice in the
    // track, counts once, so the check below shows that it is heard at least once, not how often.
    std::set<std::pair<int, int>> sounded;
    for (const TileData& tile : tiles) {
        tileOnsets.insert(static_cast<int>(tile.startTimeInTicks));
        for (const NoteData& note : tile.notes)
            sounded.insert({ note.tickAppear, note.nodeID });
    }
    // Notes of a chord share an onset, so one tile at that tick satisfies them all.
    for (const NoteData& note : level.noteData)
        EXPECT_TRUE(tileOnsets.contains(note.tickAppear)) << "melody note " << note.nodeID << " at tick " << note.tickAppear << " has no tile";
    for (const NoteData& note : level.playbackData)
        EXPECT_TRUE(sounded.contains({ note.tickAppear, note.nodeID }))
            << "note " << note.nodeID << " at tick " << note.tickAppear << " never sounds";
}

// gtest accepts only letters, digits and underscores in a parameter name, and names must be
// unique. Two storeIDs that differ only in a replaced character, such as a-b and a_b, would
// collide.
INSTANTIATE_TEST_SUITE_P(Catalog, ShippedSong, ::testing::ValuesIn(AllSongs()), [](const auto& info) {
    std::string name = info.param.storeID;
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return name;
});
