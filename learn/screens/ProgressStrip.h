#pragma once
// The song's progress as a strip across the Learn scene, with the loop on it: a tap moves the
// song there, a drag along it sets a loop between where the drag began and where it ends. Lives
// on its own object under the scene's root, with the collider that takes its presses; it reads
// and drives the scene's practice session, set again whenever the scene makes a new one. The UI
// trace reads it as the song's clock, its position in whole seconds and the loop.

#include "platform/core/Math.h"
#include "platform/render/Renderable.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/TracedWidget.h"

namespace Velto::Learn {

class PracticeSession;

class ProgressStrip final : public Platform::Renderable, public Platform::PointerHandler, public Platform::TracedWidget {
public:
    PracticeSession* session { nullptr };

    // The strip's rectangle in world units; its collider follows.
    void Layout(Platform::Rect area);

    void Draw(Platform::RenderContext& context) override;
    std::vector<Platform::TracedElement> TracedElements() const override;
    void OnPointerDown(const Platform::PointerEvent& event) override;
    void OnPointerDrag(const Platform::PointerEvent& event) override;
    void OnPointerUp(const Platform::PointerEvent& event, bool inside) override;
    void OnPointerCancel() override { dragging = false; }
    const char* TypeName() const override { return "ProgressStrip"; }

private:
    double TimeAt(float worldX) const;
    float XOf(double seconds) const;

    Platform::Rect area;
    bool dragging { false };
    float dragFrom { 0 };
    float dragTo { 0 };
};

} // namespace Velto::Learn
