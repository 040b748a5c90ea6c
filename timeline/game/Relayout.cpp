/*
 * Runs the layout callback when the screen size differs from the last one laid out, and gives such
 * a callback the means to replace objects. A rebuild takes KeptFocus first, then discards and
 * builds, then calls Restore: once a widget has moved to the holder, its parents no longer lead to
 * the root.
 */
#include "timeline/game/Relayout.h"

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/KeyboardFocus.h"
#include "platform/ui/UiEvents.h"

#include <vector>

using namespace Velto::Platform;

namespace Ovo {

void Relayout::Start()
{
    if (GetEngine().ScreenSize() != laidOutFor)
        LayOutFor(GetEngine().ScreenSize());
}

void Relayout::OnScreenSizeChanged(Vec2 size)
{
    if (size != laidOutFor)
        LayOutFor(size);
}

void Relayout::LayOutFor(Vec2 size)
{
    // Noted before the callback, so a repeated report of this size during it does not lay out
    // again.
    laidOutFor = size;
    if (layout)
        layout(GetGameObject());
}

namespace {

GameObject& DiscardHolder(Engine& engine)
{
    // Hidden before anything moves under it, so nothing it takes shows again on the way.
    GameObject& holder = engine.CreateObject("Discarded");
    holder.SetActive(false);
    // Destruction waits for the end of the frame, so the holder can still take children, which go
    // with it.
    engine.Destroy(holder);
    return holder;
}

} // namespace

void DiscardChildren(GameObject& parent)
{
    const std::vector<GameObject*> children = parent.Children();
    if (children.empty())
        return;
    GameObject& holder = DiscardHolder(parent.GetEngine());
    for (GameObject* child : children)
        child->SetParent(&holder, Reparent::KeepLocalPosition);
}

void Discard(GameObject& object) { object.SetParent(&DiscardHolder(object.GetEngine()), Reparent::KeepLocalPosition); }

KeptFocus::KeptFocus(const GameObject& root)
{
    const Component* focused = UiEvents::Of(root.GetEngine()).Focus().Focused();
    for (const GameObject* at = focused ? &focused->GetGameObject() : nullptr; at; at = at->Parent()) {
        if (at == &root)
            return;
        // Built from the widget upwards: "Button" inside "Panel" gives "Panel/Button", with the
        // root's own name left out.
        path = path.empty() ? at->Name() : at->Name() + "/" + path;
    }
    path.clear(); // not under the root
}

void KeptFocus::Restore(const GameObject& root) const
{
    if (path.empty())
        return;
    if (const GameObject* widget = root.Find(path))
        for (const auto& component : widget->Components())
            if (AsFocusable(component.get())) {
                UiEvents::Of(root.GetEngine()).Focus().SetFocus(component.get());
                return;
            }
}

} // namespace Ovo
