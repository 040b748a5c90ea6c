#pragma once
// The on-screen piano played with the mouse or a finger, for a player with neither a MIDI nor a
// computer keyboard at hand: a press plays the key under it, a drag slides from key to key, a
// lift lets go. The notes wait in Take() for the scene, which feeds them to the session in the
// same frame as the keyboards' notes. Lives on the keyboard's object under the scene's root.

#include "learn/screens/KeyboardLayout.h"
#include "platform/engine/Component.h"
#include "platform/midiin/MidiInputQueue.h"
#include "platform/ui/PointerHandler.h"

#include <map>
#include <vector>

namespace Velto::Learn {

class PianoTouch final : public Platform::Component, public Platform::PointerHandler {
public:
    static constexpr int VELOCITY = 90;

    const KeyboardLayout* keys { nullptr }; // the view's, on the same root

    // Fits the collider to the keyboard.
    void Layout(Platform::Rect area);
    // Off while something covers the keyboard (the results panel), so a press there reaches
    // what covers it, not the keys.
    void SetTakesTouches(bool takes);
    // The notes pressed and released since the last call, oldest first.
    std::vector<Platform::MidiNoteEvent>& Pending() { return pending; }

    void OnPointerDown(const Platform::PointerEvent& event) override;
    void OnPointerDrag(const Platform::PointerEvent& event) override;
    void OnPointerUp(const Platform::PointerEvent& event, bool inside) override;
    void OnPointerCancel() override;
    const char* TypeName() const override { return "PianoTouch"; }

private:
    void Move(int finger, int pitch);

    std::map<int, int> held; // finger -> the key it holds
    std::vector<Platform::MidiNoteEvent> pending;
};

} // namespace Velto::Learn
