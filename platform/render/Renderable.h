#pragma once
// The base of every component that draws: sprites, UI images, labels and particles. The
// Renderer draws each active, enabled one once per camera whose culling mask holds its
// object's layer, in order of sortingOrder and, among equals, of creation.

#include "platform/engine/Component.h"

namespace Velto::Platform {

class RenderContext;

class Renderable : public Component {
public:
    int sortingOrder { 0 };

    virtual void Draw(RenderContext& context) = 0;
};

} // namespace Velto::Platform
