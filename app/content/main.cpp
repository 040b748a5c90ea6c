// pellora-content: the content tool of song authors and of our asset build. It runs the game's
// own parser and tile builder, so what it prints is what the game will do with a song.
//
//   pellora-content midi FILE [--tracks 0,1]
//   pellora-content tiles FILE --tick-per-tile N [--store-id ID] [--version V] [--name TEXT]
//                         [--speed-modifier X] [--max-bpm B]
//   pellora-content shipped-tiles --catalog STORE.csv --midi DIR --out DIR [--store-ids a,b]
//   pellora-content --help

#include "app/content/Arguments.h"
#include "app/content/CatalogSongs.h"
#include "app/content/SongTiles.h"
#include "content/MidiParser.h"
#include "content/files/FileUtilities.h"
#include "platform/engine/Resources.h"
#include "tilegame/play/TilePreparation.h"

#include <algorithm>
#include <filesystem>
#include <iostream>

namespace Velto::Pellora::ContentTool {
namespace {

namespace fs = std::filesystem;

// Printed to standard output when help is asked for, and to standard error after a UsageError.
constexpr const char* USAGE = R"(Usage: pellora-content midi FILE [--tracks 0,1]
  or:  pellora-content tiles FILE --tick-per-tile N [--store-id ID] [--version V] [--name TEXT] [--speed-modifier X] [--max-bpm B]
  or:  pellora-content shipped-tiles --catalog STORE.csv --midi DIR --out DIR [--store-ids a,b]
  or:  pellora-content --help

  midi           the notes of every track (or the tracks listed) as the game's parser reads them, as JSON
  tiles          the tile sequence the game would cache for the song, as JSON
  shipped-tiles  writes OUT/<storeID>.json for each catalog song whose file DIR holds (<storeID>.mid, or
                 the file name of its songURL); with --store-ids, exactly those songs, each one required
  --help         this text
)";

// The returned reference points into `args`, so it holds only as long as `args` does. No word at
// all is refused just as two or more are.
const std::string& SingleFile(const Arguments& args)
{
    if (args.Positional().size() != 1)
        throw UsageError("give exactly one song file");
    return args.Positional()[0];
}

// Options and the file count are checked before the file is opened, so a mistyped command fails
// without reading anything.
int Midi(const Arguments& args)
{
    args.AllowOnly({ "tracks" });
    auto tracks = args.IntList("tracks");
    auto bytes = ReadSongFile(SingleFile(args));
    MidiData midi;
    try {
        // Without --tracks the parser gets a null filter and reads every track. With "--tracks
        // 0,1" it gets a pointer to the list {0, 1} held by the local optional, which outlives the
        // call.
        MidiParser::ParseNotesData(bytes, midi, tracks ? &*tracks : nullptr);
    } catch (const std::exception& error) {
        throw SongError(error.what());
    }
    std::cout << FileUtilities::ToJsonText(MidiDataToJson(midi)) << "\n";
    return 0;
}

int Tiles(const Arguments& args)
{
    args.AllowOnly({ "tick-per-tile", "store-id", "version", "name", "speed-modifier", "max-bpm" });
    const fs::path file = SingleFile(args);
    auto tickPerTile = args.Int("tick-per-tile");
    // A missing option and a value of 0 or below end in the same error, because BuildSongTiles
    // derives its tick limits from this number.
    if (!tickPerTile || *tickPerTile <= 0)
        throw UsageError("--tick-per-tile needs a positive number of ticks");
    LevelDataModel level;
    // A reference into `level`, not a copy: what is set through `song` below is what
    // BuildSongTiles reads as `level.songData`. The fields must therefore be filled before that
    // call.
    SongDataModel& song = level.songData;
    // For "songs/abc.mid" the stem is "abc", which serves as both store ID and name unless the
    // options give others.
    song.storeID = args.Text("store-id").value_or(file.stem().string());
    song.name = args.Text("name").value_or(file.stem().string());
    song.version = args.Int("version").value_or(0);
    song.tickPerTile = *tickPerTile;
    song.speedModifier = args.Float("speed-modifier").value_or(1.0f);
    song.maxBPM = args.Float("max-bpm").value_or(0.0f);
    auto tiles = BuildSongTiles(ReadSongFile(file), level);
    std::cout << FileUtilities::ToJsonText(Json(TilePreparation::MakeSongTileData(song, tiles))) << "\n";
    return 0;
}

// Tries the store ID's own file name first, so that file wins when the folder holds both. The
// error_code overload of is_regular_file makes a path that cannot be examined count as not found
// instead of throwing.
std::optional<fs::path> FindSongFile(const fs::path& folder, const SongDataModel& song)
{
    std::error_code error;
    fs::path byStoreId = folder / (song.storeID + ".mid");
    if (fs::is_regular_file(byStoreId, error))
        return byStoreId;
    // Keeps what follows the last slash: "a/b/song.mid" gives "song.mid". With no slash,
    // find_last_of returns npos, and npos + 1 wraps to 0, so the whole text is kept. A URL that is
    // empty or ends in a slash leaves an empty name, which the next check rejects.
    std::string urlName = song.songURL.substr(song.songURL.find_last_of('/') + 1);
    if (!urlName.empty() && fs::is_regular_file(folder / urlName, error))
        return folder / urlName;
    return std::nullopt;
}

// Handles the songs one by one and writes each file before going on to the next. An exception
// stops the run but leaves the files already written in place.
int ShippedTiles(const Arguments& args)
{
    args.AllowOnly({ "catalog", "midi", "out", "store-ids" });
    auto catalogPath = args.Text("catalog");
    auto midiFolder = args.Text("midi");
    auto outFolder = args.Text("out");
    if (!catalogPath || !midiFolder || !outFolder || !args.Positional().empty())
        throw UsageError("shipped-tiles needs --catalog, --midi and --out");
    auto csv = Platform::ReadFileText(*catalogPath);
    if (!csv)
        throw UsageError("cannot read the catalog " + *catalogPath);
    auto wanted = args.TextList("store-ids");

    int written = 0;
    for (SongDataModel& song : ReadCatalogSongs(*csv)) {
        // True only if --store-ids was given and lists this song. It decides below whether a
        // missing song file is an error or just a reason to skip the song.
        const bool named = wanted && std::find(wanted->begin(), wanted->end(), song.storeID) != wanted->end();
        if (wanted && !named)
            continue;
        auto file = FindSongFile(*midiFolder, song);
        if (!file) {
            if (named)
                throw SongError("no song file for " + song.storeID + " in " + *midiFolder);
            continue;
        }
        LevelDataModel level;
        level.songData = song;
        SongTileData record;
        try {
            // BuildSongTiles runs first, as an argument, and also fills `level` with the song's
            // tempo figures. They are copied into the record after the try block, so `level` has
            // to be declared outside it.
            record = TilePreparation::MakeSongTileData(song, BuildSongTiles(ReadSongFile(*file), level));
        } catch (const SongError& error) {
            // Puts the path in front of the message, since a parser error alone would not tell
            // which of many songs failed.
            throw SongError(file->string() + ": " + error.what());
        }
        // Shipped tiles carry the song's tempo figures, which replace the level's when the game
        // uses them instead of parsing the song.
        record.BPM = level.BPM;
        record.tickPerQuarterNote = level.tickPerQuarterNote;
        record.denominator = level.denominator;
        fs::path out = fs::path(*outFolder) / (song.storeID + ".json");
        if (!Platform::WriteFileAtomically(out, FileUtilities::ToJsonText(Json(record))))
            throw SongError("cannot write " + out.string());
        std::cout << out.string() << ": " << record.titledata.size() << " tiles\n";
        ++written;
    }
    // Catches store IDs that no catalog line matched: with "a,b" requested and only "a" in the
    // catalog, 1 written differs from 2 wanted. Without --store-ids there is nothing to compare,
    // and writing no files still counts as success.
    if (wanted && written != static_cast<int>(wanted->size()))
        throw SongError("the catalog lacks some of --store-ids");
    return 0;
}

int Run(int argc, char** argv)
{
    if (argc < 2)
        throw UsageError("give a subcommand");
    const std::string command = argv[1];
    // Answered before Arguments is built, so help works whatever follows it on the command line.
    if (command == "--help" || command == "-h" || command == "help") {
        std::cout << USAGE;
        return 0;
    }
    // Index 2 skips the program name and the subcommand.
    Arguments args(argc, argv, 2);
    if (command == "midi")
        return Midi(args);
    if (command == "tiles")
        return Tiles(args);
    if (command == "shipped-tiles")
        return ShippedTiles(args);
    throw UsageError("unknown subcommand " + command);
}

} // namespace
} // namespace Velto::Pellora::ContentTool

int main(int argc, char** argv)
{
    using namespace Velto::Pellora::ContentTool;
    // UsageError has to be caught first, as it is a std::exception too and the general handler
    // would take it. A wrong command line exits with 2 and shows the usage; other failures exit
    // with 1 and show only the message.
    try {
        return Run(argc, argv);
    } catch (const UsageError& error) {
        std::cerr << "pellora-content: " << error.what() << "\n" << USAGE;
        return 2;
    } catch (const std::exception& error) {
        std::cerr << "pellora-content: " << error.what() << "\n";
        return 1;
    }
}
