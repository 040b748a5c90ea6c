// One song download from the song server through the game's web requests, the whole road of a
// first play's fetch on this machine: connect, path checks, file read, transfer.

#include "app/songserver/SongServer.h"
#include "platform/core/Log.h"
#include "platform/net/WebClient.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <thread>
#include <unistd.h>

namespace {

void BM_SongServerDownload(benchmark::State& state)
{
    const auto root = std::filesystem::temp_directory_path() / ("pellora-bench-songs-" + std::to_string(getpid()));
    std::filesystem::create_directories(root);
    std::ofstream(root / "song.mid", std::ios::binary) << std::string(static_cast<size_t>(state.range(0)), 'm');
    // A log line per request would measure the terminal, not the server.
    Velto::Platform::Log::SetConsoleLevel(Velto::Platform::LogLevel::Warning);

    Velto::Pellora::SongServer server(root);
    if (!server.Bind("127.0.0.1", 0)) {
        state.SkipWithError("cannot bind");
        return;
    }
    std::thread thread([&] { server.Run(); });
    {
        Velto::Platform::WebClient client;
        const std::string url = "http://127.0.0.1:" + std::to_string(server.Port()) + "/song.mid";
        for (auto _ : state) {
            auto request = client.Get(url);
            while (!request->IsDone())
                client.Poll();
            if (!request->Succeeded())
                state.SkipWithError(request->Error().c_str());
        }
    }
    server.Stop();
    thread.join();
    std::filesystem::remove_all(root);
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SongServerDownload)->Arg(16 * 1024)->Arg(256 * 1024)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
