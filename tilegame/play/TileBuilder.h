#pragma once
// Turns a song's melody into the tiles of a run: one tile per melody note (two for a two-note
// chord, one for a three-note chord, none for bigger ones), each carrying the playback notes that
// start in its stretch of ticks. Engine-free: the routine that drives it across frames decides when
// to pause, so the same code runs in the game, the content tool and the benchmarks.
//
// The builder lives as long as one build and only reads the melody and playback it was given; both
// must outlive it, sorted by onset.

#include "tilegame/model/NoteData.h"
#include "tilegame/model/TileData.h"

#include <cstddef>
#include <vector>

namespace Velto::Pellora {

// Appends to `tile.notes` the playback notes of the tick window [tickAppear, tickEnd), scanning from
// `startSearchIndex`: a note exactly at `tickAppear` is taken even when the window is empty, earlier
// ones are passed over, and the first at or past `tickEnd` stops the scan. Returns that note's
// position, -1 when the list ran out, 0 when `playbackData` is empty.
int AddConcurrentMidiDataByTick(TileData& tile, const std::vector<NoteData>& playbackData, int tickAppear, int tickEnd, int startSearchIndex);
// The same over `timeAppear` in seconds.
int AddConcurrentMidiDataByTime(TileData& tile, const std::vector<NoteData>& playbackData, float timeAppear, float timeEnd, int startSearchIndex);

// The tile list is made with room for this many tiles, enough for most songs without regrowth.
inline constexpr std::size_t TILE_LIST_CAPACITY = 1000;
// How far, relative to the song's ticks per tile, a melody note may be off and still make an
// ordinary tile.
inline constexpr float DEFAULT_TICK_TOLERANCE = 0.125f;

// The tick limits of an ordinary tile, from the song's ticks per tile and the tolerance around it.
struct TileTickLimits {
    int minTickPerTile { 0 }; // shorter melody notes make no tile
    int maxTickPerTile { 0 }; // longer ones make long tiles
};
TileTickLimits ComputeTileTickLimits(int ticksPerTile, float tickTolerance);
// The longest ordinary tile a player may ask for: 32 quarter notes at the finest division a
// MIDI file can have, and far below where the tick arithmetic would overflow.
constexpr int MAX_TICKS_PER_TILE = 32 * 32767;

class TileBuilder {
public:
    TileBuilder(const std::vector<NoteData>& melody, const std::vector<NoteData>& playback, TileTickLimits limits, std::vector<TileData>& tiles);
    // The builder keeps references: a temporary list would be gone before the first chord.
    TileBuilder(const std::vector<NoteData>&&, const std::vector<NoteData>&, TileTickLimits, std::vector<TileData>&) = delete;
    TileBuilder(const std::vector<NoteData>&, const std::vector<NoteData>&&, TileTickLimits, std::vector<TileData>&) = delete;

    // Builds chord after chord until the melody is done (true) or `shouldPause` answers true before
    // a chord (false). The first chord of every call is built without asking, so each call moves on.
    template<typename ShouldPause>
    bool Continue(ShouldPause&& shouldPause)
    {
        for (bool first = true; next < melody.size(); first = false) {
            if (!first && shouldPause())
                return false;
            BuildChord();
        }
        return true;
    }
    bool Done() const { return next >= melody.size(); }
    // The share of the melody done, 0-1.
    float Progress() const;

private:
    void BuildChord();
    // Where a window's playback scan starts doing more than passing over early notes.
    int ScanStart(int startSearchIndex, int tickAppear) const;

    const std::vector<NoteData>& melody;
    const std::vector<NoteData>& playback;
    TileTickLimits limits;
    std::vector<TileData>& tiles;
    std::size_t next { 0 };
    // With playback ticks in order (as sorting by time gives, save for float ties), the notes a scan
    // would pass over are found by binary search instead of one by one; the result is the same.
    bool playbackTicksSorted { false };
};

} // namespace Velto::Pellora
