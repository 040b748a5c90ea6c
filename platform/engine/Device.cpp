/*
 * Answers each question from the best source at hand and falls back in turn: the model name from
 * the firmware's product name, then uname, then a fixed word; the identifier from memory, then its
 * file, then a new random one.
 */
#include "platform/engine/Device.h"

#include "platform/core/Log.h"
#include "platform/engine/Resources.h"

#include <random>

#include <sys/utsname.h>

namespace Velto::Platform {

std::string Device::ModelName() const
{
    if (auto product = ReadFileText("/sys/devices/virtual/dmi/id/product_name")) {
        // The system file ends in a newline. A name that is blank after trimming falls through to
        // uname, which gives something like "Linux x86_64".
        while (!product->empty() && (product->back() == '\n' || product->back() == ' '))
            product->pop_back();
        if (!product->empty())
            return *product;
    }
    utsname name {};
    if (uname(&name) == 0)
        return std::string(name.sysname) + " " + name.machine;
    return "Desktop";
}

const std::string& Device::UniqueIdentifier()
{
    if (!uniqueIdentifier.empty())
        return uniqueIdentifier;
    const auto file = dataPath / "device-id";
    // Any other length counts as no identifier, so a cut-off file is replaced by a new one.
    if (auto stored = ReadFileText(file); stored && stored->size() == 16) {
        uniqueIdentifier = *stored;
        return uniqueIdentifier;
    }
    // Sixteen hex digits, the shape of the phone identifier the game was written for.
    std::random_device random;
    std::uniform_int_distribution<int> digit(0, 15);
    for (int i = 0; i < 16; ++i)
        uniqueIdentifier += "0123456789abcdef"[digit(random)];
    WriteFileAtomically(file, uniqueIdentifier);
    return uniqueIdentifier;
}

bool Device::OpenURL(const std::string& url) const
{
    // An unset std::function throws when called, so it is tested first.
    if (urlOpener && urlOpener(url))
        return true;
    Log::Warning("No browser could open " + url);
    return false;
}

bool Device::SetFullscreen(bool fullscreen) const
{
    if (fullscreenSwitch && fullscreenSwitch(fullscreen))
        return true;
    Log::Info("There is no window to switch to full screen");
    return false;
}

} // namespace Velto::Platform
