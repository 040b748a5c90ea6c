// Drawing cost of one frame in the software renderer (what the headless harness and the
// fallback path use): ~100 overlapping rounded tiles, at the game's design size and at twice
// it, tinted and translucent as tiles are, and plain white for comparison (SDL's software
// blitter has a fast path only for untinted copies). Only Renderer::DrawFrame is measured.

#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/render/SpriteRenderer.h"

#include <benchmark/benchmark.h>

#include <filesystem>

using namespace Velto::Platform;

namespace {

void BM_DrawSprites(benchmark::State& state)
{
    SteppedClock clock;
    EngineOptions options;
    options.dataPath = std::filesystem::temp_directory_path() / "pellora-bench-draw";
    options.assetsPath = PELLORA_ASSETS_DIR;
    options.screenWidth = static_cast<int>(state.range(0));
    options.screenHeight = static_cast<int>(state.range(1));
    options.clock = &clock;
    Engine engine(options);
    Renderer& renderer = Renderer::Attach(engine);

    // The world is the 540x960 design screen whatever the device size, as in the game.
    Camera& camera = engine.CreateObject("camera").AddComponent<Camera>();
    camera.orthographicSize = 480;
    auto tile = SpriteLibrary::Of(engine).RoundedRect(120, 220, 14, 1);
    const int count = static_cast<int>(state.range(2));
    for (int i = 0; i < count; ++i) {
        GameObject& object = engine.CreateObject("tile");
        object.GetTransform().SetPosition({ -200.0f + (i % 4) * 130.0f, -450.0f + (i / 4) * 36.0f, 0 });
        SpriteRenderer& sprite = object.AddComponent<SpriteRenderer>();
        sprite.sprite = tile;
        sprite.color = state.range(3) ? Color::FromRgb(0x111111, 0.9f) : Color::White();
        sprite.sortingOrder = i % 3;
    }
    clock.Advance(1.0 / 60.0);
    engine.RunFrame(); // uploads the texture once, outside the measurement
    for (auto _ : state)
        renderer.DrawFrame();
    state.counters["draws"] = renderer.DrawCallsLastFrame();
}
// Arguments: width, height, sprites, tinted.
BENCHMARK(BM_DrawSprites)
    ->Args({ 540, 960, 100, 1 })
    ->Args({ 1080, 1920, 100, 1 })
    ->Args({ 540, 960, 100, 0 })
    ->Args({ 1080, 1920, 100, 0 })
    ->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
