#pragma once
// A subscriber of the bus: an owner together with the method to call on it (or a free
// function). Two handlers are equal when both owner and callback are the same, which is how
// Unsubscribe finds the registration to remove.
//
// An owner that is a Component is held through a Handle, so a handler whose component has been
// destroyed without unsubscribing resolves to nothing and is skipped, never called on freed
// memory. Any other owner must outlive its subscription (unsubscribe before it dies).
// A handler is a small trivially copyable value: the bus copies it before each call so that a
// subscription made during that call (which may grow the list) cannot move it under its feet.

#include "platform/engine/Engine.h"
#include "progression/bus/Message.h"

#include <array>
#include <cstring>
#include <stdexcept>
#include <type_traits>

namespace Velto::Utils::MessageBus {

class MessageHandler {
public:
    MessageHandler() = default; // the null handler, skipped by dispatch

    template<typename T>
    MessageHandler(T& owner, void (T::*method)(const Message&)) : owner(&owner)
                                                                , trampoline(&CallMethod<T>)
    {
        static_assert(sizeof(method) <= sizeof(MethodBytes), "member function pointer does not fit");
        std::memcpy(methodBytes.data(), &method, sizeof(method));
        if constexpr (std::is_base_of_v<Platform::Component, T>) {
            // A component gets its id when it is attached, so it cannot subscribe from its constructor.
            if (owner.Id().generation == 0)
                throw std::logic_error("A component can subscribe to the bus only once it is attached to an object");
            component = Platform::Handle<Platform::Component>(&owner);
        }
    }

    explicit MessageHandler(void (*function)(const Message&)) : function(function), trampoline(&CallFunction) {}

    bool operator==(const MessageHandler& other) const
    {
        return owner == other.owner && trampoline == other.trampoline && function == other.function && methodBytes == other.methodBytes;
    }

    explicit operator bool() const { return trampoline != nullptr; }

    void operator()(const Message& message) const
    {
        if (trampoline)
            trampoline(*this, message);
    }

private:
    using MethodBytes = std::array<unsigned char, 2 * sizeof(void*)>;
    using Trampoline = void (*)(const MessageHandler&, const Message&);

    template<typename T>
    static void CallMethod(const MessageHandler& self, const Message& message)
    {
        T* target = static_cast<T*>(const_cast<void*>(self.owner));
        if constexpr (std::is_base_of_v<Platform::Component, T>) {
            // The owner's address is only trusted while its handle still names it.
            if (self.component.Get() != static_cast<Platform::Component*>(target))
                return;
        }
        void (T::*method)(const Message&);
        std::memcpy(&method, self.methodBytes.data(), sizeof(method));
        (target->*method)(message);
    }

    static void CallFunction(const MessageHandler& self, const Message& message) { self.function(message); }

    const void* owner { nullptr };
    Platform::Handle<Platform::Component> component;
    MethodBytes methodBytes {};
    void (*function)(const Message&) { nullptr };
    Trampoline trampoline { nullptr };
};

} // namespace Velto::Utils::MessageBus
