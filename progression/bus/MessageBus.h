#pragma once
// The tile game's one publish/subscribe channel. Owners of player data announce changes here
// and whoever must react subscribes to the kinds that concern it; senders never know their
// receivers. A process-wide single instance (Singleton<MessageBus>) living on its own
// persistent object until the engine ends.
//
// Announced messages are queued and delivered on later frames by a routine that spends at
// most MAX_FRAME_TIME of real time per frame, so a burst of changes never stalls a frame.
// The immediate path (AnnouceHighPriorityMessage, or SendMessage with `immidiately`) delivers
// at once, inside the caller.

#include "platform/engine/Component.h"
#include "platform/engine/RoutineScheduler.h"
#include "progression/bus/Message.h"
#include "progression/bus/MessageHandler.h"

#include <deque>
#include <unordered_map>
#include <vector>

namespace Velto::Utils::MessageBus {

class MessageBus final : public Platform::Component {
public:
    // The draining budget per frame, in real seconds.
    static constexpr float MAX_FRAME_TIME = 1.0f / 60.0f;

    MessageBus();

    // The instance in the current engine, created on first use.
    static MessageBus& Instance();

    // Starts the draining routine; start-up calls it once, before anything is announced.
    // Until then messages wait in the queue and only immediate delivery happens.
    void Initialize();
    bool IsInitialized() const { return timer != nullptr; }

    // No duplicate check: a handler subscribed twice runs twice per message.
    void Subscribe(MessageBusType type, const MessageHandler& handler);
    // Removes the first registration equal to `handler`; a handler that is not there is no error.
    void Unsubscribe(MessageBusType type, const MessageHandler& handler);

    void SendMessage(const MessagePtr& message, bool immidiately = false);
    // Runs the handlers of the message's kind now. A handler that throws is logged and skipped.
    void DispatchMessage(const Message& message);

    // Immediate delivery on the current bus.
    static void AnnouceHighPriorityMessage(const MessagePtr& message);
    // Queued delivery on the current bus: the path every sender uses.
    static void Annouce(const MessagePtr& message);

    std::size_t QueuedCount() const { return normalMSGs.size(); }
    std::size_t SubscriberCount(MessageBusType type) const;

    const char* TypeName() const override { return "MessageBus"; }

private:
    Platform::Routine ProcessMessage();

    std::unordered_map<MessageBusType, std::vector<MessageHandler>> listeners;
    // Attached to this bus's own object, so it lives exactly as long as the bus.
    Platform::RoutineScheduler* timer { nullptr };
    std::deque<MessagePtr> normalMSGs;
    // Real seconds since start-up when this frame's draining began. Kept in double: a 32-bit
    // float of the uptime loses millisecond precision after a few hours, and the budget with it.
    double lastBreakTime { 0 };
};

} // namespace Velto::Utils::MessageBus
