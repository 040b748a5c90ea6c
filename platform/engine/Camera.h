#pragma once
// An orthographic camera. Its object's position is the centre of the view; orthographicSize
// is half the view's height in world units, and the width follows the screen's aspect ratio.
// Cameras draw in order of depth; one that clears nothing draws over the one below.

#include "platform/core/Math.h"
#include "platform/engine/Component.h"

#include <cstdint>

namespace Velto::Platform {

enum class CameraClear { SolidColor, Nothing };

class Camera final : public Component {
public:
    float orthographicSize { 5 };
    float depth { 0 };
    CameraClear clearFlags { CameraClear::SolidColor };
    Color backgroundColor { Color::Black() };
    std::uint32_t cullingMask { 0xFFFFFFFFu }; // layers this camera draws

    // Screen positions are pixels with the origin at the lower left.
    Vec3 ScreenToWorldPoint(Vec2 screen) const;
    Vec2 WorldToScreenPoint(Vec3 world) const;
    float Aspect() const;
    Rect ViewRect() const; // the world rectangle the camera sees

    // The camera tagged "MainCamera", else the first enabled one.
    static Camera* Main();
    const char* TypeName() const override { return "Camera"; }
};

} // namespace Velto::Platform
