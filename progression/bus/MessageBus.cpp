#include "progression/bus/MessageBus.h"

#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Singleton.h"

#include <string>

namespace Velto::Utils::MessageBus {

namespace {
constexpr std::size_t INITIAL_KINDS = 50;
constexpr std::size_t INITIAL_HANDLERS_PER_KIND = 20;
} // namespace

MessageBus::MessageBus() { listeners.reserve(INITIAL_KINDS); }

MessageBus& MessageBus::Instance() { return Platform::Singleton<MessageBus>::Instance(); }

void MessageBus::Initialize()
{
    if (timer)
        return;
    timer = &GetGameObject().AddComponent<Platform::RoutineScheduler>();
    timer->Run(ProcessMessage(), Platform::SchedulerPhase::Update);
}

void MessageBus::Subscribe(MessageBusType type, const MessageHandler& handler)
{
    auto [entry, added] = listeners.try_emplace(type);
    if (added)
        entry->second.reserve(INITIAL_HANDLERS_PER_KIND);
    entry->second.push_back(handler);
}

void MessageBus::Unsubscribe(MessageBusType type, const MessageHandler& handler)
{
    auto entry = listeners.find(type);
    if (entry == listeners.end())
        return;
    auto& list = entry->second;
    for (auto it = list.begin(); it != list.end(); ++it)
        if (*it == handler) {
            list.erase(it);
            return;
        }
}

void MessageBus::SendMessage(const MessagePtr& message, bool immidiately)
{
    if (!message)
        return;
    if (immidiately)
        DispatchMessage(*message);
    else {
        normalMSGs.push_back(message);
        GetEngine().KeepAwake();
    }
}

void MessageBus::DispatchMessage(const Message& message)
{
    auto entry = listeners.find(message.messageType);
    if (entry == listeners.end())
        return;
    // The list is walked by index with its size read again before each step: a handler added
    // during this dispatch is called in it too, and one that removes itself makes the walk
    // skip the entry that moves into its place. The map is node-based, so `list` stays valid
    // even when a handler subscribes to a kind that had no list yet.
    const std::vector<MessageHandler>& list = entry->second;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const MessageHandler handler = list[i]; // a copy: the call may grow the list
        if (!handler)
            continue;
        try {
            handler(message);
        } catch (const std::exception& e) {
            Platform::Log::Error(
                "A handler of message " + std::to_string(static_cast<int>(message.messageType)) + " failed and was skipped: " + e.what());
        } catch (...) {
            Platform::Log::Error("A handler of message " + std::to_string(static_cast<int>(message.messageType)) + " failed and was skipped");
        }
    }
}

std::size_t MessageBus::SubscriberCount(MessageBusType type) const
{
    auto entry = listeners.find(type);
    return entry == listeners.end() ? 0 : entry->second.size();
}

void MessageBus::AnnouceHighPriorityMessage(const MessagePtr& message) { Instance().SendMessage(message, true); }

void MessageBus::Annouce(const MessagePtr& message) { Instance().SendMessage(message, false); }

Platform::Routine MessageBus::ProcessMessage()
{
    Platform::Engine& engine = GetEngine();
    // The first pass only waits, so nothing is delivered in the frame the bus starts in.
    co_await Platform::NextFrame {};
    for (;;) {
        lastBreakTime = engine.RealtimeNow();
        // The budget is tested before each message, so at least one is delivered per frame;
        // messages that handlers announce here join the end and may still go out this frame.
        while (!normalMSGs.empty() && engine.RealtimeNow() - lastBreakTime < MAX_FRAME_TIME) {
            MessagePtr message = std::move(normalMSGs.front());
            normalMSGs.pop_front();
            DispatchMessage(*message);
        }
        // Looked at every frame as before, but an empty queue keeps no resting game awake:
        // SendMessage asks for the frame that delivers.
        if (normalMSGs.empty())
            co_await Platform::WaitUntilAsked { [this] { return !normalMSGs.empty(); } };
        else
            co_await Platform::NextFrame {};
    }
}

} // namespace Velto::Utils::MessageBus
