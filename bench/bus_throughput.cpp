// How many messages the bus delivers in one frame's 1/60 s budget with trivial handlers, and
// what one dispatch costs. Runs a real engine on the real clock over a temporary data folder.

#include "bench/BenchEngine.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "progression/bus/MessageBus.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <random>

namespace {

using Velto::Platform::Engine;
using Velto::Platform::EngineOptions;
using namespace Velto::Utils::MessageBus;

std::int64_t delivered = 0;
void CountMessage(const Message&) { ++delivered; }

class Receiver final : public Velto::Platform::Component {
public:
    void OnMessage(const Message& message)
    {
        benchmark::DoNotOptimize(message.DataAs<int>());
        ++delivered;
    }
};

// Queued delivery: the queue never runs dry, so each frame spends its whole budget.
void BM_BusMessagesPerFrame(benchmark::State& state)
{
    Velto::Bench::BenchEngine host(Velto::Bench::BenchClock::Real);
    MessageBus& bus = MessageBus::Instance();
    Receiver& receiver = host.engine->CreateObject("receiver").AddComponent<Receiver>();
    for (int i = 0; i < state.range(0); ++i)
        bus.Subscribe(MessageBusType::LifeChanged, { receiver, &Receiver::OnMessage });
    bus.Initialize();
    // One reused message, as the game's senders announce theirs.
    auto message = std::make_shared<Message>(MessageBusType::LifeChanged, 1);
    auto refill = [&] {
        while (bus.QueuedCount() < 4'000'000)
            MessageBus::Annouce(message);
    };
    refill();
    host.engine->RunFrame();
    delivered = 0;
    std::int64_t frames = 0;
    std::int64_t messages = 0;
    for (auto _ : state) {
        const std::size_t before = bus.QueuedCount();
        host.engine->RunFrame();
        messages += static_cast<std::int64_t>(before - bus.QueuedCount());
        ++frames;
        state.PauseTiming();
        refill();
        state.ResumeTiming();
    }
    state.counters["messages_per_frame"] = benchmark::Counter(static_cast<double>(messages) / static_cast<double>(frames));
    state.counters["handler_calls_per_frame"] = benchmark::Counter(static_cast<double>(delivered) / static_cast<double>(frames));
    state.SetItemsProcessed(messages);
}
BENCHMARK(BM_BusMessagesPerFrame)->Arg(1)->Arg(5)->Unit(benchmark::kMillisecond)->Iterations(60);

// Immediate delivery of one message to N handlers.
void BM_BusDispatch(benchmark::State& state)
{
    Velto::Bench::BenchEngine host(Velto::Bench::BenchClock::Real);
    MessageBus& bus = MessageBus::Instance();
    for (int i = 0; i < state.range(0); ++i)
        bus.Subscribe(MessageBusType::DiamondChanged, MessageHandler(&CountMessage));
    const Message message(MessageBusType::DiamondChanged);
    for (auto _ : state)
        bus.DispatchMessage(message);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_BusDispatch)->Arg(1)->Arg(5)->Arg(20);

} // namespace

BENCHMARK_MAIN();
