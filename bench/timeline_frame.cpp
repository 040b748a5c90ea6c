// The timeline game's cost per frame, without drawing: the track player's launch step, the
// movement of every note in flight, the misses and (with touches) the judgements, effects and
// counters. A note is due every frame and each travels four seconds, so about 240 are in flight.
// Counts the allocations made per frame once the pools are warm.
//
//     build/release/bench/timeline_frame

#include "bench/AllocationCounter.h"
#include "bench/BenchEngine.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Resources.h"
#include "platform/ui/UiEvents.h"
#include "tests/support/SmfBuilder.h"
#include "timeline/game/GameConfig.h"
#include "timeline/game/Note.h"
#include "timeline/game/Timeline.h"
#include "timeline/game/TimelineScene.h"

#include <benchmark/benchmark.h>

namespace {

using namespace Velto;

constexpr int NOTES = 6000;            // one a frame for 100 seconds
constexpr float TRAVEL_SECONDS = 4.0f; // 240 notes on their way at 60 frames a second

struct TimelineRig {
    TimelineRig()
    {
        Platform::Engine& engine = *bench.engine;
        GameConfig config = GameConfig::FromJson(*engine.GetResources().LoadDataAsset(GameConfig::RESOURCE_NAME));
        config.noteTransition.movingDuration = TRAVEL_SECONDS;
        GameConfig::Install(config);
        Testing::SmfBuilder smf(480);
        smf.AddTrack().Tempo(0, 500000);
        Testing::SmfBuilder::Track& track = smf.AddTrack();
        for (int i = 0; i < NOTES; ++i)
            track.Note(static_cast<std::uint64_t>(i) * 16, 8, 60 + i % 4); // 960 ticks a second
        const auto bytes = smf.Build();
        std::filesystem::create_directories(bench.data / "Midi");
        Platform::WriteFileAtomically(bench.data / "Midi/dense", bytes.data(), bytes.size());
        song.name = "dense";
        song.graph = Platform::AnimationCurve::Constant(1);
        song.midiFileName = "dense";
        song.music = "Timeline/Music/prelude-in-c";
        Ovo::TimelineScene::Build(engine, "");
        bench.Frame();
        timeline = Ovo::Timeline::instance();
        timeline->PlayTrack(song);
        const Platform::Camera* camera = Platform::UiEvents::Of(engine).UiCamera();
        for (const Ovo::Note* target : timeline->notes)
            targets.push_back(camera->WorldToScreenPoint(target->GetTransform().Position()));
    }

    int InFlight() const
    {
        int count = 0;
        for (const Ovo::Note* target : timeline->notes)
            count += static_cast<int>(target->transitions.size());
        return count;
    }

    void Touch(std::size_t lane)
    {
        bench.engine->GetInput().PointerDown(++finger % 8, targets[lane]);
        bench.engine->GetInput().PointerUp(finger % 8, targets[lane]);
    }

    Bench::BenchEngine bench;
    Music song;
    Ovo::Timeline* timeline { nullptr };
    std::vector<Platform::Vec2> targets; // the targets' screen positions
    int finger { 0 };
};

void Frames(benchmark::State& state, bool touches)
{
    TimelineRig rig;
    // Warm up: the pools and lists reach their working size and notes begin to arrive.
    for (int i = 0; i < 360; ++i)
        rig.bench.Frame();
    long long frames = 0;
    int inFlight = 0;
    long long restarting = 0; // allocations of the song's restarts, which are not a frame's
    const long long before = Bench::Allocations();
    for (auto _ : state) {
        if (touches)
            rig.Touch(static_cast<std::size_t>(frames % 4));
        rig.bench.Frame();
        ++frames;
        inFlight = std::max(inFlight, rig.InFlight());
        if (rig.timeline->SongTime() > NOTES / 60.0 - 1) {
            state.PauseTiming();
            const long long restart = Bench::Allocations();
            rig.timeline->PlayTrack(rig.song);
            restarting += Bench::Allocations() - restart;
            state.ResumeTiming();
        }
    }
    const long long made = Bench::Allocations() - before - restarting;
    state.counters["allocs/frame"] = static_cast<double>(made) / static_cast<double>(frames);
    state.counters["in flight"] = inFlight;
}

void BM_TimelineFrame(benchmark::State& state) { Frames(state, false); }
void BM_TimelineFrameWithTouches(benchmark::State& state) { Frames(state, true); }

} // namespace

BENCHMARK(BM_TimelineFrame)->Unit(benchmark::kMicrosecond)->Iterations(20000);
BENCHMARK(BM_TimelineFrameWithTouches)->Unit(benchmark::kMicrosecond)->Iterations(20000);
BENCHMARK_MAIN();
