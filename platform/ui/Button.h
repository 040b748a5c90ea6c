#pragma once
// A button: its object's collider on the UI layer is the hit area; a press darkens and
// shrinks it a little, and lifting the finger over it runs its click handlers in the order
// they were added, then the UI's after-click hooks (see UiEvents). A button that is not
// interactable still covers what is under it but ignores presses; a disabled or inactive one
// ignores clicks altogether. It takes the keyboard focus, and Enter clicks it. Lives with its
// object.

#include "platform/core/Math.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/ui/Focusable.h"
#include "platform/ui/PointerHandler.h"

#include <functional>
#include <vector>

namespace Velto::Platform {

class Image;

class Button final : public Component, public PointerHandler, public Focusable {
public:
    float pressedTint { 0.8f }; // the graphic's colour is multiplied by this while pressed
    float pressedScale { 0.96f };
    float disabledAlpha { 0.5f }; // the graphic's alpha is multiplied by this while not interactable

    // The hit area: the object's BoxCollider2D, made here when it has none.
    void SetHitSize(Vec2 size);
    Vec2 HitSize() const;
    // The picture tinted while pressed; the object's Image unless set.
    void SetGraphic(Image* image);

    bool Interactable() const { return interactable; }
    void SetInteractable(bool value);
    bool Pressed() const { return pressed; }

    // Answers an id for RemoveClickHandler. A handler may remove itself or add others; added
    // ones run from the next click on.
    int AddClickHandler(std::function<void()> handler);
    // A click calls `method` of `target` for as long as it lives: a screen's button and the
    // controller it serves go at the end of the same frame, and a click between does nothing.
    template<typename T>
    int CallOnClick(Handle<T> target, void (T::*method)())
    {
        return AddClickHandler([target, method] {
            if (T* object = target.Get())
                (object->*method)();
        });
    }
    void RemoveClickHandler(int id);
    void RemoveAllClickHandlers();

    // Runs the click as a tap would: nothing when the button is disabled, inactive or not
    // interactable.
    void Click();

    void Awake() override;
    void OnDisable() override;
    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event, bool inside) override;
    void OnPointerCancel() override;
    bool CanFocus() const override { return interactable && IsActiveAndEnabled(); }
    Rect FocusBounds() const override;
    void OnSubmit() override { Click(); }
    const char* TypeName() const override { return "Button"; }

private:
    struct ClickHandler {
        int id;
        std::function<void()> run;
        bool removed { false };
    };

    void ShowPressed(bool value);
    Image* Graphic() const;

    bool interactable { true };
    bool pressed { false };
    Handle<Image> graphic;
    Color colorBeforePress;
    float alphaBeforeDisable { 1 };
    Vec3 scaleBeforePress;
    std::vector<ClickHandler> handlers;
    int nextHandlerId { 1 };
    int dispatching { 0 };
};

} // namespace Velto::Platform
