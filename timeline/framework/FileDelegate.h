#pragma once
// Relays the app's quit and background moves to the record store: every record file opened
// registers its save here once (File::Open), and this relay, a Scripton living until the
// engine ends, runs those saves, one after the other in the order they were registered.

#include "timeline/framework/Singleton.h"

#include <functional>
#include <string>
#include <vector>

namespace Ovo {

class FileDelegate final : public Scripton<FileDelegate> {
public:
    std::vector<std::function<void(bool)>> onPause; // told true when the app goes to the background, false when it is back
    std::vector<std::function<void()>> onQuit;
    std::vector<std::string> openedFiles; // the paths already registered for saving

    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
};

} // namespace Ovo
