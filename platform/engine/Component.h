#pragma once
// The base of every behaviour attached to a scene object. The engine calls the lifecycle
// methods below; a component is owned by its GameObject and dies with it. Never keep a raw
// pointer to a component across frames: keep a Handle, which turns null once it is gone.

#include "platform/core/Math.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

#include <string>

namespace Velto::Platform {

class GameObject;
class Transform;

class Component : public Object {
public:
    ~Component() override = default;

    GameObject& GetGameObject() const { return *gameObject; }
    Transform& GetTransform() const;
    const std::string& Name() const;

    bool Enabled() const { return enabled; }
    // Turning a component off calls OnDisable and keeps its routines; turning the object off ends them.
    void SetEnabled(bool value);
    bool IsActiveAndEnabled() const;

    // Runs the routine's first step now; later steps run on frames while this component lives
    // and its object stays active. An inactive component starts nothing and logs a warning.
    RoutineHandle StartRoutine(Routine routine);
    // The slow-update phase: the routine is looked at only every `interval` real seconds.
    RoutineHandle StartSlowRoutine(Routine routine, double interval);
    void StopRoutine(RoutineHandle& routine) { routine.Stop(); }
    void StopAllRoutines();

    // Lifecycle, in the order the engine calls them.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}
    // The window's size changed (the player dragged its edge, or full screen came or went): the
    // first frame that runs at the new size calls this on every active, started component,
    // before any Update, so whatever lays itself out does it again and that frame is drawn
    // right. Engine::ScreenSize() already answers the new size.
    virtual void OnScreenSizeChanged(Vec2 /*size*/) {}

    // The name used in error messages: the class name where the component gives one.
    virtual const char* TypeName() const { return "Component"; }

private:
    friend class Engine;
    friend class GameObject;
    GameObject* gameObject { nullptr }; // the owner; outlives the component by construction
    bool enabled { true };
    bool awoken { false };
    bool started { false };
    bool enabledCalled { false }; // OnEnable ran and OnDisable has not yet
    bool destroyed { false };
};

} // namespace Velto::Platform
