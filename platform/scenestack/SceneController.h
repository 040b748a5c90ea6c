#pragma once
// The base of the component that runs one named screen or pop-up of the scene stack. The kit
// finds it on the scene's objects and calls it, in this order, each time the scene is shown:
// OnEnable (the engine's call, as the scene's objects are switched on), OnSet with the data the
// opener gave (empty when none), then OnShown. While the scene is the top one, the back key
// goes to OnKeyBack. Lives with its scene: a screen is kept, switched off, while another is
// shown; a pop-up is destroyed when it closes.
//
// A scene's objects are switched on in the order they were made, so a controller that uses
// them from OnEnable belongs on an object made after them (the scene's last child).

#include "platform/engine/Component.h"

#include <any>
#include <string>

namespace Velto::Platform {

enum class SceneLayer { Screen, Popup, Menu };

class SceneController : public Component {
public:
    // Set up with the opener's data; an empty std::any when it gave none.
    virtual void OnSet(const std::any& /*data*/) {}
    // The scene is on show and the data has been handed over.
    virtual void OnShown() {}
    // The back key was pressed while this scene was on top. A pop-up closes by default; a
    // screen does nothing unless it says otherwise.
    virtual void OnKeyBack();

    const std::string& SceneName() const { return sceneName; }
    SceneLayer Layer() const { return layer; }

    const char* TypeName() const override { return "SceneController"; }

private:
    friend class SceneStack;
    std::string sceneName;
    SceneLayer layer { SceneLayer::Screen };
};

} // namespace Velto::Platform
