// Tile building, the real-time slicing aside: time per 1000 melody notes on songs of growing
// length, so a cost that grows faster than the song shows.

#include "bench/midi_songs.h"
#include "content/LevelNotes.h"
#include "content/MidiParser.h"
#include "tilegame/play/TileBuilder.h"

#include <benchmark/benchmark.h>

namespace {

using namespace Velto;
using namespace Velto::Pellora;

LevelDataModel MakeLevel(int melodyNotes)
{
    MidiData midi;
    MidiParser::ParseNotesData(Testing::MakeTwoTrackSong(melodyNotes), midi, nullptr);
    LevelDataModel level;
    LevelNotes::TakeTracks(midi, level);
    LevelNotes::SortByOnset(level);
    return level;
}

void BuildTiles(benchmark::State& state)
{
    const LevelDataModel level = MakeLevel(static_cast<int>(state.range(0)));
    const TileTickLimits limits = ComputeTileTickLimits(240, DEFAULT_TICK_TOLERANCE);
    std::size_t tiles = 0;
    for (auto _ : state) {
        std::vector<TileData> list;
        list.reserve(TILE_LIST_CAPACITY);
        TileBuilder(level.noteData, level.playbackData, limits, list).Continue([] { return false; });
        tiles = list.size();
        benchmark::DoNotOptimize(list);
    }
    const double thousands = static_cast<double>(level.noteData.size()) / 1000.0;
    // An inverted rate of thousands of notes per second: seconds per 1000 melody notes.
    state.counters["per_1000_melody_notes"] = benchmark::Counter(thousands * static_cast<double>(state.iterations()),
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.SetLabel(std::to_string(level.noteData.size()) + " melody notes, " + std::to_string(level.playbackData.size()) + " playback notes, "
        + std::to_string(tiles) + " tiles");
}
BENCHMARK(BuildTiles)->Arg(1000)->Arg(10000)->Arg(40000)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
