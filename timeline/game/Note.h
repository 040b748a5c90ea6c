#pragma once
// A hit target (one lane): it lists the notes travelling to it in launch order, and a press on
// it judges the oldest of them, or counts as an empty tap when none is on its way. Built by the
// "Game" scene and living with it; the notes it lists are pooled objects parented under it.

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/PooledRef.h"
#include "platform/ui/PointerHandler.h"

#include <vector>

class NoteTransition;

namespace Ovo {

class Note final : public Velto::Platform::Component, public Velto::Platform::PointerHandler {
public:
    // The notes on their way here, oldest first. A note leaves the list when it is judged or
    // missed, before it goes back to its pool; an entry left behind by any other path (the pool
    // parked and reused it) reads as gone rather than naming the note's next journey.
    std::vector<Velto::Platform::PooledRef<NoteTransition>> transitions;

    void AppendNote(NoteTransition& note);
    void DeleteNote(NoteTransition& note);
    // The target's tap handler.
    void Touch();

    void Awake() override;
    void OnPointerDown(const Velto::Platform::PointerEvent&) override { Touch(); }
    const char* TypeName() const override { return "Note"; }
};

} // namespace Ovo
