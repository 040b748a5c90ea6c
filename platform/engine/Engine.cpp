/*
 * Keeps a tree of objects and their components alive and drives them frame by frame. Registered
 * objects get a numbered slot with a generation count, so an id kept too long resolves to null
 * instead of to whatever took the slot over. RunFrame sets the order: clock, input, early hooks,
 * size change, Start, Update, routines, LateUpdate, render hooks, end-of-frame routines. Destroy
 * and LoadScene only make requests, which RunFrame carries out last, when its component loops are
 * over. Component callbacks go through Call, which logs an exception and lets the others carry on.
 */
#include "platform/engine/Engine.h"

#include "platform/core/Log.h"
#include "platform/engine/DataFolderLock.h"

#include <algorithm>
#include <atomic>
#include <limits>

namespace Velto::Platform {

namespace {
// One per thread: the constructor sets it and the destructor puts the previous one back, so
// engines on one thread must end in reverse order of creation.
thread_local Engine* currentEngine = nullptr;
// Atomic because engines may be built on several threads at once. Counting starts at 1, so no
// engine has serial 0.
std::atomic<std::uint64_t> nextSerial { 1 };

// Compares the folders on disk, not their spelling, so a relative and an absolute path to one
// folder match. No lock, or a path that cannot be examined, counts as not held.
bool HoldsFolder(const DataFolderLock* lock, const std::filesystem::path& path)
{
    std::error_code unused;
    return lock && std::filesystem::equivalent(lock->Folder(), path, unused);
}

// The folder is created before the lock is compared, since equivalent needs something that exists.
// Leftover temporary files are removed only under the lock; without it they may belong to another
// running copy. A failure to create is logged and the path is still returned.
std::filesystem::path PrepareDataPath(std::filesystem::path path, const DataFolderLock* lock)
{
    std::error_code error;
    std::filesystem::create_directories(path, error);
    if (error)
        Log::Error("Cannot create the data folder " + path.string() + ": " + error.message());
    if (HoldsFolder(lock, path))
        RemoveStaleTemporaryFiles(path);
    return path;
}
} // namespace

bool Engine::HoldsDataFolder() const { return HoldsFolder(dataFolderLock.get(), dataPath); }

// Members are initialised in the order the class declares them, so the lock must be declared
// before dataPath, dataPath before preferences and device, and preferences before accessibility.
Engine::Engine(EngineOptions options)
    : serial(nextSerial++)
    , previousCurrent(currentEngine)
    , clock(options.clock ? options.clock : &realClock)
    , dataFolderLock(options.dataFolderLock)
    , dataPath(PrepareDataPath(options.dataPath, dataFolderLock.get()))
    , resources(options.assetsPath)
    , preferences(dataPath / "preferences.json")
    , device(dataPath)
    , accessibility(Accessibility::Load(preferences))
    , screenSize { static_cast<float>(options.screenWidth), static_cast<float>(options.screenHeight) }
    , laidOutSize(screenSize)
{
    currentEngine = this;
    slots.emplace_back(); // slot 0 is never handed out
    // Starting from the current reading makes the first frame's elapsed time count from
    // construction, not from the clock's zero.
    lastFrameClock = clock->Now();
    time.realtimeSinceStartup = lastFrameClock;
    lastInputAt = lastFrameClock;
}

// Roots are queued by id instead of destroyed inside the loop, because DestroyNow erases from the
// list being walked. Their children go with them.
Engine::~Engine()
{
    // Scene objects go first, while the services they use still exist.
    for (auto& object : objects)
        if (!object->Parent())
            destroyQueue.push_back(object->Id());
    DestroyPending();
    // Catches objects that an OnDestroy created during the drain and nobody queued.
    objects.clear();
    // Removed one by one from the back, so a service can still reach the ones before it while it
    // is destroyed.
    while (!services.empty())
        services.pop_back();
    currentEngine = previousCurrent;
}

Engine* Engine::Current() { return currentEngine; }

// An unchanged choice returns early, so it neither writes the file nor raises the revision. A text
// scale of 180 is stored, read back as 150 and held as 150.
void Engine::SetAccessibility(const Accessibility& chosen)
{
    if (chosen == accessibility)
        return;
    chosen.Store(preferences);
    accessibility = Accessibility::Load(preferences); // brought into range
    preferences.Save();
    ++accessibilityRevision;
}

namespace Detail {

// The serial is checked before the slot: another engine can hold the same index and generation for
// an unrelated object. A thread with no current engine gets false.
bool IsAliveInCurrentEngine(std::uint64_t engineSerial, SlotId id)
{
    Engine* engine = currentEngine;
    return engine && engine->Serial() == engineSerial && engine->Resolve(id) != nullptr;
}

std::uint64_t EngineSerial(const Object& object) { return object.GetEngine().Serial(); }

} // namespace Detail

// Reuses the most recently freed slot before growing the table. If slot 3 was freed at generation
// 7, its next object gets {3, 8}, and an old {3, 7} no longer resolves.
SlotId Engine::Register(Object& object)
{
    std::uint32_t index;
    if (!freeSlots.empty()) {
        index = freeSlots.back();
        freeSlots.pop_back();
    } else {
        index = static_cast<std::uint32_t>(slots.size());
        slots.emplace_back();
    }
    slots[index].object = &object;
    object.engine = this;
    object.slotId = { index, slots[index].generation };
    return object.slotId;
}

// Raising the generation makes every id already given out for this slot stale. It must run before
// the object's memory is freed, as the slot holds a bare pointer.
void Engine::Unregister(Object& object)
{
    Slot& slot = slots[object.slotId.index];
    slot.object = nullptr;
    ++slot.generation;
    freeSlots.push_back(object.slotId.index);
}

Object* Engine::Resolve(SlotId id) const
{
    if (id.index == 0 || id.index >= slots.size() || slots[id.index].generation != id.generation)
        return nullptr;
    return slots[id.index].object;
}

// The id is resolved before the component is touched, so the destroyed flag is read only from one
// that still exists. Null means nothing is remembered for this key, or that it has gone.
Component* Engine::RememberedInstance(const void* typeKey) const
{
    for (const Instance& entry : instances)
        if (entry.typeKey == typeKey)
            return Resolve(entry.id) == entry.component && !entry.component->destroyed ? entry.component : nullptr;
    return nullptr;
}

void Engine::RememberInstance(const void* typeKey, Component& instance)
{
    for (Instance& entry : instances)
        if (entry.typeKey == typeKey) {
            entry = { typeKey, instance.Id(), &instance };
            return;
        }
    instances.push_back({ typeKey, instance.Id(), &instance });
}

// The engine owns the object through the objects list. The returned reference survives growth of
// that list, because the object itself is on the heap.
GameObject& Engine::CreateObject(std::string name, GameObject* parent)
{
    auto object = std::make_unique<GameObject>(std::move(name));
    GameObject& ref = *object;
    Register(ref);
    objects.push_back(std::move(object));
    if (parent)
        ref.SetParent(parent, Reparent::KeepLocalPosition);
    return ref;
}

// Only a bare pointer is kept here, as the GameObject owns the component. Registration order is
// also the order of Update and LateUpdate.
void Engine::RegisterComponent(Component& component)
{
    Register(component);
    components.push_back(&component);
}

// Callers set their state flags before coming here, so a callback that throws counts as having run
// and is not repeated.
template<typename F>
void Engine::Call(Component& component, const char* what, F&& call)
{
    try {
        call();
    } catch (const std::exception& e) {
        Log::Error(std::string("Exception in ") + component.TypeName() + "." + what + " on '" + component.Name() + "': " + e.what());
    } catch (...) {
        Log::Error(std::string("Exception in ") + component.TypeName() + "." + what + " on '" + component.Name() + "'");
    }
}

// Runs Awake once, even when the component itself is switched off, then OnEnable if it may be
// active. Both flags are set before their callback, so switching things on from inside one cannot
// run it a second time.
void Engine::Activate(Component& component)
{
    if (component.destroyed)
        return;
    if (!component.awoken) {
        component.awoken = true;
        Call(component, "Awake", [&] { component.Awake(); });
        startQueue.push_back(&component);
    }
    // Awake may have turned the object or the component off again.
    if (component.enabled && !component.enabledCalled && component.GetGameObject().ActiveInHierarchy() && !component.destroyed) {
        component.enabledCalled = true;
        Call(component, "OnEnable", [&] { component.OnEnable(); });
    }
}

// Does nothing unless OnEnable ran, which keeps the two paired. The flag is cleared first, so a
// nested call from OnDisable stops here.
void Engine::Deactivate(Component& component)
{
    if (!component.enabledCalled)
        return;
    component.enabledCalled = false;
    Call(component, "OnDisable", [&] { component.OnDisable(); });
}

void Engine::Destroy(GameObject& object)
{
    if (object.pendingDestroy)
        return;
    object.pendingDestroy = true;
    destroyQueue.push_back(object.Id());
}

void Engine::Destroy(Component& component) { componentDestroyQueue.push_back(&component); }

void Engine::DontDestroyOnLoad(GameObject& object)
{
    // Only whole trees survive a load: the mark goes on the root.
    GameObject* root = &object;
    while (root->Parent())
        root = root->Parent();
    root->dontDestroyOnLoad = true;
}

// A linear search in creation order, so the oldest active object wins when names repeat.
GameObject* Engine::FindObject(const std::string& name) const
{
    for (const auto& object : objects)
        if (object->ActiveInHierarchy() && !object->pendingDestroy && object->Name() == name)
            return object.get();
    return nullptr;
}

void Engine::RegisterScene(const std::string& name, SceneBuilder builder) { scenes[name] = std::move(builder); }

// Only records the name; the switch comes at the end of the frame. The last valid request wins,
// and an unknown name leaves an earlier one standing.
void Engine::LoadScene(const std::string& name)
{
    if (!scenes.contains(name)) {
        Log::Error("Scene '" + name + "' couldn't be loaded because it has not been added to the build settings");
        return;
    }
    pendingScene = name;
}

void Engine::UnloadScene()
{
    for (auto& object : objects)
        if (!object->Parent() && !object->dontDestroyOnLoad)
            Destroy(*object);
    DestroyPending();
}

// An unknown name returns before anything is unloaded, so the current scene stays. If the builder
// throws, what it made up to then remains.
void Engine::LoadSceneNow(const std::string& name)
{
    auto it = scenes.find(name);
    if (it == scenes.end()) {
        Log::Error("Scene '" + name + "' couldn't be loaded because it has not been added to the build settings");
        return;
    }
    UnloadScene();
    activeScene = name;
    try {
        it->second(*this);
    } catch (const std::exception& e) {
        Log::Error("Exception while building scene '" + name + "': " + e.what());
    }
}

void Engine::StartNewComponents()
{
    // Start runs on the first frame a component is active, before its first Update. Components
    // waiting on an inactive object go back in the queue every frame, so the queue is walked from
    // a working list kept between frames: waiting costs no allocation.
    startWorking.swap(startQueue);
    for (Component* component : startWorking) {
        if (component->destroyed || component->started)
            continue;
        if (!component->IsActiveAndEnabled()) {
            // Goes into the fresh queue, not the list being walked, so it is looked at again next
            // frame. Components queued by a Start callback wait there too.
            startQueue.push_back(component);
            continue;
        }
        component->started = true;
        Call(*component, "Start", [&] { component->Start(); });
    }
    startWorking.clear();
}

void Engine::RunFrame()
{
    const double now = clock->Now();
    // A clock that steps backwards counts as no time passed.
    const double elapsed = std::max(0.0, now - lastFrameClock);
    lastFrameClock = now;
    ++time.frameCount;
    time.realtimeSinceStartup = now;
    time.unscaledDeltaTime = static_cast<float>(elapsed);
    time.unscaledTime += elapsed;
    // The limit applies before the scale: a 2 second stall with a maximum of 0.1 and a scale of
    // 0.5 advances game time by 0.05, while unscaledTime gains the full 2.
    time.deltaTime = std::min(time.unscaledDeltaTime, time.maximumDeltaTime) * time.timeScale;
    time.time += time.deltaTime;
    // Each frame moves the average a fifth of the way: from 0.020, a frame of 0.030 gives 0.022.
    // The first frame seeds it, or it would climb slowly from its starting value.
    time.smoothDeltaTime = time.frameCount == 1 ? time.deltaTime : time.smoothDeltaTime * 0.8f + time.deltaTime * 0.2f;

    // Reset before anything in the frame can ask for another one, so those requests last until
    // NextFrameWanted reads them. Infinity stands for no request.
    wakeAt = std::numeric_limits<double>::infinity();
    input.BeginFrame();
    if (input.Busy()) {
        KeepAwake();
        lastInputAt = now;
    }
    for (std::size_t i = 0; i < hooks.size(); ++i)
        if (hooks[i].phase == FramePhase::Early)
            hooks[i].run();

    TellScreenSize();
    StartNewComponents();
    // Fixed once for both passes, so components registered during the frame wait for the next.
    // Walking by index matters, as a callback that registers one may reallocate the list.
    const std::size_t count = components.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* component = components[i];
        if (component && component->started && component->IsActiveAndEnabled())
            Call(*component, "Update", [&] { component->Update(); });
    }
    routines.ResumeUpdatePhase();
    for (std::size_t i = 0; i < count && i < components.size(); ++i) {
        Component* component = components[i];
        if (component && component->started && component->IsActiveAndEnabled())
            Call(*component, "LateUpdate", [&] { component->LateUpdate(); });
    }
    for (std::size_t i = 0; i < hooks.size(); ++i)
        if (hooks[i].phase == FramePhase::Render)
            hooks[i].run();
    routines.ResumeEndOfFramePhase();

    DestroyPending();
    routines.Sweep();
    if (!pendingScene.empty()) {
        std::string name;
        // Emptied before loading, so a LoadScene call made by the builder or an OnDestroy stays as
        // a request for the next frame.
        name.swap(pendingScene);
        LoadSceneNow(name);
    }
}

void Engine::TellScreenSize()
{
    if (screenSize == laidOutSize)
        return;
    // Updated before the callbacks, so a size changed by one of them differs again and is told
    // next frame. Several changes between two frames are told once.
    laidOutSize = screenSize;
    ++screenSizeRevision;
    KeepAwake();
    // Components that have not started yet lay themselves out at the new size when they start.
    const std::size_t count = components.size();
    for (std::size_t i = 0; i < count && i < components.size(); ++i) {
        Component* component = components[i];
        if (component && component->started && component->IsActiveAndEnabled())
            Call(*component, "OnScreenSizeChanged", [&] { component->OnScreenSizeChanged(laidOutSize); });
    }
}

double Engine::NextFrameWanted() const
{
    // A component made during the frame starts in the next one; one on an inactive object waits
    // for whatever activates it, which comes in a frame of its own.
    if (std::any_of(startQueue.begin(), startQueue.end(), [](const Component* c) { return !c->destroyed && c->IsActiveAndEnabled(); }))
        return 0;
    return std::min(wakeAt, routines.NextDue());
}

// Repeats until both queues are empty, because an OnDestroy may queue more. Each round swaps the
// queues into local lists, so those additions do not disturb the walk.
void Engine::DestroyPending()
{
    while (!componentDestroyQueue.empty() || !destroyQueue.empty()) {
        std::vector<Component*> doomedComponents;
        doomedComponents.swap(componentDestroyQueue);
        for (Component* component : doomedComponents)
            if (Resolve(component->Id()) == component)
                DestroyComponentNow(*component);
        // By id: an object queued twice, or whose parent went first, is already gone.
        std::vector<SlotId> doomed;
        doomed.swap(destroyQueue);
        for (SlotId id : doomed)
            if (auto* object = static_cast<GameObject*>(Resolve(id)))
                DestroyNow(*object);
    }
    // Compacted only after the queues are drained; until then destroyed components leave null
    // entries, which keep the indexes of the others steady.
    if (componentsDirty) {
        std::erase(components, nullptr);
        componentsDirty = false;
    }
}

// Runs OnDisable, stops the routines, then runs OnDestroy while the component still resolves. The
// last line frees it, so the owner is fetched first and nothing may touch the component
// afterwards.
void Engine::DestroyComponentNow(Component& component)
{
    GameObject& owner = component.GetGameObject();
    Deactivate(component);
    routines.StopOwnedBy(&component);
    if (component.awoken)
        Call(component, "OnDestroy", [&] { component.OnDestroy(); });
    component.destroyed = true;
    std::erase(startQueue, &component);
    std::replace(components.begin(), components.end(), &component, static_cast<Component*>(nullptr));
    componentsDirty = true;
    Unregister(component);
    std::erase_if(owner.components, [&](const auto& c) { return c.get() == &component; });
}

// The recursive call unlinks the child from its parent, which is what ends the first loop. With
// children B and C under A, C goes first, then B, then A.
void Engine::DestroyNow(GameObject& object)
{
    // Children first, so a component's OnDestroy can still reach its parent.
    while (!object.children.empty())
        DestroyNow(*object.children.back());
    for (auto& component : object.components) {
        Deactivate(*component);
        routines.StopOwnedBy(component.get());
    }
    // A second pass, so all components on the object are disabled before the first OnDestroy, and
    // its siblings are still allocated when it runs.
    for (auto& component : object.components) {
        if (component->awoken)
            Call(*component, "OnDestroy", [&] { component->OnDestroy(); });
        component->destroyed = true;
        std::erase(startQueue, component.get());
        std::replace(components.begin(), components.end(), component.get(), static_cast<Component*>(nullptr));
        Unregister(*component);
    }
    componentsDirty = true;
    object.components.clear();
    if (object.parent)
        std::erase(object.parent->children, &object);
    object.parent = nullptr;
    Unregister(object);
    std::erase_if(objects, [&](const auto& o) { return o.get() == &object; });
}

// Reaches each component that has had Awake, including inactive ones.
void Engine::SetPaused(bool paused)
{
    for (std::size_t i = 0; i < components.size(); ++i)
        if (Component* component = components[i]; component && component->awoken)
            Call(*component, "OnApplicationPause", [&] { component->OnApplicationPause(paused); });
}

// The flag is set first, so a Quit from inside a callback returns at once. Preferences are saved
// after the callbacks, so values written there reach the file.
void Engine::Quit()
{
    if (quitRequested)
        return;
    quitRequested = true;
    for (std::size_t i = 0; i < components.size(); ++i)
        if (Component* component = components[i]; component && component->awoken)
            Call(*component, "OnApplicationQuit", [&] { component->OnApplicationQuit(); });
    preferences.Save();
}

// Hooks of one phase run in the order they were added. Ids only count up, so a removed hook's id
// is not given to a later one.
int Engine::AddFrameHook(FramePhase phase, std::function<void()> hook)
{
    hooks.push_back({ nextHookId, phase, std::move(hook) });
    return nextHookId++;
}

void Engine::RemoveFrameHook(int id)
{
    std::erase_if(hooks, [&](const Hook& hook) { return hook.id == id; });
}

} // namespace Velto::Platform
