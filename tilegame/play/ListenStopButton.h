#pragma once
// The button that ends listening mode. It sits on the UI canvas, shown only while a song plays
// itself, and stops the run when a finger comes down on it. Part of the game screen.

#include "platform/engine/Component.h"
#include "platform/engine/Engine.h"

namespace Velto::Platform {
class BoxCollider2D;
class Camera;
} // namespace Velto::Platform

namespace Velto::Pellora {

class PelloraGamePlay;

class ListenStopButton final : public Platform::Component {
public:
    Platform::Handle<PelloraGamePlay> gameplay;
    Platform::Handle<Platform::Camera> uiCamera;
    Platform::BoxCollider2D* hitArea { nullptr };

    void Update() override;
    const char* TypeName() const override { return "ListenStopButton"; }
};

} // namespace Velto::Pellora
