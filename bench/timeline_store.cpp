// The timeline game's record store: one Open and one Save of the offline record, each with the
// start of its worker thread (Open reads and deciphers the file, Save enciphers and writes it
// through a temporary file, fsync and rename), and the typed key-value store with 1,000 keys:
// setting and reading them (the stores are lists searched from the front), and saving and
// opening its file. Runs on a scratch data folder with the shipped Device asset. The work runs
// on the worker thread, so the figures are wall-clock time (UseRealTime).

#include "bench/BenchEngine.h"
#include "platform/core/Log.h"
#include "timeline/framework/DateTime.h"
#include "timeline/framework/File.h"
#include "timeline/framework/PlayerPrefs.h"
#include "timeline/framework/Serializable.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

using namespace Ovo;

struct Data : Serializable<Data> {
    DateTime lastOfflineTime;
    OVO_FIELDS(lastOfflineTime)
};

std::vector<std::string> Keys(int count)
{
    std::vector<std::string> keys;
    for (int i = 0; i < count; ++i)
        keys.push_back("key_" + std::to_string(i));
    return keys;
}

// What every file operation pays before any file work: starting and joining its thread.
void BM_WorkerThreadStart(benchmark::State& state)
{
    for (auto _ : state)
        Detail::RunOnWorker([] {});
}
BENCHMARK(BM_WorkerThreadStart)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_OpenOfflineRecord(benchmark::State& state)
{
    Velto::Bench::BenchEngine bench;
    Data::instance().lastOfflineTime = { 2024, 3, 7, 21, 5, 40 };
    Data::Save();
    for (auto _ : state)
        benchmark::DoNotOptimize(File::Open<Data>(""));
}
BENCHMARK(BM_OpenOfflineRecord)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_SaveOfflineRecord(benchmark::State& state)
{
    Velto::Bench::BenchEngine bench;
    Data& record = Data::instance();
    for (auto _ : state) {
        ++record.lastOfflineTime.Second;
        benchmark::DoNotOptimize(File::Save(record));
    }
}
BENCHMARK(BM_SaveOfflineRecord)->Unit(benchmark::kMicrosecond)->UseRealTime();

// 1,000 SetInt into an empty store, then 1,000 GetInt of the same keys.
void BM_PlayerPrefsSetGet1000Keys(benchmark::State& state)
{
    Velto::Bench::BenchEngine bench;
    const std::vector<std::string> keys = Keys(1000);
    for (auto _ : state) {
        PlayerPrefs::DeleteAll();
        for (int i = 0; i < 1000; ++i)
            PlayerPrefs::SetInt(keys[i], i);
        std::int64_t sum = 0;
        for (const std::string& key : keys)
            sum += PlayerPrefs::GetInt(key, -1);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * 2000);
}
BENCHMARK(BM_PlayerPrefsSetGet1000Keys)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_PlayerPrefsSave1000Keys(benchmark::State& state)
{
    Velto::Bench::BenchEngine bench;
    for (const std::string& key : Keys(1000))
        PlayerPrefs::SetInt(key, 1);
    for (auto _ : state)
        benchmark::DoNotOptimize(PlayerPrefs::Save());
}
BENCHMARK(BM_PlayerPrefsSave1000Keys)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_PlayerPrefsOpen1000Keys(benchmark::State& state)
{
    Velto::Bench::BenchEngine bench;
    for (const std::string& key : Keys(1000))
        PlayerPrefs::SetInt(key, 1);
    PlayerPrefs::Save();
    for (auto _ : state)
        benchmark::DoNotOptimize(File::Open<PlayerPrefs>(""));
}
BENCHMARK(BM_PlayerPrefsOpen1000Keys)->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    Velto::Platform::Log::SetConsoleLevel(Velto::Platform::LogLevel::Warning);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}
