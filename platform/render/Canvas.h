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

struct CanvasOptions {
    float referenceHeight { 960 };
    float depth { 100 };
    int layer { UI_LAYER };
};

Camera& CreateCanvasCamera(Engine& engine, CanvasOptions options = {}, std::string name = "UICamera");

} // namespace Velto::Platform
