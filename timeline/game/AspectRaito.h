#pragma once
// Chooses the camera's size by the screen's shape: of the filters (a width, a height and the
// orthographic size for that shape) the one whose aspect is closest to the screen's wins, the
// earlier on a tie. Sits on the camera's object and acts when it first runs, and again whenever
// the window changes shape.

#include "platform/engine/Component.h"

#include <string>
#include <vector>

struct AspectFilter {
    float width { 0 };
    float height { 0 };
    float orthoSize { 0 };

    float Aspect() const { return width == 0 || height == 0 ? 0 : width / height; }
    std::string ToString() const;
};

class AspectRaito final : public Velto::Platform::Component {
public:
    std::vector<AspectFilter> filters;

    // The filter chosen for a screen of this aspect; a default one when there are none.
    static AspectFilter Choose(const std::vector<AspectFilter>& filters, float screenAspect);
    // Sets the camera's size for the screen's shape now.
    void ChooseSize();

    void Start() override { ChooseSize(); }
    void OnScreenSizeChanged(Velto::Platform::Vec2) override { ChooseSize(); }
    const char* TypeName() const override { return "AspectRaito"; }
};
