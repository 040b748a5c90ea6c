// The Learn mode's falling-notes view: one frame (the practice session's step and the engine's
// frame, which draws the view in the headless software renderer at 1920x1080 and at 1080x1920)
// over a song of 2,000 notes of which about 200 are on screen at a time, both hands and
// accompaniment, note names and computer keys drawn. Counts the allocations per frame once warm,
// and the cost of a change of tempo.
//
//     build/release/bench/learn_view_frame

#include "bench/AllocationCounter.h"
#include "learn/model/PracticeSession.h"
#include "learn/screens/FallingNotesView.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Canvas.h"
#include "platform/render/Renderer.h"
#include "platform/engine/Camera.h"
#include "platform/ui/Theme.h"
#include "platform/ui/Widgets.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <random>

namespace {

using namespace Velto;
using namespace Velto::Learn;

constexpr int NOTES = 2000;
constexpr double SPACING = FallingNotesView::FALL_SECONDS / 190; // about 200 bars on screen with the ones sounding

LearnSong DenseSong()
{
    LearnSong song;
    std::mt19937 random(26);
    std::uniform_int_distribution<int> pitch(36, 84);
    for (int i = 0; i < NOTES; ++i) {
        LearnNote note;
        note.start = i * SPACING;
        note.length = 0.05 + (i % 5) * 0.01;
        note.pitch = static_cast<std::uint8_t>(pitch(random));
        note.hand = note.pitch < 60 ? Hand::Left : Hand::Right;
        note.accompaniment = i % 7 == 0;
        song.notes.push_back(note);
    }
    song.length = song.notes.back().End();
    for (double beat = 0; beat <= song.length + 0.5; beat += 0.5) {
        song.beats.push_back(beat);
        if (song.beats.size() % 4 == 1)
            song.bars.push_back(beat);
    }
    for (LearnNote& note : song.notes)
        note.bar = song.BarAt(note.start);
    song.lowest = 36;
    song.highest = 84;
    return song;
}

struct ViewRig {
    ViewRig(int width, int height, float offset = 0)
    {
        Platform::EngineOptions options;
        options.dataPath = data;
        options.assetsPath = PELLORA_ASSETS_DIR;
        options.screenWidth = width;
        options.screenHeight = height;
        options.clock = &clock;
        engine = std::make_unique<Platform::Engine>(options);
        Platform::Renderer::Attach(*engine);
        // The scene's camera clears the screen to the background, as the Learn scene's does.
        Platform::Camera& canvas = Platform::CreateCanvasCamera(*engine);
        canvas.clearFlags = Platform::CameraClear::SolidColor;
        canvas.backgroundColor = Platform::Theme::BACKGROUND;
        song = DenseSong();
        PracticeSettings settings;
        settings.mode = PracticeMode::PlayAlong;
        settings.hands = HandChoice::Right;
        settings.countInBeats = 0;
        settings.metronome = true;
        session = std::make_unique<PracticeSession>(song, settings);
        GameObject& root = Platform::Ui::CreateRoot(*engine, "Learn");
        view = &root.AddComponent<FallingNotesView>();
        view->session = session.get();
        view->showNoteNames = true;
        view->computerKeysBase = 60;
        const float halfWidth = 480.0f * static_cast<float>(width) / static_cast<float>(height);
        view->Layout({ -halfWidth + offset, -450, 2 * halfWidth, 780 }, 180, RangeFor(song.lowest, song.highest));
    }
    ~ViewRig()
    {
        engine.reset();
        std::filesystem::remove_all(data);
    }

    void Frame()
    {
        clock.Advance(1.0 / 60.0);
        session->Advance(1.0 / 60.0);
        // A press a frame, as a busy player makes them.
        session->Press(60 + static_cast<int>(frames % 12), 90);
        session->Release(60 + static_cast<int>((frames + 11) % 12));
        engine->RunFrame();
        ++frames;
        if (session->Finished())
            session->Restart();
    }

    int OnScreen() const
    {
        int count = 0;
        for (const LearnNote& note : song.notes)
            count += note.End() >= session->Now() && note.start <= session->Now() + FallingNotesView::FALL_SECONDS ? 1 : 0;
        return count;
    }

    using GameObject = Platform::GameObject;
    std::filesystem::path data { std::filesystem::temp_directory_path() / ("pellora-learn-bench-" + std::to_string(std::random_device {}())) };
    Platform::SteppedClock clock;
    std::unique_ptr<Platform::Engine> engine;
    LearnSong song;
    std::unique_ptr<PracticeSession> session;
    FallingNotesView* view { nullptr };
    long long frames { 0 };
};

void Frames(benchmark::State& state, int width, int height, bool drawView = true, float offset = 0)
{
    ViewRig rig(width, height, offset);
    rig.view->SetEnabled(drawView);
    for (int i = 0; i < 240; ++i)
        rig.Frame();
    int onScreen = 0;
    long long counted = 0;
    long long allocations = 0;
    for (auto _ : state) {
        const long long before = Bench::Allocations();
        const bool restarting = rig.session->Now() + 2.0 / 60 > rig.session->Song().length;
        rig.Frame();
        if (!restarting) {
            allocations += Bench::Allocations() - before;
            ++counted;
        }
        state.PauseTiming();
        onScreen = std::max(onScreen, rig.OnScreen());
        state.ResumeTiming();
    }
    state.counters["allocs/frame"] = counted ? static_cast<double>(allocations) / static_cast<double>(counted) : 0;
    state.counters["on screen"] = onScreen;
}

void BM_LearnViewFrame1920x1080(benchmark::State& state) { Frames(state, 1920, 1080); }
void BM_LearnViewFrame1080x1920(benchmark::State& state) { Frames(state, 1080, 1920); }
// The same frame without the view, for what the engine and the software renderer's clear cost
// alone: the view's own share is the difference.
void BM_LearnFrameWithoutView1920x1080(benchmark::State& state) { Frames(state, 1920, 1080, false); }
// The view laid out beside the screen: all of its own work (the notes and keys walked, every
// rectangle and glyph placed and handed to the renderer) with no pixel to fill, which in a
// window the graphics card does.
void BM_LearnViewWorkWithoutPixels1920x1080(benchmark::State& state) { Frames(state, 1920, 1080, true, 10000); }

// A change of tempo: taken by the next step, which already moves at the new rate.
void BM_LearnTempoChange(benchmark::State& state)
{
    ViewRig rig(540, 960);
    int percent = 25;
    for (auto _ : state) {
        percent = percent == 25 ? 150 : 25;
        rig.session->SetTempoPercent(percent);
        const double before = rig.session->Now();
        rig.session->Advance(1.0 / 60.0);
        benchmark::DoNotOptimize(rig.session->Now() - before);
        if (rig.session->Finished())
            rig.session->Restart();
    }
}

} // namespace

BENCHMARK(BM_LearnViewFrame1920x1080)->Unit(benchmark::kMicrosecond)->Iterations(3000);
BENCHMARK(BM_LearnViewFrame1080x1920)->Unit(benchmark::kMicrosecond)->Iterations(3000);
BENCHMARK(BM_LearnFrameWithoutView1920x1080)->Unit(benchmark::kMicrosecond)->Iterations(3000);
BENCHMARK(BM_LearnViewWorkWithoutPixels1920x1080)->Unit(benchmark::kMicrosecond)->Iterations(3000);
BENCHMARK(BM_LearnTempoChange)->Unit(benchmark::kNanosecond);
BENCHMARK_MAIN();
