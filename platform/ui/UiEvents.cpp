#include "platform/ui/UiEvents.h"

#include "platform/core/Log.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Physics2D.h"
#include "platform/render/Canvas.h"
#include "platform/render/ClipRect.h"
#include "platform/render/Renderable.h"
#include "platform/render/SortingGroup.h"
#include "platform/ui/KeyboardFocus.h"
#include "platform/ui/PointerHandler.h"

#include <exception>
#include <optional>
#include <string>

namespace Velto::Platform {

namespace {

// The order the renderer draws an object's collider at: that of the object's own renderable,
// else of its nearest ancestor's, else 0, within the object's sorting group if it has one.
DrawOrder DrawOrderOf(const GameObject& object)
{
    for (const GameObject* at = &object; at; at = at->Parent())
        if (const auto* drawn = at->GetComponent<Renderable>())
            return DrawOrderIn(object, drawn->sortingOrder);
    return DrawOrderIn(object, 0);
}

PointerHandler* AsHandler(Component* component) { return component ? dynamic_cast<PointerHandler*>(component) : nullptr; }

} // namespace

Component* FindPointerHandler(GameObject& object, bool scrollingOnly)
{
    for (GameObject* at = &object; at; at = at->Parent())
        for (const auto& component : at->Components())
            if (PointerHandler* handler = AsHandler(component.get()); handler && (!scrollingOnly || handler->Scrolls()))
                return component.get();
    return nullptr;
}

UiEvents::UiEvents(Engine& engine) : engine(engine), focus(std::make_unique<KeyboardFocus>(engine, *this))
{
    hookId = engine.AddFrameHook(FramePhase::Early, [this] { Update(); });
}

UiEvents::~UiEvents() { engine.RemoveFrameHook(hookId); }

UiEvents& UiEvents::Of(Engine& engine)
{
    if (auto* existing = engine.GetService<UiEvents>())
        return *existing;
    return engine.SetService(std::make_unique<UiEvents>(engine));
}

void UiEvents::SetCamera(const Camera* value) { camera = Handle<Camera>(value); }

Camera* UiEvents::UiCamera() const
{
    if (Camera* chosen = camera.Get())
        return chosen;
    Camera* found = nullptr;
    engine.ForEachObjectOfType<Camera>([&](Camera& candidate) {
        if (!found && candidate.Enabled() && (candidate.cullingMask & LayerBit(UI_LAYER)))
            found = &candidate;
    });
    return found;
}

std::uint32_t UiEvents::LayerMask() const { return LayerBit(UI_LAYER); }

Vec2 UiEvents::ToWorld(const Camera& view, Vec2 screen) const { return view.ScreenToWorldPoint(screen).XY(); }

GameObject* UiEvents::HitTest(Vec2 world) const
{
    // The collider drawn on top wins, as the renderer orders them: by the sorting order of what
    // the collider's object (or its nearest drawn ancestor) draws, then the one made last. So a
    // screen built after the menu bar still lies under it. The clip of each collider's object
    // counts: a row's button scrolled out of its list is not there to press.
    GameObject* hit = nullptr;
    DrawOrder hitOrder;
    const std::uint32_t mask = LayerMask();
    engine.ForEachObjectOfType<BoxCollider2D>([&](BoxCollider2D& collider) {
        GameObject& object = collider.GetGameObject();
        if (!collider.Enabled() || !(mask & LayerBit(object.Layer())) || !collider.WorldBounds().Contains(world))
            return;
        const std::optional<Rect> clip = ClipOf(object);
        if (clip && !clip->Contains(world))
            return;
        const DrawOrder order = DrawOrderOf(object);
        if (!hit || order >= hitOrder) {
            hit = &object;
            hitOrder = order;
        }
    });
    return hit;
}

bool UiEvents::IsOverUi(int fingerId) const
{
    for (const Press& press : presses)
        if (press.fingerId == fingerId)
            return true;
    return false;
}

bool UiEvents::IsScreenPointOverUi(Vec2 screen) const
{
    const Camera* view = UiCamera();
    return view && HitTest(ToWorld(*view, screen)) != nullptr;
}

int UiEvents::AddAfterClickHook(std::function<void()> hook)
{
    afterClickHooks.push_back({ nextHookId, std::move(hook) });
    return nextHookId++;
}

void UiEvents::RemoveAfterClickHook(int id)
{
    std::erase_if(afterClickHooks, [id](const Hook& hook) { return hook.id == id; });
}

void UiEvents::EndClick()
{
    if (--clickDepth > 0)
        return;
    clickDepth = 0;
    // A hook may add or remove hooks; only those present when the click ended run.
    const std::size_t count = afterClickHooks.size();
    for (std::size_t i = 0; i < count && i < afterClickHooks.size(); ++i)
        Deliver("after-click hook", [&] { afterClickHooks[i].run(); });
}

UiEvents::Press* UiEvents::FindPress(int fingerId)
{
    for (Press& press : presses)
        if (press.fingerId == fingerId)
            return &press;
    return nullptr;
}

template<typename F>
void UiEvents::Deliver(const char* what, F&& call)
{
    // Runs outside any component call, so an exception would otherwise end the frame.
    try {
        call();
    } catch (const std::exception& e) {
        Log::Error(std::string("Exception in a UI ") + what + ": " + e.what());
    } catch (...) {
        Log::Error(std::string("Exception in a UI ") + what);
    }
}

void UiEvents::DeliverWheel(const Camera& view)
{
    for (const WheelScroll& wheel : engine.GetInput().WheelScrolls()) {
        GameObject* hit = HitTest(ToWorld(view, wheel.position));
        if (PointerHandler* scroller = hit ? AsHandler(FindPointerHandler(*hit, true)) : nullptr)
            Deliver("wheel", [&] { scroller->OnWheel(wheel.delta); });
    }
}

void UiEvents::Update()
{
    DeliverPointer();
    // After the touches, so a text field tapped this frame already has the focus.
    Deliver("keyboard focus", [&] { focus->Update(); });
}

void UiEvents::DeliverPointer()
{
    const Input& input = engine.GetInput();
    const std::vector<Touch>& touches = input.Touches();
    if (touches.empty() && presses.empty() && input.WheelScrolls().empty())
        return; // most frames: nothing to look up the camera for
    Camera* view = UiCamera();
    if (view)
        DeliverWheel(*view);
    for (const Touch& touch : touches) {
        if (touch.phase == TouchPhase::Began) {
            // A press hides the keyboard focus; a text input pressed takes it back at once.
            focus->Clear();
            if (!view)
                continue;
            const Vec2 world = ToWorld(*view, touch.position);
            GameObject* hit = HitTest(world);
            if (!hit)
                continue;
            Component* handler = FindPointerHandler(*hit);
            presses.push_back({ touch.fingerId, Handle<Component>(handler), Handle<GameObject>(hit), touch.position, world, world, false });
            if (PointerHandler* receiver = AsHandler(handler))
                Deliver("press", [&] { receiver->OnPointerDown({ touch.fingerId, touch.position, world, {} }); });
            continue;
        }
        Press* press = FindPress(touch.fingerId);
        if (!press)
            continue;
        const Vec2 world = view ? ToWorld(*view, touch.position) : press->lastWorld;
        PointerEvent event { touch.fingerId, touch.position, world, world - press->lastWorld };
        press->lastWorld = world;
        PointerHandler* receiver = AsHandler(press->handler.Get());

        if (touch.phase == TouchPhase::Moved || touch.phase == TouchPhase::Stationary) {
            if (!press->dragging && (touch.position - press->startScreen).Length() > DRAG_THRESHOLD_PIXELS) {
                press->dragging = true;
                GameObject* from = press->pressed.Get();
                Component* scroller = from ? FindPointerHandler(*from, true) : nullptr;
                if (scroller && scroller != press->handler.Get()) {
                    if (receiver)
                        Deliver("cancel", [&] { receiver->OnPointerCancel(); });
                    press->handler = Handle<Component>(scroller);
                    receiver = AsHandler(scroller);
                    Deliver("press", [&] { receiver->OnPointerDown(event); });
                    // The scroller gets the whole way the finger went, so content stays under it.
                    event.worldDelta = world - press->startWorld;
                }
            }
            if (receiver)
                Deliver("drag", [&] { receiver->OnPointerDrag(event); });
            continue;
        }

        // Ended or Canceled: the press is over whatever the handler does.
        const Handle<GameObject> pressed = press->pressed;
        std::erase_if(presses, [&](const Press& p) { return p.fingerId == touch.fingerId; });
        if (!receiver)
            continue;
        if (touch.phase == TouchPhase::Canceled) {
            Deliver("cancel", [&] { receiver->OnPointerCancel(); });
        } else {
            GameObject* under = view ? HitTest(world) : nullptr;
            bool inside = false;
            for (GameObject* at = under; at && !inside; at = at->Parent())
                inside = at == pressed.Get();
            Deliver("release", [&] { receiver->OnPointerUp(event, inside); });
        }
    }
}

} // namespace Velto::Platform
