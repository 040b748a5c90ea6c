#pragma once
// The hold glows of the note controller: an idle queue to take them from and the glow each held
// long note shows. Owned by the controller (a plain member); the glows themselves are children
// of the note camera, so they stay where the finger is while the track runs under them.

#include "platform/core/Math.h"
#include "platform/engine/Engine.h"
#include "tilegame/play/NotePool.h"
#include "tilegame/play/NoteRef.h"
#include "tilegame/play/TouchCover.h"

#include <functional>
#include <vector>

namespace Velto::Platform {
class Camera;
}

namespace Velto::Pellora {

class NoteMulti;
class NoteTouchEffect;

class NoteTouchEffectManagement {
public:
    using Maker = std::function<NoteTouchEffect&(Platform::GameObject& parent)>;

    void Setup(Platform::Handle<Platform::Camera> camera, Maker maker);

    // Shows a glow for the note at a point in the camera's own space.
    void Show(NoteMulti& note, Platform::Vec3 cameraLocalPoint);
    // The note's glow fades out and goes back to the idle queue.
    void Release(const NoteMulti& note);
    // Every glow goes dark and idle; idle glows are parked left of the view.
    void ReleaseAll(float parkX);
    std::size_t IdleCount() const { return queEffect.Count(); }

private:
    struct Entry {
        NoteRef<NoteMulti> note;
        NoteTouchEffect* glow;
    };
    NoteTouchEffect* TakeIdle();

    Platform::Handle<Platform::Camera> noteCamera;
    Maker baseEffectScript;
    NotePool<NoteTouchEffect> queEffect { 4 };
    std::vector<Entry> dicEffect;
    std::vector<NoteTouchEffect*> allEffects;
};

} // namespace Velto::Pellora
