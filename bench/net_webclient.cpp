// What web requests cost the frame loop: one Poll() with nothing to do and with transfers
// waiting on a quiet server, and whole GETs from a loopback server and from a local file.

#include "platform/net/WebClient.h"
#include "tests/support/WebPolling.h"

#include <benchmark/benchmark.h>
#include <httplib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <thread>

namespace {

using Velto::Platform::WebClient;
using Velto::Platform::WebRequest;

void BM_PollIdle(benchmark::State& state)
{
    WebClient client;
    for (auto _ : state)
        client.Poll();
}
BENCHMARK(BM_PollIdle);

// Requests that are connected but get no answer: the steady cost of each frame while songs
// download from a slow server.
void BM_PollWaitingRequests(benchmark::State& state)
{
    Velto::Testing::SilentPort silent;
    WebClient client;
    std::vector<std::shared_ptr<WebRequest>> requests;
    for (int i = 0; i < state.range(0); ++i)
        requests.push_back(client.Get("http://127.0.0.1:" + std::to_string(silent.Port()) + "/song.mid"));
    for (int i = 0; i < 50; ++i)
        client.Poll();
    for (auto _ : state)
        client.Poll();
    if (client.InFlightCount() != requests.size())
        state.SkipWithError("a waiting request ended");
}
BENCHMARK(BM_PollWaitingRequests)->Arg(1)->Arg(8)->Arg(32);

void FetchUntilDone(benchmark::State& state, WebClient& client, const std::string& url)
{
    for (auto _ : state) {
        auto request = client.Get(url);
        while (!request->IsDone())
            client.Poll();
        if (!request->Succeeded())
            state.SkipWithError(request->Error().c_str());
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

void BM_FetchFromLoopback(benchmark::State& state)
{
    const std::string body(static_cast<size_t>(state.range(0)), 'm');
    httplib::Server server;
    server.Get("/song.mid", [&](const httplib::Request&, httplib::Response& res) { res.set_content(body, "audio/midi"); });
    // Without it a small reply waits on the delayed acknowledgement of its own headers.
    server.set_tcp_nodelay(true);
    const int port = server.bind_to_any_port("127.0.0.1");
    std::thread thread([&] { server.listen_after_bind(); });
    while (!server.is_running())
        std::this_thread::yield();
    {
        WebClient client;
        FetchUntilDone(state, client, "http://127.0.0.1:" + std::to_string(port) + "/song.mid");
    }
    server.stop();
    thread.join();
}
BENCHMARK(BM_FetchFromLoopback)->Arg(16 * 1024)->Arg(1024 * 1024)->UseRealTime();

void BM_FetchStoredCopy(benchmark::State& state)
{
    const auto path = std::filesystem::temp_directory_path() / ("pellora-bench-" + std::to_string(getpid()));
    std::ofstream(path, std::ios::binary) << std::string(static_cast<size_t>(state.range(0)), 'm');
    {
        WebClient client;
        FetchUntilDone(state, client, "file://" + path.string());
    }
    std::filesystem::remove(path);
}
BENCHMARK(BM_FetchStoredCopy)->Arg(16 * 1024)->Arg(1024 * 1024);

} // namespace

BENCHMARK_MAIN();
