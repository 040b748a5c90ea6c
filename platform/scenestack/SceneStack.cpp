#include "platform/scenestack/SceneStack.h"

#include "platform/core/Log.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Input.h"
#include "platform/render/Canvas.h"
#include "platform/render/Image.h"
#include "platform/render/Renderable.h"
#include "platform/scenestack/LoadingIndicator.h"
#include "platform/ui/CanvasShape.h"
#include "platform/ui/KeyboardFocus.h"
#include "platform/ui/Panel.h"
#include "platform/ui/UiEvents.h"
#include "platform/ui/Widgets.h"

#include <cmath>
#include <exception>
#include <string_view>

namespace Velto::Platform {

namespace {

// Far larger than any screen in UI units (960 high, as wide as the aspect makes it).
constexpr Vec2 SHIELD_SIZE { BEYOND_ANY_SCREEN, BEYOND_ANY_SCREEN };

// Runs a call into a scene the way the engine runs a component call: what escapes is logged
// and the kit carries on, so one faulty screen never leaves the stack half changed.
template<typename F>
void Guarded(const std::string& scene, const char* what, F&& call)
{
    try {
        call();
    } catch (const std::exception& error) {
        Log::Error("Exception in " + std::string(what) + " of scene " + scene + ": " + error.what());
    } catch (...) {
        Log::Error("Exception in " + std::string(what) + " of scene " + scene);
    }
}

// Canvas widths closer than this are one shape: a window a pixel wider lays out the same.
constexpr float SAME_SHAPE_WIDTH = 0.5f;
// How many frames the focus waits for its widget in a new build (a list fills its rows as it
// starts and lays out).
constexpr int FOCUS_RESTORE_FRAMES = 3;

// Where `object` lies below `root`, as GameObject::Find reads a path; empty when not below it.
std::string PathBelow(const GameObject& root, const GameObject* object)
{
    std::string path;
    for (; object && object != &root; object = object->Parent())
        path = path.empty() ? object->Name() : object->Name() + "/" + path;
    return object == &root ? path : std::string();
}

// The object at `path` below `object`, looking through every child of a name that several share
// (the rows of a list); null when none.
GameObject* FindAlongPath(GameObject& object, std::string_view path)
{
    if (path.empty())
        return &object;
    const std::size_t slash = path.find('/');
    const std::string_view name = path.substr(0, slash);
    const std::string_view rest = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    for (GameObject* child : object.Children())
        if (child->Name() == name && !child->IsPendingDestroy())
            if (GameObject* found = FindAlongPath(*child, rest); found && found->ActiveInHierarchy())
                return found;
    return nullptr;
}

} // namespace

// Acts on the layer Build stored in the controller, so screens and menus ignore the key unless
// they override this.
void SceneController::OnKeyBack()
{
    if (layer == SceneLayer::Popup)
        if (SceneStack* kit = SceneStack::Find(GetEngine()))
            kit->Close();
}

SceneStack* SceneStack::Find(Engine& engine) { return engine.FindObjectOfType<SceneStack>(Search::IncludeInactive); }

void SceneStack::Awake()
{
    Engine& engine = GetEngine();
    GameObject& self = GetGameObject();
    engine.DontDestroyOnLoad(self);
    self.SetLayer(UI_LAYER);
    Camera& canvas = CreateCanvasCamera(engine, {}, "SceneStackCamera");
    canvas.GetGameObject().SetParent(&self, Reparent::KeepLocalPosition);
    camera = &canvas;
    UiEvents::Of(engine).SetCamera(&canvas);
}

void SceneStack::Start()
{
    // An unset or unregistered first name is passed over without an error, and the hook below runs
    // either way.
    if (!firstSceneName.empty() && HasScene(firstSceneName))
        Screen(firstSceneName);
    OnFirstSceneLoaded();
}

Camera* SceneStack::UiCamera() const { return camera.Get(); }

// Registering a name again replaces its builder, but a screen already built keeps its objects.
void SceneStack::Register(const std::string& name, SceneBuilder builder) { builders[name] = std::move(builder); }

GameObject& SceneStack::Container(const char* name)
{
    if (GameObject* existing = GetGameObject().Find(name))
        return *existing;
    return Ui::CreateNode(GetGameObject(), name);
}

SceneStack::Built SceneStack::Build(const std::string& name, SceneLayer layer, GameObject& parent, int sortingBase)
{
    Engine& engine = GetEngine();
    GameObject& root = Ui::CreateNode(parent, name);
    // Built switched off: its components wake and are enabled once, when the scene is shown.
    root.SetActive(false);
    if (layer == SceneLayer::Popup) {
        // Made before the pop-up's own widgets, so they lie over it for touches as well.
        Panel& shield = Ui::CreatePanel(root, "Shield", SHIELD_SIZE, Theme::SHADE);
        shield.SetBlocksTouches(true);
        shield.GetGameObject().GetComponent<Image>()->sortingOrder = -1;
    }
    bool built = false;
    Guarded(name, "the builder", [&] {
        builders.at(name)(engine, root);
        built = true;
    });
    if (!built) {
        engine.Destroy(root);
        return {};
    }
    RaiseSortingOrders(root, sortingBase);
    SceneController* controller = root.GetComponentInChildren<SceneController>(true);
    if (controller) {
        controller->sceneName = name;
        controller->layer = layer;
    }
    return { name, Handle<GameObject>(&root), Handle<SceneController>(controller), layer, sortingBase, CanvasShape::Of(engine).width, {} };
}

bool SceneStack::WantsRebuild(const Built& scene, bool onShow) const
{
    if (!scene.root.Get())
        return false;
    const SceneController* controller = scene.controller.Get();
    const SceneRebuild rule = controller ? controller->RebuildForNewShape() : SceneRebuild::Rebuild;
    if (rule == SceneRebuild::LaysOutItself || (onShow && rule == SceneRebuild::KeepWhileShown))
        return false;
    return std::abs(scene.builtForWidth - CanvasShape::Of(GetEngine()).width) > SAME_SHAPE_WIDTH;
}

bool SceneStack::Rebuild(Built& scene, GameObject& parent)
{
    std::any kept;
    if (SceneController* old = scene.controller.Get())
        Guarded(scene.name, "Keep", [&] { kept = old->Keep(); });
    Built fresh = Build(scene.name, scene.layer, parent, scene.sortingBase);
    if (!fresh.root.Get())
        return false; // the old build stays, at its old shape, rather than nothing
    if (GameObject* old = scene.root.Get()) {
        old->SetActive(false);
        GetEngine().Destroy(*old);
    }
    if (SceneController* controller = fresh.controller.Get()) {
        controller->kept = std::move(kept);
        controller->replacesEarlierBuild = true;
    }
    fresh.data = std::move(scene.data);
    scene = std::move(fresh);
    return true;
}

void SceneStack::RebuildShownScene(Built& scene, GameObject& parent)
{
    if (!WantsRebuild(scene, true))
        return;
    // The keyboard focus goes to the same widget of the new build.
    const Component* focused = UiEvents::Of(GetEngine()).Focus().Focused();
    const std::string focusPath = focused && scene.root.Get() ? PathBelow(*scene.root.Get(), &focused->GetGameObject()) : std::string();
    if (!Rebuild(scene, parent))
        return;
    if (!focusPath.empty())
        focusToRestore = { scene.name, focusPath, focused->TypeName(), FOCUS_RESTORE_FRAMES };
    Show(scene, scene.data, true);
}

void SceneStack::RestoreFocus()
{
    if (focusToRestore.framesLeft <= 0)
        return;
    --focusToRestore.framesLeft;
    // A widget in a list's row stands there once the list has filled its rows.
    GameObject* root = SceneRoot(focusToRestore.scene);
    GameObject* widget = root ? FindAlongPath(*root, focusToRestore.path) : nullptr;
    if (!widget)
        return;
    for (const auto& component : widget->Components())
        if (component->TypeName() == focusToRestore.type) {
            UiEvents::Of(GetEngine()).Focus().SetFocus(component.get());
            break;
        }
    focusToRestore.framesLeft = 0;
}

void SceneStack::LateUpdate() { RestoreFocus(); }

void SceneStack::RebuildShown()
{
    laidOutRevision = GetEngine().ScreenSizeRevision();
    rebuildingInPlace = true;
    if (auto it = screens.find(currentScreen); it != screens.end())
        RebuildShownScene(it->second, Container("Screens"));
    if (menu.root.Get())
        RebuildShownScene(menu, Container("Menu"));
    // By place, bottom first: a pop-up may close itself, or open another, as it is set up.
    for (std::size_t i = 0; i < popups.size(); ++i)
        RebuildShownScene(popups[i], Container("Popups"));
    rebuildingInPlace = false;
}

void SceneStack::OnScreenSizeChanged(Vec2) { RebuildShown(); }

void SceneStack::Show(Built& entry, std::any data, bool inPlace)
{
    // Kept for a build for another shape, which is shown with it again.
    entry.data = std::move(data);
    // A copy: a scene may close itself from OnSet, which removes its entry from the stack.
    const Built scene = entry;
    GameObject* root = scene.root.Get();
    if (!root)
        return;
    if (SceneController* controller = scene.controller.Get()) {
        controller->shownInPlace = inPlace;
        if (controller->shownBefore)
            controller->kept.reset(); // handed to the first showing only
        controller->shownBefore = true;
    }
    root->SetActive(true);
    if (SceneController* controller = scene.controller.Get()) {
        Guarded(scene.name, "OnSet", [&] { controller->OnSet(scene.data); });
        const GameObject* still = scene.root.Get();
        if (!still || still->IsPendingDestroy() || !still->ActiveSelf())
            return; // closed while being set up
        if (SceneController* shown = scene.controller.Get())
            Guarded(scene.name, "OnShown", [&] { shown->OnShown(); });
    }
    Notify(scene.name);
}

void SceneStack::Screen(const std::string& name, std::any data)
{
    if (!HasScene(name)) {
        Log::Error("No scene named " + name);
        return;
    }
    // Built before anything is taken down, so a screen that fails to build leaves all as it was.
    if (!screens[name].root.Get()) {
        Built built = Build(name, SceneLayer::Screen, Container("Screens"), 0);
        if (!built.root.Get()) {
            screens.erase(name);
            return;
        }
        screens[name] = built;
    } else if (name != currentScreen && WantsRebuild(screens[name], false)) {
        // Kept aside while the window took another shape; its showing starts afresh.
        Rebuild(screens[name], Container("Screens"));
    }
    CloseAllPopups();
    if (currentScreen != name)
        if (auto it = screens.find(currentScreen); it != screens.end())
            if (GameObject* root = it->second.root.Get())
                root->SetActive(false);
    currentScreen = name;
    if (history.empty() || history.back() != name)
        history.push_back(name);
    Show(screens[name], std::move(data));
}

void SceneStack::Popup(const std::string& name, std::any data)
{
    if (!HasScene(name)) {
        Log::Error("No scene named " + name);
        return;
    }
    const int sorting = POPUP_SORTING_BASE + static_cast<int>(popups.size()) * POPUP_SORTING_STEP;
    Built popup = Build(name, SceneLayer::Popup, Container("Popups"), sorting);
    if (!popup.root.Get())
        return;
    popups.push_back(popup);
    Show(popups.back(), std::move(data));
}

void SceneStack::ClosePopup(bool notify)
{
    // Needs at least one open pop-up; both callers check. The entry leaves the list before its
    // objects are switched off, so code run by that already sees the scene below as the top one.
    Built top = popups.back();
    popups.pop_back();
    if (GameObject* root = top.root.Get()) {
        root->SetActive(false);
        GetEngine().Destroy(*root);
    }
    if (notify && !TopSceneName().empty())
        Notify(TopSceneName());
}

void SceneStack::Close()
{
    if (!popups.empty()) {
        ClosePopup(true);
        return;
    }
    // The first screen has nothing to go back to and stays.
    if (history.size() < 2)
        return;
    history.pop_back();
    // Copied before the pop that destroys it. Both names are removed because Screen adds the
    // previous one again: A, B, C shrinks to A, then becomes A, B. That screen's OnSet receives
    // empty data.
    const std::string previous = history.back();
    history.pop_back();
    Screen(previous);
}

void SceneStack::CloseAllPopups()
{
    while (!popups.empty())
        ClosePopup(false);
}

void SceneStack::LoadMenu(const std::string& name)
{
    if (!HasScene(name)) {
        Log::Error("No scene named " + name);
        return;
    }
    if (GameObject* old = menu.root.Get()) {
        old->SetActive(false);
        GetEngine().Destroy(*old);
    }
    // The menu is in neither the history nor the pop-up list, so Close and CloseAllPopups leave it
    // alone. If its build fails, Show stops at the null root.
    menu = Build(name, SceneLayer::Menu, Container("Menu"), MENU_SORTING_BASE);
    Show(menu, {});
}

void SceneStack::ShowLoading(bool visible)
{
    if (visible) {
        if (loadingCount++ > 0)
            return;
        // Made afresh on every show, so its shield is the newest collider and takes every touch.
        GameObject& root = Ui::CreateNode(Container("Loading"), "LoadingIndicator");
        Ui::CreatePanel(root, "Shield", SHIELD_SIZE, Theme::SHADE).SetBlocksTouches(true);
        root.AddComponent<LoadingIndicator>();
        RaiseSortingOrders(root, LOADING_SORTING_BASE);
        loading = &root;
        return;
    }
    if (loadingCount == 0 || --loadingCount > 0)
        return;
    if (GameObject* root = loading.Get()) {
        root->SetActive(false);
        GetEngine().Destroy(*root);
    }
    loading.Reset();
}

std::vector<std::string> SceneStack::OpenPopups() const
{
    std::vector<std::string> names;
    for (const Built& popup : popups)
        names.push_back(popup.name);
    return names;
}

std::string SceneStack::TopSceneName() const { return popups.empty() ? currentScreen : popups.back().name; }

SceneController* SceneStack::Controller(const std::string& name) const
{
    // Searched from the newest pop-up down, so when one name is open twice the upper one answers.
    // The menu comes next, then the screens, including those switched off.
    for (auto it = popups.rbegin(); it != popups.rend(); ++it)
        if (it->name == name)
            return it->controller.Get();
    if (menu.name == name)
        return menu.controller.Get();
    auto it = screens.find(name);
    return it == screens.end() ? nullptr : it->second.controller.Get();
}

GameObject* SceneStack::SceneRoot(const std::string& name) const
{
    // Keeps the same search order as Controller, so both answer for the same scene.
    for (auto it = popups.rbegin(); it != popups.rend(); ++it)
        if (it->name == name)
            return it->root.Get();
    if (menu.name == name)
        return menu.root.Get();
    auto it = screens.find(name);
    return it == screens.end() ? nullptr : it->second.root.Get();
}

int SceneStack::AddSceneShownListener(std::function<void(const std::string&)> listener)
{
    listeners.push_back({ nextListenerId, std::move(listener) });
    return nextListenerId++;
}

void SceneStack::RemoveSceneShownListener(int id)
{
    std::erase_if(listeners, [id](const Listener& listener) { return listener.id == id; });
}

void SceneStack::Notify(const std::string& name)
{
    // Listeners may add or remove listeners while running. The copy keeps the loop valid: one
    // added now waits for the next scene, and one removed now is still called this time.
    const auto snapshot = listeners;
    for (const Listener& listener : snapshot)
        Guarded(name, "a scene-shown listener", [&] { listener.run(name); });
}

void SceneStack::Update()
{
    // The window changed while the kit was switched off (the hub or the other game on show).
    if (laidOutRevision != GetEngine().ScreenSizeRevision())
        RebuildShown();
    Input& input = GetEngine().GetInput();
    if (!input.TakeBackKey())
        return;
    // While something loads the screen below is not to be left.
    if (IsLoadingVisible())
        return;
    if (!popups.empty()) {
        Built& top = popups.back();
        if (SceneController* controller = top.controller.Get())
            Guarded(top.name, "OnKeyBack", [&] { controller->OnKeyBack(); });
        else
            Close();
        return;
    }
    if (auto it = screens.find(currentScreen); it != screens.end())
        if (SceneController* controller = it->second.controller.Get())
            Guarded(currentScreen, "OnKeyBack", [&] { controller->OnKeyBack(); });
}

} // namespace Velto::Platform
