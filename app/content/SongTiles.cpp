/*
 * Reads a song file, turns its bytes into tiles, and can print the parsed notes as JSON. An
 * unreadable file, an exception from the parser and a missing track each surface as SongError, so
 * callers have one type to catch for a bad song.
 */
#include "app/content/SongTiles.h"

#include "content/LevelNotes.h"
#include "content/MidiParser.h"
#include "platform/engine/Resources.h"
#include "tilegame/play/TileBuilder.h"
#include "tilegame/play/TilePreparation.h"

namespace Velto::Pellora::ContentTool {

std::vector<std::uint8_t> ReadSongFile(const std::filesystem::path& path)
{
    auto bytes = Platform::ReadFileBytes(path);
    if (!bytes)
        throw SongError("cannot read " + path.string());
    // Moves the buffer out of the optional; returning `*bytes` directly would copy the whole file.
    return std::move(*bytes);
}

std::vector<TileData> BuildSongTiles(const std::vector<std::uint8_t>& bytes, LevelDataModel& level)
{
    MidiData midi;
    try {
        MidiParser::ParseNotesData(bytes, midi, nullptr);
    } catch (const std::exception& error) {
        throw SongError(error.what());
    }
    if (!LevelNotes::TakeTracks(midi, level))
        throw SongError("the song needs track 0 (playback) and track 1 (melody)");
    LevelNotes::SortByOnset(level);

    std::vector<TileData> tiles;
    tiles.reserve(TILE_LIST_CAPACITY);
    TileTickLimits limits = ComputeTileTickLimits(level.songData.tickPerTile, DEFAULT_TICK_TOLERANCE);
    // The callback answers false each time it is asked, so the build runs through in one call.
    TileBuilder(level.noteData, level.playbackData, limits, tiles).Continue([] { return false; });
    return tiles;
}

Json MidiDataToJson(const MidiData& midi)
{
    Json json = Json::object();
    json["beatsPerMinute"] = Platform::FloatToJson(midi.beatsPerMinute);
    json["deltaTickPerQuarterNote"] = Platform::FloatToJson(midi.deltaTickPerQuarterNote);
    json["denominator"] = midi.denominator;
    Json tracks = Json::object();
    // JSON object keys are text, so track 0 is stored under "0".
    for (const auto& [track, notes] : midi.notesData)
        tracks[std::to_string(track)] = notes;
    json["notesData"] = std::move(tracks);
    return json;
}

} // namespace Velto::Pellora::ContentTool
