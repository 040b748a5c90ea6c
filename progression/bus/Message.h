#pragma once
// One message of the bus: its kind and an optional payload whose type the kind decides
// (an int for the life countdown, a string for a language change, nothing for most).
//
// Senders that announce the same kind again and again keep one shared Message and announce it
// each time, so the object may stand in the queue several times at once: a sender that writes
// a new payload before announcing also changes the copies still waiting. Receivers therefore
// read `data` as "the latest value", never as "the value at the time it was sent".

#include "progression/bus/MessageBusType.h"

#include <any>
#include <memory>

namespace Velto::Utils::MessageBus {

struct Message {
    Message() = default;
    explicit Message(MessageBusType type) : messageType(type) {}
    Message(MessageBusType type, std::any payload) : messageType(type), data(std::move(payload)) {}

    MessageBusType messageType { MessageBusType::NONE };
    std::any data; // empty for no payload

    // The payload as T, or null when there is none or it holds another type.
    template<typename T>
    const T* DataAs() const
    {
        return std::any_cast<T>(&data);
    }
};

// The queue keeps what it holds alive, so a sender may go away while its message still waits.
using MessagePtr = std::shared_ptr<Message>;

inline MessagePtr MakeMessage(MessageBusType type) { return std::make_shared<Message>(type); }

} // namespace Velto::Utils::MessageBus
