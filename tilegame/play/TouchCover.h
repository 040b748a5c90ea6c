#pragma once
// What the note controller keeps of one finger between frames: its phase and screen position.
// One record per finger id, in a small table owned by the controller; a note that was tapped
// keeps a copy of the record, never a reference into the table.

#include "platform/core/Math.h"
#include "platform/engine/Input.h"

#include <array>

namespace Velto::Pellora {

struct TouchCover {
    Platform::TouchPhase phase { Platform::TouchPhase::Canceled };
    Platform::Vec2 position;
    int fingerId { 0 };
};

// The table of fingers: a phone reports a handful at most, so a fixed array keeps touch reading
// free of allocation. A finger beyond the table's room is not tracked (and never judged).
class TouchCoverTable {
public:
    static constexpr std::size_t CAPACITY = 10;

    TouchCover* Find(int fingerId)
    {
        for (Slot& slot : slots)
            if (slot.used && slot.cover.fingerId == fingerId)
                return &slot.cover;
        return nullptr;
    }
    TouchCover* FindOrCreate(int fingerId)
    {
        if (TouchCover* found = Find(fingerId))
            return found;
        for (Slot& slot : slots)
            if (!slot.used) {
                slot.used = true;
                slot.cover = TouchCover {};
                slot.cover.fingerId = fingerId;
                return &slot.cover;
            }
        return nullptr;
    }
    void Remove(int fingerId)
    {
        for (Slot& slot : slots)
            if (slot.used && slot.cover.fingerId == fingerId)
                slot.used = false;
    }
    void Clear()
    {
        for (Slot& slot : slots)
            slot.used = false;
    }
    std::size_t Count() const
    {
        std::size_t count = 0;
        for (const Slot& slot : slots)
            count += slot.used ? 1 : 0;
        return count;
    }

private:
    struct Slot {
        TouchCover cover;
        bool used { false };
    };
    std::array<Slot, CAPACITY> slots {};
};

} // namespace Velto::Pellora
