/*
 * Creates an object with a camera that draws just the chosen layer; layer 5 gives the mask 32.
 */
#include "platform/render/Canvas.h"

#include "platform/engine/Engine.h"

namespace Velto::Platform {

Camera& CreateCanvasCamera(Engine& engine, CanvasOptions options, std::string name)
{
    GameObject& object = engine.CreateObject(std::move(name));
    object.SetLayer(options.layer);
    Camera& camera = object.AddComponent<Camera>();
    // Half the view's height: 960 gives 480, so y runs from -480 to 480.
    camera.orthographicSize = options.referenceHeight / 2;
    camera.depth = options.depth;
    camera.clearFlags = CameraClear::Nothing;
    camera.cullingMask = 1u << options.layer;
    return camera;
}

} // namespace Velto::Platform
