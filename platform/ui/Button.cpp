/*
 * Turns pointer and submit events into click handler runs, and shows the pressed and disabled
 * looks by changing the graphic and the scale directly. A press sets the pressed look, and a
 * release over the button while that look is on leads to Click, where keyboard submits arrive too.
 * Each look saves the values it replaces and puts them back afterwards, so the changes must pair
 * up. Handlers removed while a click is running are only marked, and are erased once the outermost
 * click ends.
 */
#include "platform/ui/Button.h"

#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Physics2D.h"
#include "platform/render/Image.h"
#include "platform/ui/UiEvents.h"

#include <exception>
#include <string>

namespace Velto::Platform {

void Button::Awake()
{
    UiEvents::Of(GetEngine());
    if (Image* face = GetGameObject().GetComponent<Image>())
        face->outlined = true;
    // A collider already present keeps its own size, so the hit area may differ from the picture.
    if (!GetGameObject().GetComponent<BoxCollider2D>()) {
        BoxCollider2D& collider = GetGameObject().AddComponent<BoxCollider2D>();
        if (const Image* image = GetGameObject().GetComponent<Image>())
            collider.size = image->size;
    }
}

void Button::SetHitSize(Vec2 size)
{
    BoxCollider2D* collider = GetGameObject().GetComponent<BoxCollider2D>();
    if (!collider)
        collider = &GetGameObject().AddComponent<BoxCollider2D>();
    collider->size = size;
}

Vec2 Button::HitSize() const
{
    const BoxCollider2D* collider = GetGameObject().GetComponent<BoxCollider2D>();
    return collider ? collider->size : Vec2 {};
}

Rect Button::FocusBounds() const
{
    const BoxCollider2D* collider = GetGameObject().GetComponent<BoxCollider2D>();
    return collider ? collider->WorldBounds() : Rect { GetTransform().Position().x, GetTransform().Position().y, 0, 0 };
}

void Button::SetGraphic(Image* image)
{
    graphic = Handle<Image>(image);
    if (image)
        image->outlined = true;
}

Image* Button::Graphic() const
{
    if (Image* chosen = graphic.Get())
        return chosen;
    return GetGameObject().GetComponent<Image>();
}

void Button::SetInteractable(bool value)
{
    // Without this return a second disable would save the dimmed alpha as the normal one: 0.8
    // becomes 0.4, and 0.4 would then be what comes back.
    if (interactable == value)
        return;
    // Must come before the alpha is saved: a later release would restore the colour from before
    // the press and undo the dimming.
    if (!value)
        ShowPressed(false);
    interactable = value;
    Image* image = Graphic();
    if (!image)
        return;
    if (!value) {
        alphaBeforeDisable = image->color.a;
        image->color.a *= disabledAlpha;
    } else {
        image->color.a = alphaBeforeDisable;
    }
}

int Button::AddClickHandler(std::function<void()> handler)
{
    handlers.push_back({ nextHandlerId, std::move(handler) });
    return nextHandlerId++;
}

void Button::RemoveClickHandler(int id)
{
    for (ClickHandler& handler : handlers)
        if (handler.id == id)
            handler.removed = true;
    // Erasing during a click would shift the entries that Click is indexing.
    if (dispatching == 0)
        std::erase_if(handlers, [](const ClickHandler& h) { return h.removed; });
}

void Button::RemoveAllClickHandlers()
{
    for (ClickHandler& handler : handlers)
        handler.removed = true;
    if (dispatching == 0)
        handlers.clear();
}

void Button::Click()
{
    if (!IsActiveAndEnabled() || !interactable)
        return;
    UiEvents& events = UiEvents::Of(GetEngine());
    events.BeginClick();
    ++dispatching;
    // Indexes, not iterators: a handler may add handlers. Destruction is deferred to the end
    // of the frame, so this button outlives its own handlers even when one destroys it.
    const std::size_t count = handlers.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (handlers[i].removed || !handlers[i].run)
            continue;
        try {
            handlers[i].run();
        } catch (const std::exception& e) {
            Log::Error(std::string("Exception in a click handler of '") + Name() + "': " + e.what());
        }
    }
    // A handler may call Click again, so only the outermost run, where the count falls back to 0,
    // may erase.
    if (--dispatching == 0)
        std::erase_if(handlers, [](const ClickHandler& h) { return h.removed; });
    events.EndClick();
}

void Button::OnPointerDown(const PointerEvent&)
{
    if (interactable && IsActiveAndEnabled())
        ShowPressed(true);
}

void Button::OnPointerUp(const PointerEvent&, bool inside)
{
    // Saved first because ShowPressed clears it. A press ended by a cancel or a disable gives no
    // click on release, and handlers run with the normal look already restored.
    const bool wasPressed = pressed;
    ShowPressed(false);
    if (inside && wasPressed)
        Click();
}

void Button::OnPointerCancel() { ShowPressed(false); }

void Button::OnDisable() { ShowPressed(false); }

void Button::ShowPressed(bool value)
{
    // Repeating a press would save the shrunken scale as normal, 0.96 becoming 0.9216, and a
    // release without a press would write a scale that was never saved.
    if (pressed == value)
        return;
    pressed = value;
    Transform& transform = GetTransform();
    Image* image = Graphic();
    if (value) {
        scaleBeforePress = transform.LocalScale();
        transform.SetLocalScale(scaleBeforePress * pressedScale);
        if (image) {
            colorBeforePress = image->color;
            image->color = { colorBeforePress.r * pressedTint, colorBeforePress.g * pressedTint, colorBeforePress.b * pressedTint,
                colorBeforePress.a };
        }
    } else {
        transform.SetLocalScale(scaleBeforePress);
        if (image)
            image->color = colorBeforePress;
    }
}

} // namespace Velto::Platform
