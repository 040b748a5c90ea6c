/*
 * Shifts the sorting orders of a whole object tree by recursion. The offset adds to the present
 * orders, so a second call raises them again.
 */
#include "platform/render/Renderable.h"

#include "platform/engine/GameObject.h"

namespace Velto::Platform {

void RaiseSortingOrders(GameObject& root, int offset)
{
    for (const auto& component : root.Components())
        if (auto* renderable = dynamic_cast<Renderable*>(component.get()))
            renderable->sortingOrder += offset;
    for (GameObject* child : root.Children())
        RaiseSortingOrders(*child, offset);
}

} // namespace Velto::Platform
