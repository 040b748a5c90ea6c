#pragma once
// The main of the Google benchmarks that play sound: SDL's audio on its dummy driver (unless the
// environment names another), so a machine without a sound card mixes and measures the same.

#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cstdlib>

namespace Velto::Bench {

inline int RunBenchmarksOnDummyAudio(int argc, char** argv)
{
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    SDL_Init(SDL_INIT_AUDIO);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    SDL_Quit();
    return 0;
}

} // namespace Velto::Bench
