#pragma once
// A reference to a pooled note that goes stale when the note goes back to its pool. A pooled
// note object lives on and is set up again for another tile, so a plain pointer or handle kept
// across frames would silently name that other tile; the placement number catches it.

#include "platform/engine/Engine.h"

#include <cstdint>

namespace Velto::Pellora {

template<typename T>
class NoteRef {
public:
    NoteRef() = default;
    explicit NoteRef(T* note) : handle(note), placement(note ? note->Placement() : 0) {}

    // The note, while it still shows the tile it showed when the reference was taken.
    T* Get() const
    {
        T* note = handle.Get();
        return note && note->Placement() == placement ? note : nullptr;
    }
    explicit operator bool() const { return Get() != nullptr; }
    void Reset() { *this = NoteRef(); }

private:
    Platform::Handle<T> handle;
    std::uint32_t placement { 0 };
};

} // namespace Velto::Pellora
