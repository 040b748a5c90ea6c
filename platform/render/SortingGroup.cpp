/*
 * Finds where an object draws by climbing from it to the nearest enabled group; groups further out
 * do not count.
 */
#include "platform/render/SortingGroup.h"

#include "platform/engine/GameObject.h"

namespace Velto::Platform {

DrawOrder DrawOrderIn(const GameObject& object, int ownOrder)
{
    for (const GameObject* at = &object; at; at = at->Parent())
        if (const auto* group = at->GetComponent<SortingGroup>(); group && group->Enabled())
            return { group->sortingOrder, ownOrder };
    // Order 5 outside a group gives {5, 0}, just below {5, 1} inside a group of order 5.
    return { ownOrder, 0 };
}

DrawOrder DrawOrderIn(const GameObject& object, int ownOrder, std::span<SortingGroup* const> enabled)
{
    for (const GameObject* at = &object; at; at = at->Parent())
        for (const SortingGroup* group : enabled)
            if (&group->GetGameObject() == at)
                return { group->sortingOrder, ownOrder };
    return { ownOrder, 0 };
}

} // namespace Velto::Platform
