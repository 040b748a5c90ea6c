#pragma once
// Delivers touches to the UI. An engine service, made on first use by Of(engine) (every widget
// that takes touches asks for it); it runs in the engine's early frame phase, right after input,
// so click handlers have run before any Update of that frame.
//
// A touch that begins over a collider on the UI layer, as the UI camera sees it, is the UI's:
// the topmost collider there takes it (the one made last, as it is drawn over the others), and a
// collider without a handler simply blocks what lies under it (a pop-up's shield). Game code
// that reads raw touches asks IsOverUi so a tap on a button does not also play a tile.
//
// The mouse wheel turns the nearest scrolling handler under the pointer. Rectangles that clip
// drawing (ClipRect) clip hits too: a row scrolled half out of its list takes no press outside it.
// The keyboard focus (KeyboardFocus) runs here as well, after the touches.
//
// It also keeps the hooks that run after every button click (the menus' background tune
// advances one chord per click), and the click depth that keeps a click made from inside
// another click handler from running them twice.

#include "platform/core/Math.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace Velto::Platform {

class Camera;
class Engine;
class GameObject;
class KeyboardFocus;
class PointerHandler;

class UiEvents {
public:
    // A press that moved this far (in screen pixels) is a drag, no longer a tap.
    static constexpr float DRAG_THRESHOLD_PIXELS = 12;

    explicit UiEvents(Engine& engine);
    ~UiEvents();
    UiEvents(const UiEvents&) = delete;
    UiEvents& operator=(const UiEvents&) = delete;

    static UiEvents& Of(Engine& engine);

    // The camera that sees the UI: the one set here, else the first enabled camera that draws
    // the UI layer.
    void SetCamera(const Camera* camera);
    Camera* UiCamera() const;
    std::uint32_t LayerMask() const;

    // Whether this finger's press belongs to the UI (it began over a UI collider).
    bool IsOverUi(int fingerId) const;
    // Whether a press at this screen point would land on the UI.
    bool IsScreenPointOverUi(Vec2 screen) const;
    // The object whose collider a press at this world point (UI camera) lands on, or null.
    GameObject* HitTest(Vec2 world) const;

    KeyboardFocus& Focus() { return *focus; }

    // Hooks run in order after the outermost click of a frame's handling. Answers an id.
    int AddAfterClickHook(std::function<void()> hook);
    void RemoveAfterClickHook(int id);
    // Buttons bracket their handlers with these.
    void BeginClick() { ++clickDepth; }
    void EndClick();

    void Update();

private:
    struct Press {
        int fingerId { 0 };
        Handle<Component> handler;  // null: the press landed on a blocker
        Handle<GameObject> pressed; // the object the press began on
        Vec2 startScreen;
        Vec2 startWorld;
        Vec2 lastWorld;
        bool dragging { false };
    };
    struct Hook {
        int id;
        std::function<void()> run;
    };

    Press* FindPress(int fingerId);
    void DeliverPointer();
    void DeliverWheel(const Camera& view);
    Vec2 ToWorld(const Camera& camera, Vec2 screen) const;
    template<typename F>
    void Deliver(const char* what, F&& call);

    Engine& engine;
    int hookId { 0 };
    Handle<Camera> camera;
    std::vector<Press> presses;
    std::vector<Hook> afterClickHooks;
    int nextHookId { 1 };
    int clickDepth { 0 };
    std::unique_ptr<KeyboardFocus> focus;
};

// The handler component on the object, or on its nearest ancestor that has one.
Component* FindPointerHandler(GameObject& object, bool scrollingOnly = false);

} // namespace Velto::Platform
