/*
 * Puts "v" and the build's version into the linked label when the component starts, if the handle
 * resolves.
 */
#include "platform/ui/VersionLabel.h"

#include "platform/core/BuildInfo.h"
#include "platform/render/Label.h"

#include <string>

namespace Velto {

const char* VersionLabel::ApplicationVersion() { return Platform::BUILD_VERSION; }

void VersionLabel::Start()
{
    if (Platform::Label* label = lbVersion.Get())
        label->text = std::string("v") + ApplicationVersion();
}

} // namespace Velto
