#pragma once
// A stand-in for a screen or pop-up that is not built yet: it shows the scene's name and a way
// back, so every path through the game's navigation already leads somewhere and returns.
// Builder() gives the scene stack a builder for it; the controller lives with the scene.

#include "platform/scenestack/SceneController.h"
#include "platform/scenestack/SceneStack.h"

#include <functional>
#include <string>

namespace Velto::Platform {

class PlaceholderScene final : public SceneController {
public:
    // `onBack` runs for the back button and the back key; without it the kit closes the top
    // scene (the pop-up, or back to the screen shown before).
    static SceneStack::SceneBuilder Builder(std::string title, SceneLayer layer, std::function<void()> onBack = {});

    void OnKeyBack() override { GoBack(); }
    void GoBack();

    const char* TypeName() const override { return "PlaceholderScene"; }

private:
    std::function<void()> onBack;
};

} // namespace Velto::Platform
