#pragma once
// The label that shows the game's version, "v" and the version of this build, the same in both
// games (the build generates it into platform/core/BuildInfo.h). Lives with its object.

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace Velto::Platform {
class Label;
}

namespace Velto {

class VersionLabel final : public Platform::Component {
public:
    // The version of this build, set by the build itself.
    static const char* ApplicationVersion();

    Platform::Handle<Platform::Label> lbVersion;
    void Start() override;
    const char* TypeName() const override { return "VersionLabel"; }
};

} // namespace Velto
