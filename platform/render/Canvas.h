#pragma once
// The camera that UI is drawn with. Its world unit is one pixel of a reference screen of the
// given height, centred on (0, 0): UI laid out for 540x960 keeps its size relative to the
// screen's height on any window. It draws over the world cameras (a higher depth, clearing
// nothing) and only the UI layer.

#include "platform/core/Math.h"
#include "platform/engine/Camera.h"

#include <string>

namespace Velto::Platform {

class Engine;

constexpr int UI_LAYER = 5;
// The canvas is this many units from its centre to its top edge on every screen (960 high);
// its width follows the window's shape.
inline constexpr float CANVAS_HALF_HEIGHT = 480;
// A size larger than any window shows, for backgrounds and shades that must cover whatever the
// window's shape is.
inline constexpr float BEYOND_ANY_SCREEN = 8000;

struct CanvasOptions {
    float referenceHeight { 2 * CANVAS_HALF_HEIGHT };
    float depth { 100 };
    int layer { UI_LAYER };
};

Camera& CreateCanvasCamera(Engine& engine, CanvasOptions options = {}, std::string name = "UICamera");

} // namespace Velto::Platform
