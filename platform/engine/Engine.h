#pragma once
// The engine instance: it owns the scene objects, the routine runner, the clock, input, the
// loaded resources, preferences and device services, and the game's single instances. One
// Engine is made by the app (or by each test) and is "current" on its thread while it lives,
// so handles and lazy singletons resolve through it; nothing outlives it.
//
// One frame, in order: input, early hooks (network polling), Start of new components, Update,
// routines, LateUpdate, render hooks, end-of-frame routines, then deferred destruction and a
// pending scene load.

#include "platform/core/Math.h"
#include "platform/engine/Accessibility.h"
#include "platform/engine/Device.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Preferences.h"
#include "platform/engine/Resources.h"
#include "platform/engine/RoutineRunner.h"
#include "platform/engine/Time.h"

#include <algorithm>
#include <any>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <typeindex>
#include <vector>

namespace Velto::Platform {

class DataFolderLock;

struct EngineOptions {
    std::filesystem::path dataPath;   // the persistent data folder (created if missing)
    std::filesystem::path assetsPath; // the shipped resources
    int screenWidth { 540 };
    int screenHeight { 960 };
    Clock* clock { nullptr }; // not owned; null means the real clock
    // The game's hold on dataPath (see DataFolderLock). Only an engine that holds it removes
    // the temporaries a crash left there; tests that share a folder between engines go without.
    std::shared_ptr<DataFolderLock> dataFolderLock;
};

enum class FramePhase { Early, Render };

// Which objects a search by type looks at: those active in the scene, or switched-off ones too.
enum class Search { ActiveOnly, IncludeInactive };

class Engine {
public:
    explicit Engine(EngineOptions options);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine running on this thread, or null.
    static Engine* Current();
    std::uint64_t Serial() const { return serial; }

    // Scene objects.
    GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
    void Destroy(GameObject& object);   // at the end of the frame
    void Destroy(Component& component); // at the end of the frame
    void DontDestroyOnLoad(GameObject& object);
    Object* Resolve(SlotId id) const;
    const std::vector<std::unique_ptr<GameObject>>& Objects() const { return objects; }
    GameObject* FindObject(const std::string& name) const; // active objects only

    template<typename T>
    T* FindObjectOfType(Search search = Search::ActiveOnly) const
    {
        for (Component* component : components)
            if (auto* match = dynamic_cast<T*>(component))
                if (!component->destroyed && (search == Search::IncludeInactive || component->GetGameObject().ActiveInHierarchy()))
                    return match;
        return nullptr;
    }

    template<typename T>
    std::vector<T*> FindObjectsOfType(Search search = Search::ActiveOnly) const
    {
        std::vector<T*> found;
        for (Component* component : components)
            if (auto* match = dynamic_cast<T*>(component))
                if (!component->destroyed && (search == Search::IncludeInactive || component->GetGameObject().ActiveInHierarchy()))
                    found.push_back(match);
        return found;
    }

    // Visits every active component of type T without allocating (hot paths use it).
    template<typename T, typename F>
    void ForEachObjectOfType(F&& visit) const
    {
        for (std::size_t i = 0; i < components.size(); ++i)
            if (auto* match = dynamic_cast<T*>(components[i]))
                if (!components[i]->destroyed && components[i]->GetGameObject().ActiveInHierarchy())
                    visit(*match);
    }

    // Scenes are built by code registered under their names. LoadScene takes effect at the end
    // of the frame: every object not marked to survive is destroyed, then the builder runs.
    using SceneBuilder = std::function<void(Engine&)>;
    void RegisterScene(const std::string& name, SceneBuilder builder);
    void LoadScene(const std::string& name);
    void LoadSceneNow(const std::string& name);
    const std::string& ActiveSceneName() const { return activeScene; }
    bool HasScene(const std::string& name) const { return scenes.contains(name); }

    // The frame loop.
    void RunFrame();
    void SetPaused(bool paused); // the app going to and from the background
    void Quit();                 // OnApplicationQuit, then preferences are saved
    bool QuitRequested() const { return quitRequested; }

    // Resting: the host runs no frame while nothing moves, and sleeps until input comes or the
    // moment NextFrameWanted names. Whatever still moves says so during each frame: KeepAwake
    // wants the next frame at the frame rate (a running tween, an animation, a song under way, a
    // frame that drew something new), WakeAt wants a frame by a moment on RealtimeNow's clock (a
    // countdown's next tick). Input and the routines' waits count by themselves. Stepped frames
    // are unchanged by all this: a test that runs a frame gets the same frame, wanted or not.
    void KeepAwake() { wakeAt = 0; }
    void WakeAt(double realtime) { wakeAt = std::min(wakeAt, realtime); }
    // Endless decorations (a ticker, a pulsing badge) move only while the player is about: once no
    // input came for DECORATION_REST_SECONDS, or with reduced motion chosen, they hold still at
    // their rest, so a screen left alone lets the host rest; the next input sets them going.
    static constexpr double DECORATION_REST_SECONDS = 5.0;
    bool DecorationsAtRest() const { return accessibility.reducedMotion || time.realtimeSinceStartup - lastInputAt >= DECORATION_REST_SECONDS; }

    // After a frame: the moment the scene next wants a frame on RealtimeNow's clock, at or before
    // the start of the last frame when it wants the next one at once, infinity when it waits
    // only for input.
    double NextFrameWanted() const;

    const Time& GetTime() const { return time; }
    double RealtimeNow() const { return clock->Now(); }
    void SetTimeScale(float scale) { time.timeScale = scale; }
    void SetTargetFrameRate(int fps) { time.targetFrameRate = fps; }

    Input& GetInput() { return input; }
    RoutineRunner& Routines() { return routines; }
    Resources& GetResources() { return resources; }
    Preferences& Prefs() { return preferences; }
    Device& GetDevice() { return device; }
    // Draws for choices that need no script of their own (a tip to show, a marker's picture):
    // one generator per engine, seeded from the system's entropy unless a test seeds it, so no
    // random state is shared between engines or outlives one.
    std::mt19937& Random() { return random; }
    void SeedRandom(std::uint32_t seed) { random.seed(seed); }

    // The player's accessibility choice, read from the preferences when the engine starts.
    // SetAccessibility stores and saves a new choice and moves AccessibilityRevision on.
    const Accessibility& GetAccessibility() const { return accessibility; }
    void SetAccessibility(const Accessibility& chosen);
    int AccessibilityRevision() const { return accessibilityRevision; }
    const std::filesystem::path& DataPath() const { return dataPath; }
    // Whether this engine holds the data folder's lock, so nothing else writes there and the
    // temporaries a crash left in it may be removed.
    bool HoldsDataFolder() const;
    // The screen (the window's drawable area) in pixels. The host sets a new size as soon as the
    // window reports it; the next frame tells the components (Component::OnScreenSizeChanged)
    // and is always drawn.
    Vec2 ScreenSize() const { return screenSize; }
    void SetScreenSize(Vec2 size) { screenSize = size; }
    // Counts the sizes the frames have seen, for whatever caches a layout outside a component.
    int ScreenSizeRevision() const { return screenSizeRevision; }

    int AddFrameHook(FramePhase phase, std::function<void()> hook);
    void RemoveFrameHook(int id);

    // Engine-wide services that are not scene objects (the audio device, the web client, the
    // renderer). The engine owns them and destroys them, newest first, after the scene objects.
    template<typename T>
    T& SetService(std::unique_ptr<T> service)
    {
        T& ref = *service;
        services.push_back({ std::type_index(typeid(T)), std::shared_ptr<void>(std::move(service)) });
        return ref;
    }
    template<typename T>
    T* GetService() const
    {
        for (auto it = services.rbegin(); it != services.rend(); ++it)
            if (it->type == std::type_index(typeid(T)))
                return static_cast<T*>(it->service.get());
        return nullptr;
    }

    // The game's single instances (Singleton.h), remembered by a key naming their type so that a
    // lookup on a hot path does not scan every component. The entry keeps the component's slot id:
    // once that component is destroyed its slot's generation moves on and the entry answers null.
    Component* RememberedInstance(const void* typeKey) const;
    void RememberInstance(const void* typeKey, Component& instance);

    // Lifecycle dispatch, for GameObject and Component.
    void Activate(Component& component);
    void Deactivate(Component& component);

private:
    friend class GameObject;
    friend class Component;

    SlotId Register(Object& object);
    void Unregister(Object& object);
    void RegisterComponent(Component& component);
    template<typename F>
    void Call(Component& component, const char* what, F&& call);
    void StartNewComponents();
    void TellScreenSize();
    void DestroyPending();
    void DestroyNow(GameObject& object);
    void DestroyComponentNow(Component& component);
    void UnloadScene();

    struct Slot {
        Object* object { nullptr };
        std::uint32_t generation { 1 };
    };
    struct Hook {
        int id;
        FramePhase phase;
        std::function<void()> run;
    };
    struct Service {
        std::type_index type;
        std::shared_ptr<void> service;
    };
    struct Instance {
        const void* typeKey;
        SlotId id;
        Component* component; // dereferenced only while `id` still resolves to it
    };

    std::uint64_t serial;
    Engine* previousCurrent { nullptr };
    RealClock realClock;
    Clock* clock;
    Time time;
    double lastFrameClock { 0 };
    double wakeAt { 0 };      // this frame's KeepAwake and WakeAt, reset as each frame begins
    double lastInputAt { 0 }; // the start of the last frame that had input, on the frame clock
    RoutineRunner routines { time };
    Input input;
    std::shared_ptr<DataFolderLock> dataFolderLock; // held for the engine's whole life
    std::filesystem::path dataPath;
    Resources resources;
    Preferences preferences;
    Device device;
    std::mt19937 random { std::random_device {}() };
    Accessibility accessibility;
    int accessibilityRevision { 0 };
    Vec2 screenSize;
    Vec2 laidOutSize; // the size the components last heard of
    int screenSizeRevision { 0 };

    std::vector<Slot> slots;
    std::vector<std::uint32_t> freeSlots;
    std::vector<std::unique_ptr<GameObject>> objects;
    std::vector<Component*> components;   // every live component, in creation order
    std::vector<Component*> startQueue;   // awoken components whose Start has not run
    std::vector<Component*> startWorking; // StartNewComponents' copy of the queue, reused
    std::vector<SlotId> destroyQueue;     // objects to destroy at the end of the frame
    std::vector<Component*> componentDestroyQueue;
    bool componentsDirty { false };

    std::map<std::string, SceneBuilder> scenes;
    std::string activeScene;
    std::string pendingScene;
    // A deque, so a hook that adds another while it runs (a key press whose first tween makes the
    // tween runner's hook) does not move the running one out from under itself.
    std::deque<Hook> hooks;
    int nextHookId { 1 };
    std::vector<Service> services;
    std::vector<Instance> instances; // a handful: one per kind of single instance
    bool quitRequested { false };
};

} // namespace Velto::Platform
