#pragma once
// A panel: a coloured rectangle, square or rounded, that groups the widgets placed under it.
// Its `alpha` fades the whole group: every picture and label below it (down to the next
// panel, which passes its own group on) is drawn at its own alpha times the group's, so a
// pop-up fades in as one piece. A panel that blocks touches keeps presses from reaching what
// lies under it (a pop-up's shield). Lives with its object.

#include "platform/core/Math.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

#include <vector>

namespace Velto::Platform {

class Image;
class Renderable;

class Panel final : public Component {
public:
    float alpha { 1 }; // the group's alpha, 0..1; tween it with Tweening::To<&Panel::alpha>

    // The background picture is the object's Image; made here when there is none.
    void SetSize(Vec2 size);
    Vec2 Size() const { return size; }
    void SetColor(Color color);
    Color GetColor() const;
    // Rounded corners of this radius in UI units; 0 for a square rectangle.
    void SetCornerRadius(float radius);
    float CornerRadius() const { return cornerRadius; }
    // Adds or removes the collider that stops presses under the panel.
    void SetBlocksTouches(bool blocks);
    bool BlocksTouches() const;

    // The alpha this panel's group is drawn with: its own times that of the panels above it.
    float GroupAlpha() const;

    void Awake() override;
    void LateUpdate() override;
    const char* TypeName() const override { return "Panel"; }

private:
    struct Member {
        Handle<Renderable> renderable;
        float ownAlpha { 1 };
        float writtenAlpha { 1 };
    };

    Image& Background();
    void RefreshSprite();
    void ApplyGroupAlpha(float group);
    void Collect(GameObject& object, std::vector<Renderable*>& found) const;

    Vec2 size { 100, 100 };
    float cornerRadius { 0 };
    float appliedAlpha { 1 };
    std::vector<Member> members;
    std::vector<Renderable*> scratch; // reused every frame the group is faded
};

} // namespace Velto::Platform
