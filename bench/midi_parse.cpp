// Note extraction throughput (MB/s of song file) on a typical and a large song, next to the
// reader alone. `midi_parse --write-songs DIR` writes both songs for bench/compare_midi_readers.

#include "bench/midi_songs.h"
#include "content/MidiParser.h"
#include "platform/midi/MidiFile.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <fstream>
#include <iostream>

namespace {

using namespace Velto;

// The benchmark's argument picks the song: 0 gives the typical one, 1 the large one. Each song is
// a function-local static built on the first call, so callers fetch it before their timed loop.
const Testing::SmfBuilder::Bytes& Song(const benchmark::State& state) { return state.range(0) == 0 ? Bench::TypicalSong() : Bench::LargeSong(); }

// Called after the loop, when iterations() holds the full count: 10 passes over a 50 000 byte song
// report 500 000 bytes, which the library divides by the time.
void Label(benchmark::State& state, const Testing::SmfBuilder::Bytes& song, std::size_t notes)
{
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * song.size()));
    state.SetLabel((state.range(0) == 0 ? "typical " : "large ") + std::to_string(song.size()) + " bytes, " + std::to_string(notes) + " notes");
}

void ParseNotesData(benchmark::State& state)
{
    const auto& song = Song(state);
    std::size_t notes = 0;
    for (auto _ : state) {
        // Declared inside the loop so that no pass sees the notes of the one before; building and
        // freeing it are timed too.
        MidiData data;
        Pellora::MidiParser::ParseNotesData(song, data, nullptr);
        notes = data.notesData[0].size() + data.notesData[1].size();
        benchmark::DoNotOptimize(data.notesData);
    }
    Label(state, song, notes);
}
BENCHMARK(ParseNotesData)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void ReadEvents(benchmark::State& state)
{
    const auto& song = Song(state);
    std::size_t events = 0;
    for (auto _ : state) {
        Platform::Midi::MidiFile file(song);
        events = file.TrackEvents(0).size() + file.TrackEvents(1).size();
        benchmark::DoNotOptimize(file);
    }
    // A note takes two events, its on and its off, so half the events stand for the notes. Only
    // the label uses this figure; the throughput comes from the bytes.
    Label(state, song, events / 2);
}
BENCHMARK(ReadEvents)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// What the timeline game asks of the reader: every note, in start order, with its time.
void ReadNotesWithTimes(benchmark::State& state)
{
    const auto& song = Song(state);
    std::size_t notes = 0;
    for (auto _ : state) {
        Platform::Midi::MidiFile file(song);
        auto map = file.GetTempoMap();
        auto all = file.Notes();
        std::int64_t last = 0;
        for (const auto& note : all)
            last = map.TimeOf(note.startTick).count();
        notes = all.size();
        // Each note overwrites the last time, so this use of the final one keeps the conversion
        // loop from being dropped as dead code.
        benchmark::DoNotOptimize(last);
    }
    Label(state, song, notes);
}
BENCHMARK(ReadNotesWithTimes)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void Write(const std::string& path, const Testing::SmfBuilder::Bytes& bytes)
{
    // Binary mode keeps 0x0A bytes from being widened on systems that translate line ends. The
    // stream creates the file but not its directory.
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

} // namespace

int main(int argc, char** argv)
{
    // Checked before the benchmark library reads the arguments, so writing the songs runs no
    // benchmark.
    if (argc == 3 && std::strcmp(argv[1], "--write-songs") == 0) {
        Write(std::string(argv[2]) + "/typical.mid", Bench::TypicalSong());
        Write(std::string(argv[2]) + "/large.mid", Bench::LargeSong());
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
