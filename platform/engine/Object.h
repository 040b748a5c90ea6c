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
// Implemented by the engine: the object in that slot of the current engine, or null when the
// engine is another one (or gone) or the slot has been reused since.
Object* ResolveInCurrentEngine(std::uint64_t engineSerial, SlotId id);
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
        }
    }

    T* Get() const { return static_cast<T*>(Detail::ResolveInCurrentEngine(engineSerial, id)); }
    T* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Handle&) const = default;
    void Reset() { *this = Handle(); }

private:
    std::uint64_t engineSerial { 0 };
    SlotId id;
};

} // namespace Velto::Platform
