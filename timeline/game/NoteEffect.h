#pragma once
// The picture shown at a target for every judgement, in the grade's colour and shape (or the
// configured picture), that grows and fades out, then goes back to its pool. A pooled object;
// with reduced motion none is shown.

#include "platform/core/Math.h"
#include "platform/engine/Component.h"

namespace Velto::Platform {
class Animator;
class Image;
} // namespace Velto::Platform

class NoteEffect final : public Velto::Platform::Component {
public:
    static constexpr float FADE_SECONDS = 0.5f;

    void Show(Velto::Platform::Vec3 position, int grade);
    // Back to the pool; the end of the "Fade" animation calls it.
    void Dispose();

    Velto::Platform::Image* _Render();
    Velto::Platform::Animator* _Animator();

    void Awake() override;
    const char* TypeName() const override { return "NoteEffect"; }
};
