// The drawing cost of the game screen in play (the software renderer, as in headless runs): the
// backdrop, the track with its notes, the HUD and the particles, at 540x960 and 1080x1920. The
// scene is taken a few seconds into a run, with notes tapped, a long note filling and stars shown.
//
//     build/release/bench/play_draw

#include "bench/play_support.h"
#include "platform/host/SdlSession.h"
#include "platform/render/Renderer.h"

#include <benchmark/benchmark.h>

namespace {

using Velto::Bench::PlayRig;

void BM_DrawGameScreen(benchmark::State& state)
{
    Velto::Platform::SdlSession sdl(Velto::Platform::Display::Headless);
    PlayRig rig(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), "canon-in-d");
    Velto::Platform::Renderer& renderer = Velto::Platform::Renderer::Attach(*rig.engine);
    for (int i = 0; i < 60 * 25 && rig.Playing(); ++i)
        rig.PlayFrame();
    for (auto _ : state)
        renderer.DrawFrame();
    state.counters["draw calls"] = renderer.DrawCallsLastFrame();
}

BENCHMARK(BM_DrawGameScreen)->Args({ 540, 960 })->Args({ 1080, 1920 })->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
