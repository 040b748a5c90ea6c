#pragma once
// The scene-stack and pop-up kit: named scenes built by registered builders, shown one full
// screen at a time with pop-ups stacked over it, a menu layer between the two, and a loading
// indicator over everything. One kit per engine, on a persistent object that also carries the
// camera every scene's UI is drawn with; the scenes hang below it, so they outlive engine
// scene loads. A game subclasses it to choose its first screen (OnFirstSceneLoaded).
//
// Screens are built the first time they are shown and kept, switched off, while another one is
// shown, so a screen comes back as it was left. Pop-ups are built on every opening and
// destroyed on closing; each stands on a shield that dims and blocks what lies below.
// Drawing follows the stacking: every picture of a layer is drawn above those of the layers
// below it (its sorting order is raised by the layer's base when the layer is built). Touches
// go to the collider made last, which the fresh build of each pop-up and of the indicator
// keeps on top.
//
// Every scene is built for the canvas shape of the moment (CanvasShape). When the window takes
// another shape, what is on show is built again at once, in stacking order (the screen, the
// menu, the pop-ups bottom first), and a screen kept aside is built again when it is next shown;
// each new build is handed the data its scene was shown with and what the old build kept
// (SceneController::Keep), and a scene may ask to be left as it is (RebuildForNewShape).
//
// Changes happen at once, inside the call: a scene may be switched off or destroyed (at the
// end of the frame) from within one of its own handlers, so a handler that asks for a change
// must not touch its scene's objects afterwards.

#include "platform/core/Math.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/scenestack/SceneController.h"

#include <any>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace Velto::Platform {

class Camera;
class Engine;
class GameObject;

class SceneStack : public Component {
public:
    // Builds a scene's objects under `root` (on the UI layer, at the canvas centre).
    using SceneBuilder = std::function<void(Engine& engine, GameObject& root)>;

    static constexpr int MENU_SORTING_BASE = 10000;
    static constexpr int POPUP_SORTING_BASE = 20000;
    static constexpr int POPUP_SORTING_STEP = 1000;
    static constexpr int LOADING_SORTING_BASE = 40000;

    // The kit of this engine, or null when none was made.
    static SceneStack* Find(Engine& engine);

    void Register(const std::string& name, SceneBuilder builder);
    bool HasScene(const std::string& name) const { return builders.contains(name); }

    // Shows the named scene as the full screen: every pop-up closes and the current screen is
    // switched off. An unknown name changes nothing and logs an error.
    void Screen(const std::string& name, std::any data = {});
    // Stacks the named pop-up over everything shown.
    void Popup(const std::string& name, std::any data = {});
    // Closes the top pop-up or, with none open, goes back to the screen shown before this one.
    void Close();
    void CloseAllPopups();
    // Builds the named scene into the menu layer, replacing any menu there.
    void LoadMenu(const std::string& name);
    GameObject* MenuRoot() const { return menu.root.Get(); }

    // Shows are counted: the indicator goes once every show has been matched by a hide.
    void ShowLoading(bool visible);
    bool IsLoadingVisible() const { return loadingCount > 0; }
    int LoadingCount() const { return loadingCount; }

    const std::string& CurrentScreen() const { return currentScreen; }
    std::vector<std::string> OpenPopups() const;
    // The pop-up on top, else the screen; empty before the first screen.
    std::string TopSceneName() const;
    // The controller of a scene that is built (shown, or a screen kept aside); null otherwise.
    SceneController* Controller(const std::string& name) const;
    GameObject* SceneRoot(const std::string& name) const;

    // Called with a scene's name each time it is shown, and with the name of the scene that is
    // on top again once a pop-up over it closes.
    int AddSceneShownListener(std::function<void(const std::string&)> listener);
    void RemoveSceneShownListener(int id);

    Camera* UiCamera() const;

    // True while what is on show is being built again for a new window shape, for the parts of
    // a scene other than its controller (SceneController::ShownInPlace) that animate a showing.
    bool RebuildingInPlace() const { return rebuildingInPlace; }

    // The screen Start shows before OnFirstSceneLoaded; none when empty or unregistered.
    std::string firstSceneName;

    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnScreenSizeChanged(Vec2 size) override;
    const char* TypeName() const override { return "SceneStack"; }

protected:
    // Runs once, after Start has shown the first scene.
    virtual void OnFirstSceneLoaded() {}

private:
    struct Built {
        std::string name;
        Handle<GameObject> root;
        Handle<SceneController> controller;
        SceneLayer layer { SceneLayer::Screen };
        int sortingBase { 0 };
        float builtForWidth { 0 }; // the canvas width it was laid out for
        std::any data;             // what it was last shown with
    };

    Built Build(const std::string& name, SceneLayer layer, GameObject& parent, int sortingBase);
    void Show(Built& scene, std::any data, bool inPlace = false);
    // Whether a new shape asks for the scene to be built again, on show or when next shown.
    bool WantsRebuild(const Built& scene, bool onShow) const;
    // Builds the scene again in place of `scene`, keeping its old build when the new one fails;
    // false then. The new build is not shown.
    bool Rebuild(Built& scene, GameObject& parent);
    // Builds again, and shows, whatever is on show that was built for another shape.
    void RebuildShown();
    void RebuildShownScene(Built& scene, GameObject& parent);
    void RestoreFocus();
    void ClosePopup(bool notify);
    void Notify(const std::string& name);
    GameObject& Container(const char* name);

    std::map<std::string, SceneBuilder> builders;
    std::map<std::string, Built> screens; // kept while hidden
    std::vector<Built> popups;            // bottom first
    std::vector<std::string> history;     // screens shown, oldest first
    std::string currentScreen;
    Built menu;
    Handle<GameObject> loading;
    int loadingCount { 0 };
    Handle<Camera> camera;
    struct Listener {
        int id;
        std::function<void(const std::string&)> run;
    };
    std::vector<Listener> listeners;
    int nextListenerId { 1 };
    int laidOutRevision { -1 };
    // The widget that had the keyboard focus in a scene built again, by its path below the root.
    struct FocusToRestore {
        std::string scene;
        std::string path;
        std::string type;
        int framesLeft { 0 };
    } focusToRestore;
    bool rebuildingInPlace { false };
};

} // namespace Velto::Platform
