#pragma once
// The game's own road from a song file to its tiles, for the content tool: parse every track,
// take track 0 as playback and track 1 as melody, sort both by onset, build the tiles in one go.

#include "tilegame/model/LevelDataModel.h"
#include "tilegame/model/MidiData.h"
#include "tilegame/model/TileData.h"

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <vector>

namespace Velto::Pellora::ContentTool {

// The song file could not be read or parsed, or lacks track 0 or 1.
class SongError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

std::vector<std::uint8_t> ReadSongFile(const std::filesystem::path& path);
// Fills the level's notes and tempo figures from the file; `level.songData` must be set.
std::vector<TileData> BuildSongTiles(const std::vector<std::uint8_t>& bytes, LevelDataModel& level);
// MidiData as the "midi" subcommand prints it: figures, then the tracks by index.
Json MidiDataToJson(const MidiData& midi);

} // namespace Velto::Pellora::ContentTool
