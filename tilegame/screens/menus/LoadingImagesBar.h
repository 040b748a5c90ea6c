#pragma once
// A loading bar made of separate segments: a progress p of 0..1 shows the first floor(p * n) of
// its n segments and hides the rest. Lives with the splash screen that owns it.

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

#include <vector>

namespace Velto::Platform {
class Image;
}

namespace Velto::Pellora {

class LoadingImagesBar final : public Platform::Component {
public:
    std::vector<Platform::Handle<Platform::Image>> listImages;
    float currentProgress { 0 };

    void SetProgress(float progress);
    int ShownSegments() const;

    const char* TypeName() const override { return "LoadingImagesBar"; }
};

} // namespace Velto::Pellora
