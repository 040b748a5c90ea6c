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
//
// A scene is built for the window's shape of the moment. When the shape changes the kit builds
// it again with the same builder and shows the new build with the data the old one was shown
// with, the same calls in the same order: at once for what is on show, when next shown for a
// screen kept aside. The new build takes what the old one handed over (Keep, then Kept), and a
// showing carried on in a new build (ShownInPlace) redoes nothing a showing does once: no
// entry animation, nothing counted or offered twice.

#include "platform/engine/Component.h"

#include <any>
#include <string>

namespace Velto::Platform {

enum class SceneLayer { Screen, Popup, Menu };

// What a new window shape does to a scene.
enum class SceneRebuild {
    Rebuild,        // built again for the new shape
    KeepWhileShown, // left as built while on show (its showing does what must not be done
                    // twice); a screen kept aside is built afresh when next shown
    LaysOutItself,  // never built again: it follows the window's size itself
};

class SceneController : public Component {
public:
    // Set up with the opener's data; an empty std::any when it gave none.
    virtual void OnSet(const std::any& /*data*/) {}
    // The scene is on show and the data has been handed over.
    virtual void OnShown() {}
    // The back key was pressed while this scene was on top. A pop-up closes by default; a
    // screen does nothing unless it says otherwise.
    virtual void OnKeyBack();

    virtual SceneRebuild RebuildForNewShape() const { return SceneRebuild::Rebuild; }
    // What the player made of this build that the next build of the scene should take over (a
    // tab, a scroll row), asked just before this one goes.
    virtual std::any Keep() const { return {}; }
    // What the build this one replaces kept, from this build's first showing until its next;
    // empty otherwise, so a screen shown again later opens as the player last left it.
    const std::any& Kept() const { return kept; }
    // This build replaces an earlier one of the scene: what the scene does once is done.
    bool ReplacesEarlierBuild() const { return replacesEarlierBuild; }
    // This showing carries on one that was on show in an earlier build, from OnEnable until the
    // scene is next shown: it appears at once, as it was.
    bool ShownInPlace() const { return shownInPlace; }

    const std::string& SceneName() const { return sceneName; }
    SceneLayer Layer() const { return layer; }

    const char* TypeName() const override { return "SceneController"; }

private:
    friend class SceneStack;
    std::string sceneName;
    SceneLayer layer { SceneLayer::Screen };
    std::any kept;
    bool replacesEarlierBuild { false };
    bool shownInPlace { false };
    bool shownBefore { false };
};

} // namespace Velto::Platform
