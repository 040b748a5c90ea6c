#pragma once
// A song read straight from a MIDI file rather than from the catalog: the player's own files in
// the --play mode (or dropped on the window), and the catalog's song files in tests. In the
// game's own layout track 1 is the melody and track 0 what the taps sound. Files from elsewhere
// often differ: when track 1 has no notes, the melody is the track with the most notes at or
// above middle C (or the one the player names), and the taps sound every track together.
// A player's file may also close notes it never opened; those note-offs are skipped.

#include "tilegame/model/LevelDataModel.h"
#include "tilegame/model/MidiData.h"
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
    int melodyTrack { -1 };              // the track the tiles were made of
};

inline constexpr int ANY_MELODY_TRACK = -1;
inline constexpr int MIDDLE_C = 60;

// Reads and parses the file. With tickPerTile 0 the tile length is chosen from the melody;
// melodyTrack names the tiles' track, or ANY_MELODY_TRACK for the rule above. The song's key and
// version come from the file's name and content, so a changed file is built afresh rather than
// taken from the tile cache.
LocalSong LoadLocalSong(const std::filesystem::path& file, int tickPerTile = 0, int melodyTrack = ANY_MELODY_TRACK);

// The melody of a parsed player's file: track 1 when it has notes, else the track with the most
// notes at or above middle C (the lowest such track on a tie), or -1 when no track has notes.
int ChooseMelodyTrack(const MidiData& midi);

// A track of a player's file that has notes, as the melody choice lists it.
struct LocalTrack {
    int index { 0 };
    std::string name; // the file's own name for the track (UTF-8), empty when it gives none
    int notes { 0 };
};

// The tracks of a player's file that have notes, in file order, and the one ChooseMelodyTrack
// picks. No tracks when the file cannot be read or parsed (LoadLocalSong says why).
struct LocalTracks {
    std::vector<LocalTrack> tracks;
    int automatic { -1 };

    // Worth asking the player: track 1 has no notes and more than one track has some.
    bool NeedsChoice() const { return automatic != 1 && tracks.size() > 1; }
};
LocalTracks ListLocalTracks(const std::filesystem::path& file);

// The level of a song file's bytes for a catalog entry (its tickPerTile and speed figures are
// kept). Raises the parser's errors for a malformed file.
LevelDataModel LevelFromMidi(std::span<const std::uint8_t> bytes, SongDataModel song);

// A tile length that turns most of the melody into ordinary tiles: the shortest common note
// length (the 15th percentile of the lengths), never under a sixteenth note.
int ChooseTickPerTile(const std::vector<NoteData>& melody, int tickPerQuarterNote);

} // namespace Velto::Pellora
