#pragma once
// The base of every component that draws: sprites, UI images, labels and particles. The
// Renderer draws each active, enabled one once per camera whose culling mask holds its
// object's layer, in order of sortingOrder and, among equals, of creation.

#include "platform/engine/Component.h"

namespace Velto::Platform {

class GameObject;
class RenderContext;

class Renderable : public Component {
public:
    int sortingOrder { 0 };

    virtual void Draw(RenderContext& context) = 0;
};

// Moves every renderable under `root` (and on it) `offset` orders up, as a layer built over
// others is: a pop-up, the menu bar, a full-screen promotion.
void RaiseSortingOrders(GameObject& root, int offset);

} // namespace Velto::Platform
