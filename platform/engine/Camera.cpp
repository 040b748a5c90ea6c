/*
 * Maps between pixels and world units in proportion to ViewRect, which is worked out afresh from
 * the transform and the screen size on each call, so moving the camera or resizing the window
 * takes effect at once.
 */
#include "platform/engine/Camera.h"

#include "platform/engine/Engine.h"

namespace Velto::Platform {

float Camera::Aspect() const
{
    Vec2 screen = GetEngine().ScreenSize();
    return screen.y > 0 ? screen.x / screen.y : 1.0f;
}

// With size 5 on a 1920 by 1080 screen the view is 10 units high and about 17.78 wide.
Rect Camera::ViewRect() const
{
    Vec3 centre = GetTransform().Position();
    float halfHeight = orthographicSize;
    float halfWidth = orthographicSize * Aspect();
    return { centre.x - halfWidth, centre.y - halfHeight, halfWidth * 2, halfHeight * 2 };
}

Vec3 Camera::ScreenToWorldPoint(Vec2 screen) const
{
    Vec2 size = GetEngine().ScreenSize();
    Rect view = ViewRect();
    float u = size.x > 0 ? screen.x / size.x : 0;
    float v = size.y > 0 ? screen.y / size.y : 0;
    return { view.x + u * view.width, view.y + v * view.height, GetTransform().Position().z };
}

Vec2 Camera::WorldToScreenPoint(Vec3 world) const
{
    Vec2 size = GetEngine().ScreenSize();
    Rect view = ViewRect();
    return { (world.x - view.x) / view.width * size.x, (world.y - view.y) / view.height * size.y };
}

Camera* Camera::Main()
{
    Engine* engine = Engine::Current();
    if (!engine)
        return nullptr;
    Camera* first = nullptr;
    // A tagged camera may come after an untagged one, so the fallback is only remembered until the
    // loop ends. Disabled cameras are passed over even when tagged.
    for (Camera* camera : engine->FindObjectsOfType<Camera>())
        if (camera->Enabled()) {
            if (camera->GetGameObject().Tag() == "MainCamera")
                return camera;
            if (!first)
                first = camera;
        }
    return first;
}

} // namespace Velto::Platform
