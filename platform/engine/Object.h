#pragma once
// The base of everything the engine owns and hands out handles to (scene objects and their
// components). An Object is registered in its engine's slot table for as long as it lives;
// a Handle names it by slot and generation, so a stale handle answers null instead of
// pointing at whatever took the slot next.

#include <cstdint>

namespace Velto::Platform {

class Engine;

struct SlotId {
    std::uint32_t index { 0 };
    std::uint32_t generation { 0 }; // 0 never names a live object.
    constexpr bool operator==(const SlotId&) const = default;
};

class Object {
public:
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() = default;

    SlotId Id() const { return slotId; }
    Engine& GetEngine() const { return *engine; }

private:
    friend class Engine;
    Engine* engine { nullptr };
    SlotId slotId;
};

namespace Detail {
// Implemented by the engine: whether that slot of the current engine still holds the object it
// held when the id was taken (false when the engine is another one, or gone).
bool IsAliveInCurrentEngine(std::uint64_t engineSerial, SlotId id);
std::uint64_t EngineSerial(const Object& object);
} // namespace Detail

// Resolves through the engine that is current on this thread; a handle from an engine that
// has since been shut down resolves to null too, because engines never share a serial.
template<typename T>
class Handle {
public:
    Handle() = default;
    Handle(const T* target)
    {
        if (target) {
            engineSerial = Detail::EngineSerial(*target);
            id = target->Id();
            pointer = const_cast<T*>(target);
        }
    }

    // The pointer is kept only to be handed back while the slot check says it is still alive,
    // so T may be an incomplete type where a handle is merely stored or tested.
    T* Get() const { return pointer && Detail::IsAliveInCurrentEngine(engineSerial, id) ? pointer : nullptr; }
    T* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Handle& other) const { return engineSerial == other.engineSerial && id == other.id; }
    void Reset() { *this = Handle(); }

private:
    std::uint64_t engineSerial { 0 };
    SlotId id;
    T* pointer { nullptr };
};

} // namespace Velto::Platform
