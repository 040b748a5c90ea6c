// What a tap asks of the game's single instances, on the game screen in play (every component of
// the screen loaded, as the lookups see them during a run): one lookup of each service the tap
// path reaches, and one tap's service calls (counting the hit and handing the tile's notes to the
// piano). The notes are sounded by a frame after every batch of taps, outside the timing.
//
//     build/release/bench/play_services

#include "bench/DummyAudioMain.h"
#include "bench/play_support.h"
#include "content/AudioManager.h"
#include "content/MidiPlayer.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioLibrary.h"
#include "platform/engine/Singleton.h"
#include "progression/AchievementHelper.h"
#include "tilegame/play/RunServices.h"

#include <benchmark/benchmark.h>

namespace {

using namespace Velto;
using Bench::PlayRig;

// The game screen in play with the piano loaded on the dummy audio device.
struct ServicesRig {
    ServicesRig() : rig(540, 960, "ode-to-joy")
    {
        Platform::AudioDeviceSettings settings;
        settings.driver = "dummy";
        Platform::AttachAudio(*rig.engine, settings);
        piano = &Platform::Singleton<Pellora::MidiPlayer>::Instance();
        piano->Initialize();
        for (int i = 0; i < 600 && !piano->IsInitialized(); ++i)
            rig.Frame();
        for (int i = 0; i < 60; ++i)
            rig.PlayFrame();
    }
    PlayRig rig;
    Pellora::MidiPlayer* piano { nullptr };
};

template<typename T>
void BM_ServiceLookup(benchmark::State& state)
{
    ServicesRig services;
    for (auto _ : state)
        benchmark::DoNotOptimize(&Platform::Singleton<T>::Instance());
    state.counters["components"] = static_cast<double>(
        Platform::Engine::Current()->FindObjectsOfType<Platform::Component>(Platform::Search::IncludeInactive).size());
}

void BM_TapServices(benchmark::State& state)
{
    ServicesRig services;
    Pellora::TileData tile;
    tile.notes = { { 0, 60, 0.3f, 0, 0, 0.8f }, { 0, 64, 0.3f, 0, 0, 0.8f } };
    int batch = 0;
    for (auto _ : state) {
        Pellora::RunServices::PlayTileNotes(tile, 1.0f);
        Pellora::RunServices::CountAchievement("totalNoteHit");
        if (++batch == 64) {
            state.PauseTiming();
            services.rig.Frame();
            batch = 0;
            state.ResumeTiming();
        }
    }
}

BENCHMARK(BM_ServiceLookup<Pellora::MidiPlayer>)->Name("BM_ServiceLookup/MidiPlayer");
BENCHMARK(BM_ServiceLookup<Utils::AudioManager>)->Name("BM_ServiceLookup/AudioManager");
BENCHMARK(BM_ServiceLookup<Pellora::AchievementHelper>)->Name("BM_ServiceLookup/AchievementHelper");
BENCHMARK(BM_TapServices);

} // namespace

int main(int argc, char** argv) { return Velto::Bench::RunBenchmarksOnDummyAudio(argc, argv); }
