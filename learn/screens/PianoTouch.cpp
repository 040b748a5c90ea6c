/*
 * Turns pointer events on the keyboard into note events. Press, drag and lift all go through Move,
 * which compares the finger's new key with the one in held and queues the difference in pending.
 * Cancelling releases whatever is still held.
 */
#include "learn/screens/PianoTouch.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Physics2D.h"

namespace Velto::Learn {

using namespace Platform;

void PianoTouch::Layout(Rect area)
{
    BoxCollider2D* collider = GetGameObject().GetComponent<BoxCollider2D>();
    if (!collider)
        collider = &GetGameObject().AddComponent<BoxCollider2D>();
    collider->size = { area.width, area.height };
    // The offset is the rectangle's centre: x -200 with width 400 gives 0.
    collider->offset = { area.x + area.width / 2, area.y + area.height / 2 };
}

void PianoTouch::SetTakesTouches(bool takes)
{
    if (BoxCollider2D* collider = GetGameObject().GetComponent<BoxCollider2D>())
        collider->SetEnabled(takes);
    // Releasing the held keys here means no note has to wait for a later lift to end.
    if (!takes)
        OnPointerCancel();
}

void PianoTouch::Move(int finger, int pitch)
{
    const auto found = held.find(finger);
    const int was = found == held.end() ? -1 : found->second;
    // A drag within one key, or off the keys with nothing held, queues nothing.
    if (was == pitch)
        return;
    // The old key's release goes in before the new key's press, so a slide reads as two notes in
    // order.
    if (was >= 0)
        pending.push_back({ was, 0, false, 0 });
    if (pitch >= 0) {
        pending.push_back({ pitch, VELOCITY, true, 0 });
        held[finger] = pitch;
    } else {
        held.erase(finger);
    }
}

void PianoTouch::OnPointerDown(const PointerEvent& event) { Move(event.fingerId, keys ? keys->PitchAt(event.world) : -1); }
void PianoTouch::OnPointerDrag(const PointerEvent& event) { Move(event.fingerId, keys ? keys->PitchAt(event.world) : -1); }
void PianoTouch::OnPointerUp(const PointerEvent& event, bool) { Move(event.fingerId, -1); }

void PianoTouch::OnPointerCancel()
{
    for (const auto& [finger, pitch] : held)
        pending.push_back({ pitch, 0, false, 0 });
    held.clear();
}

} // namespace Velto::Learn
