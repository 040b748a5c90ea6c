#pragma once
// The marker picture a travelling note carries: Show gives it one of the configured pictures at
// random, and enabling it makes it opaque again. Part of the pooled note object.

#include "platform/engine/Component.h"

namespace Velto::Platform {
class Image;
}

class TimelineTransition final : public Velto::Platform::Component {
public:
    void Show();

    void OnEnable() override;
    const char* TypeName() const override { return "TimelineTransition"; }

private:
    Velto::Platform::Image* _Render();
    Velto::Platform::Image* render { nullptr };
};
