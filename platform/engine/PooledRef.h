#pragma once
// A reference to a pooled object that goes stale when the object goes back to its pool. A pooled
// object lives on and is set up again for something else, so a plain pointer or handle kept
// across frames would silently name that other use; the placement number catches it. T counts
// its placements: Placement() changes each time the pool hands it out again.

#include "platform/engine/Object.h"

#include <cstdint>

namespace Velto::Platform {

template<typename T>
class PooledRef {
public:
    PooledRef() = default;
    explicit PooledRef(T* object) : handle(object), placement(object ? object->Placement() : 0) {}

    // The object, while it is still placed as it was when the reference was taken.
    T* Get() const
    {
        T* object = handle.Get();
        return object && object->Placement() == placement ? object : nullptr;
    }
    T* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    void Reset() { *this = PooledRef(); }

private:
    Handle<T> handle;
    std::uint32_t placement { 0 };
};

} // namespace Velto::Platform
