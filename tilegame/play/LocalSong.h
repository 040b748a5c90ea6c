#pragma once
// A song read straight from a MIDI file rather than from the catalog: the player's own files in
// the --play mode, and the catalog's song files in tests. Track 1 is the melody and track 0
// what the taps sound; a file with a single track plays that track for both.

#include "tilegame/model/LevelDataModel.h"
#include "tilegame/model/NoteData.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace Velto::Pellora {

struct LocalSong {
    std::optional<LevelDataModel> level; // none when the file cannot be played
    std::string error;                   // why, when there is no level
};

// Reads and parses the file. With tickPerTile 0 the tile length is chosen from the melody; the
// song's key and version come from the file's name and content, so a changed file is built
// afresh rather than taken from the tile cache.
LocalSong LoadLocalSong(const std::filesystem::path& file, int tickPerTile = 0);

// The level of a song file's bytes for a catalog entry (its tickPerTile and speed figures are
// kept). Raises the parser's errors for a malformed file.
LevelDataModel LevelFromMidi(std::span<const std::uint8_t> bytes, SongDataModel song);

// A tile length that turns most of the melody into ordinary tiles: the shortest common note
// length (the 15th percentile of the lengths), never under a sixteenth note.
int ChooseTickPerTile(const std::vector<NoteData>& melody, int tickPerQuarterNote);

} // namespace Velto::Pellora
