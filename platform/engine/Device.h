#pragma once
// What the game asks of the device: its model name, an identifier unique to this
// installation (made once and kept in the data folder, standing in for a phone's id), a web
// page opened in the browser and the window's full-screen switch. The host sets how the last
// two are done; without a host (headless, tests) they only log.

#include <filesystem>
#include <functional>
#include <string>

namespace Velto::Platform {

class Device {
public:
    explicit Device(std::filesystem::path dataPath) : dataPath(std::move(dataPath)) {}

    std::string ModelName() const;
    const std::string& UniqueIdentifier();
    // The game asks for a full collection at a few quiet moments; C++ has nothing to collect.
    void CollectGarbage() const {}

    // Preference keys of the desktop settings the host applies at start.
    static constexpr const char* FULLSCREEN_PREFERENCE_KEY = "display.fullscreen";
    static constexpr const char* AUDIO_BUFFER_PREFERENCE_KEY = "audio.bufferFrames";
    static constexpr const char* VOLUME_PREFERENCE_KEY = "audio.volume";

    // False when the page could not be handed to a browser.
    bool OpenURL(const std::string& url) const;
    void SetUrlOpener(std::function<bool(const std::string&)> opener) { urlOpener = std::move(opener); }
    // False when there is no window to switch.
    bool SetFullscreen(bool fullscreen) const;
    void SetFullscreenSwitch(std::function<bool(bool)> change) { fullscreenSwitch = std::move(change); }

private:
    std::filesystem::path dataPath;
    std::string uniqueIdentifier;
    std::function<bool(const std::string&)> urlOpener;
    std::function<bool(bool)> fullscreenSwitch;
};

} // namespace Velto::Platform
