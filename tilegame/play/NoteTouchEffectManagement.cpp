/*
 * Lends glows to held notes and takes them back for reuse. Show takes a glow from the idle queue,
 * or has the maker build one when the queue is empty, and records it beside its note. Release and
 * ReleaseAll undo that record and queue the glow again, while allEffects keeps every glow made
 * here reachable for parking.
 */
#include "tilegame/play/NoteTouchEffectManagement.h"

#include "platform/engine/Camera.h"
#include "tilegame/play/NoteMulti.h"
#include "tilegame/play/NoteTouchEffect.h"

namespace Velto::Pellora {

void NoteTouchEffectManagement::Setup(Platform::Handle<Platform::Camera> camera, Maker maker)
{
    // Both members must be set before TakeIdle below, which builds the first glow from them.
    noteCamera = camera;
    baseEffectScript = std::move(maker);
    dicEffect.reserve(TouchCoverTable::CAPACITY);
    allEffects.reserve(TouchCoverTable::CAPACITY);
    // One glow made in advance, the way a template would stand ready in the scene.
    if (NoteTouchEffect* first = TakeIdle())
        queEffect.Push(first);
}

NoteTouchEffect* NoteTouchEffectManagement::TakeIdle()
{
    if (NoteTouchEffect* idle = queEffect.Take())
        return idle;
    Platform::Camera* camera = noteCamera.Get();
    if (!camera || !baseEffectScript)
        return nullptr;
    NoteTouchEffect& made = baseEffectScript(camera->GetGameObject());
    allEffects.push_back(&made);
    return &made;
}

void NoteTouchEffectManagement::Show(NoteMulti& note, Platform::Vec3 cameraLocalPoint)
{
    // Null when nothing is idle and the camera is gone or no maker was given; the hold then goes
    // without a glow.
    NoteTouchEffect* glow = TakeIdle();
    if (!glow)
        return;
    glow->GetTransform().SetLocalPosition({ cameraLocalPoint.x, cameraLocalPoint.y, 0 });
    // A glow is queued while still fading out, so it may be taken half lit; SetShown restarts it
    // from alpha 0.
    glow->SetShown(true);
    dicEffect.push_back({ NoteRef<NoteMulti>(&note), glow });
}

void NoteTouchEffectManagement::Release(const NoteMulti& note)
{
    for (std::size_t i = 0; i < dicEffect.size(); ++i) {
        // A stale entry (its note went back to the pool) is let go as well.
        NoteMulti* owner = dicEffect[i].note.Get();
        if (owner && owner != &note)
            continue;
        dicEffect[i].glow->SetShown(false);
        queEffect.Push(dicEffect[i].glow);
        dicEffect.erase(dicEffect.begin() + static_cast<std::ptrdiff_t>(i));
        // Erasing moves the next entry into slot i. At i = 0 the unsigned value wraps, and the
        // loop's ++i brings it back to 0.
        --i;
    }
}

void NoteTouchEffectManagement::ReleaseAll(float parkX)
{
    for (const Entry& entry : dicEffect) {
        entry.glow->SetShown(false);
        queEffect.Push(entry.glow);
    }
    dicEffect.clear();
    for (NoteTouchEffect* glow : allEffects)
        if (!glow->IsShown())
            glow->GetTransform().SetLocalPosition({ parkX, 0, 0 });
}

} // namespace Velto::Pellora
