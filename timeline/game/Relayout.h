#pragma once
// Lays a screen of the timeline game out again for each new window size (the player dragged an
// edge, or full screen came or went). The scene's builder hands it the part of the building that
// depends on the size; it runs that whenever the size changes, and once as it starts should the
// size have moved between the build and the first frame. It sits on the scene's root, which stays
// active, so panels hidden at the time are laid out as well. Lives with the scene.

#include "platform/core/Math.h"
#include "platform/engine/Component.h"

#include <functional>
#include <string>

namespace Ovo {

class Relayout final : public Velto::Platform::Component {
public:
    // Lays out this component's object (the scene's root) for the engine's screen size.
    std::function<void(Velto::Platform::GameObject& root)> layout;
    // The size the scene was built for; set by the builder.
    Velto::Platform::Vec2 laidOutFor;

    void Start() override;
    void OnScreenSizeChanged(Velto::Platform::Vec2 size) override;
    const char* TypeName() const override { return "Relayout"; }

private:
    void LayOutFor(Velto::Platform::Vec2 size);
};

// Takes the object's children away to be destroyed at the end of the frame. They are hidden at
// once and no longer its children, so they neither draw in this frame nor answer a Find by name
// while their replacements are built. Nothing may keep a pointer to them past this frame.
void DiscardChildren(Velto::Platform::GameObject& parent);
// The same for one object.
void Discard(Velto::Platform::GameObject& object);

// The keyboard focus of a widget under a root about to be built again, kept by the widget's path
// under the root and given back to the widget of that path once the new one is built.
class KeptFocus {
public:
    explicit KeptFocus(const Velto::Platform::GameObject& root);
    void Restore(const Velto::Platform::GameObject& root) const;

private:
    std::string path; // empty: nothing under the root had the focus
};

} // namespace Ovo
