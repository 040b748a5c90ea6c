// Runs the pellora-content executable as song authors do, on song files written to disk.

#include "content/SaveBinarySongDataSystem.h"
#include "tests/support/SmfBuilder.h"
#include "tests/support/TempDir.h"
#include "tilegame/model/SongTileData.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sys/wait.h>

namespace Velto::Pellora {
namespace {

using Testing::SmfBuilder;

// What one run left behind. A status of -1 means no normal exit, and can't be mistaken for an exit
// status, which is never negative.
struct ToolRun {
    int status { -1 };
    std::string out;
    std::string err;
};

// Reads the raw bytes; a file that can't be opened gives an empty string.
std::string Slurp(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

class ContentToolTest : public ::testing::Test {
protected:
    // Runs the tool through the shell with both output streams sent to files in dir, which the
    // next run overwrites. The arguments reach the shell as they are, so paths should go through
    // Quoted.
    ToolRun Run(const std::string& arguments)
    {
        const std::string command = std::string("'") + PELLORA_CONTENT_TOOL + "' " + arguments + " >'" + (dir / "out").string() + "' 2>'"
            + (dir / "err").string() + "'";
        int raw = std::system(command.c_str());
        // std::system returns a wait status, not the exit code, so the macros have to decode it.
        return { WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, Slurp(dir / "out"), Slurp(dir / "err") };
    }

    // Single quotes keep spaces and shell signs literal, as long as the path holds no single quote
    // itself.
    std::string Quoted(const std::filesystem::path& path) { return "'" + path.string() + "'"; }

    Testing::TempDir dir;
};

TEST_F(ContentToolTest, MidiPrintsTheParsersNotesByTrack)
{
    SmfBuilder smf(96);
    // 750000 microseconds a quarter note is 60000000 / 750000 = 80 a minute. The 3 is a power of
    // two, 2^3 = 8, so the beat is an eighth and the count doubles to 160.
    smf.AddTrack().Tempo(0, 750000).TimeSignature(0, 6, 3).Note(0, 48, 40, 127);
    // Two notes of one pitch overlap. The off at 20 ends the note begun at 10, and the off at 30
    // ends the one begun at 0, hence the duration of 30 below.
    smf.AddTrack().NoteOn(0, 60, 64).NoteOn(10, 60, 100).NoteOff(20, 60).NoteOff(30, 60);
    smf.Write(dir / "song.mid");

    ToolRun all = Run("midi " + Quoted(dir / "song.mid"));
    ASSERT_EQ(all.status, 0) << all.err;
    Json json = Json::parse(all.out);
    EXPECT_EQ(json["beatsPerMinute"], 160); // 80 quarter notes a minute, counted in eighths
    EXPECT_EQ(json["deltaTickPerQuarterNote"], 96);
    EXPECT_EQ(json["denominator"], 3);
    ASSERT_EQ(json["notesData"].size(), 2u);
    const Json& melody = json["notesData"]["1"];
    ASSERT_EQ(melody.size(), 2u);
    EXPECT_EQ(melody[0]["tickAppear"], 10); // note-off order, last in first out
    EXPECT_EQ(melody[1]["tickAppear"], 0);
    EXPECT_EQ(melody[1]["durationInTick"], 30);
    // Velocity 127 is the MIDI maximum, so it has to come out as full volume.
    EXPECT_EQ(json["notesData"]["0"][0]["volume"], 1.0);

    ToolRun one = Run("midi " + Quoted(dir / "song.mid") + " --tracks 1");
    ASSERT_EQ(one.status, 0);
    EXPECT_FALSE(Json::parse(one.out)["notesData"].contains("0"));

    // The tag is that of a real MIDI header, so the file must be refused for what follows it.
    std::ofstream(dir / "bad.mid") << "MThd garbage";
    ToolRun bad = Run("midi " + Quoted(dir / "bad.mid"));
    EXPECT_EQ(bad.status, 1);
    EXPECT_NE(bad.err.find("MIDI file"), std::string::npos) << bad.err;
    EXPECT_TRUE(bad.out.empty());
}

// The tile rules, checked on the tool's output for a whole two-track song.
TEST_F(ContentToolTest, TilesOfARealSongFollowTheRules)
{
    const int tickPerTile = 240;
    auto bytes = Testing::MakeTwoTrackSong(200, 480, tickPerTile);
    std::ofstream(dir / "song.mid", std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));

    // The name has letters outside ASCII, so the check on it covers the command line and the JSON
    // output.
    ToolRun run = Run("tiles " + Quoted(dir / "song.mid") + " --tick-per-tile 240 --store-id abc --version 7 --name 'Ánh sáng'");
    ASSERT_EQ(run.status, 0) << run.err;
    auto record = Json::parse(run.out).get<SongTileData>();
    EXPECT_EQ(record.songDataModel.storeID, "abc");
    EXPECT_EQ(record.songDataModel.version, 7);
    EXPECT_EQ(record.songDataModel.name, "Ánh sáng");
    // This command leaves the tempo fields at 0, while shipped-tiles fills them in.
    EXPECT_EQ(record.BPM, 0.0f);
    EXPECT_EQ(record.tickPerQuarterNote, 0);

    const auto& tiles = record.titledata;
    ASSERT_EQ(tiles.size(), 200u); // every note of this song is long enough, no chord above two notes
    int duals = 0;
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        SCOPED_TRACE(i);
        const TileData& tile = tiles[i];
        // At 240 ticks a tile the limit is 270: a note of 270 ticks is still normal, one of 271 is
        // long.
        EXPECT_EQ(tile.type, tile.durationInTicks > 270 ? TileType::LongNote : TileType::Normal);
        // Equal starts are allowed, since the two tiles of a pair share one.
        if (i > 0) {
            EXPECT_LE(tiles[i - 1].startTime, tile.startTime);
        }
        if (tile.subType == TileType::Dual) {
            ++duals;
            // The partner may stand on either side, so both neighbours are tried, with the ends of
            // the list guarded.
            bool pairedBefore = i > 0 && tiles[i - 1].subType == TileType::Dual && tiles[i - 1].startTime == tile.startTime;
            bool pairedAfter = i + 1 < tiles.size() && tiles[i + 1].subType == TileType::Dual && tiles[i + 1].startTime == tile.startTime;
            EXPECT_TRUE(pairedBefore || pairedAfter);
        }
        // Every playback note sounds within the tile's stretch of the song.
        const std::size_t next = i + 1;
        for (const NoteData& note : tile.notes) {
            EXPECT_GE(note.tickAppear, static_cast<int>(tile.startTimeInTicks));
            // Within a pair the next tile starts at the same time and sets no upper limit; the
            // last tile has none either.
            if (next < tiles.size() && tiles[next].startTime != tile.startTime) {
                EXPECT_LT(note.tickAppear, static_cast<int>(tiles[next].startTimeInTicks));
            }
        }
    }
    // Both halves of a pair are counted, so the sum is even. The check above 0 keeps the pair rule
    // from passing on a song without pairs.
    EXPECT_EQ(duals % 2, 0);
    EXPECT_GT(duals, 0);

    SmfBuilder single(480);
    // The only track is number 0, so the error has to name track 1.
    single.AddTrack().Note(0, 240, 60);
    single.Write(dir / "single.mid");
    ToolRun lacking = Run("tiles " + Quoted(dir / "single.mid") + " --tick-per-tile 240");
    EXPECT_EQ(lacking.status, 1);
    EXPECT_NE(lacking.err.find("track 1"), std::string::npos) << lacking.err;
}

TEST_F(ContentToolTest, ShippedTilesAreWrittenForCatalogSongsWithTheirTempo)
{
    std::filesystem::create_directories(dir / "midi");
    SmfBuilder smf(480);
    // 60000000 / 400000 = 150 is the tempo expected below. With no time signature given, the
    // denominator is 2, that is 2^2 = 4, a quarter note.
    smf.AddTrack().Tempo(0, 400000).Note(0, 240, 40);
    smf.AddTrack().Note(0, 240, 60).Note(240, 240, 62);
    smf.Write(dir / "midi/ode.mid");
    std::ofstream(dir / "store.csv")
        << "ID,name,author,songURL,fileVersion,storeID,price,starsToUnlock,maxBPM,tickPerTile,speedModifier,speedPerStar,type\n"
        << "1,Ode,B,http://h/songs/ode.mid,3,ode_to_joy,0,0,170,240,1.1,,1\n"
        << "2,Other,C,http://h/songs/other.mid,1,other,0,0,170,240,1.0,,0\n";

    ToolRun run = Run(
        "shipped-tiles --catalog " + Quoted(dir / "store.csv") + " --midi " + Quoted(dir / "midi") + " --out " + Quoted(dir / "assets/songs"));
    ASSERT_EQ(run.status, 0) << run.err;
    // Reading back through this class also checks that the tool's file name and format are the
    // ones it looks for.
    SaveBinarySongDataSystem shipped(dir / "data", dir / "assets");
    auto record = shipped.LoadTileDataFromResource("ode_to_joy");
    ASSERT_TRUE(record);
    EXPECT_EQ(record->titledata.size(), 2u);
    EXPECT_EQ(record->songDataModel.version, 3);
    EXPECT_EQ(record->songDataModel.speedModifier, 1.1f);
    EXPECT_EQ(record->BPM, 150.0f);
    EXPECT_EQ(record->tickPerQuarterNote, 480);
    EXPECT_EQ(record->denominator, 2);
    EXPECT_FALSE(std::filesystem::exists(dir / "assets/songs/other.json")); // no song file: not a built-in song

    // Asking for the song by name turns its absent MIDI file into an error, where the run over the
    // whole catalog passed it by.
    ToolRun missing = Run("shipped-tiles --catalog " + Quoted(dir / "store.csv") + " --midi " + Quoted(dir / "midi") + " --out "
        + Quoted(dir / "assets/songs") + " --store-ids other");
    EXPECT_EQ(missing.status, 1);
}

TEST_F(ContentToolTest, UsageMistakesExitWithStatus2)
{
    // Status 2 sets a wrong command line apart from the 1 given for bad input. The test never
    // creates x.mid, so the mistake must be reported ahead of the absent file.
    EXPECT_EQ(Run("").status, 2);
    EXPECT_EQ(Run("tiles x.mid").status, 2); // no --tick-per-tile
    // The text begins with a valid digit, so the whole of it must be checked, not just the leading
    // number.
    EXPECT_EQ(Run("tiles x.mid --tick-per-tile 9x").status, 2);
    EXPECT_EQ(Run("midi x.mid --tracks 0,a").status, 2);
    EXPECT_EQ(Run("midi x.mid --colour red").status, 2);
}

} // namespace
} // namespace Velto::Pellora
