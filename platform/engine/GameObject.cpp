/*
 * Keeps the scene tree consistent: world positions and scales are worked out on demand from local
 * values up the parent chain, and a change of parent or active flag is pushed down the subtree.
 * Both kinds of change end in RefreshActiveInHierarchy, which has the Engine activate or
 * deactivate the affected components. Components reach the Engine's routine runner through here,
 * with themselves as owner.
 */
#include "platform/engine/GameObject.h"

#include "platform/core/Log.h"
#include "platform/engine/Engine.h"

#include <algorithm>
#include <cmath>

namespace Velto::Platform {

Vec3 Transform::Position() const
{
    const GameObject* parent = owner.Parent();
    if (!parent)
        return localPosition;
    const Transform& p = parent->GetTransform();
    // With a parent at x 10 and world scale 2, a local x of 3 gives 10 + 3 * 2 = 16.
    return p.Position() + localPosition.Scaled(p.LossyScale());
}

void Transform::SetPosition(Vec3 world)
{
    const GameObject* parent = owner.Parent();
    if (!parent) {
        localPosition = world;
        return;
    }
    const Transform& p = parent->GetTransform();
    Vec3 scale = p.LossyScale();
    Vec3 offset = world - p.Position();
    // An axis the parent scales to zero has no inverse, so its local value becomes 0 instead of
    // infinity or NaN.
    auto divide = [](float v, float s) { return s == 0 ? 0 : v / s; };
    localPosition = { divide(offset.x, scale.x), divide(offset.y, scale.y), divide(offset.z, scale.z) };
}

Vec3 Transform::LossyScale() const
{
    const GameObject* parent = owner.Parent();
    return parent ? parent->GetTransform().LossyScale().Scaled(localScale) : localScale;
}

Transform* Transform::Parent() const
{
    GameObject* parent = owner.Parent();
    return parent ? &parent->GetTransform() : nullptr;
}

void Transform::SetParent(Transform* parent, Reparent keep) { owner.SetParent(parent ? &parent->GetGameObject() : nullptr, keep); }

std::size_t Transform::ChildCount() const { return owner.Children().size(); }

// An index past the last child throws std::out_of_range, because at() checks it.
Transform& Transform::GetChild(std::size_t index) const { return owner.Children().at(index)->GetTransform(); }

GameObject::GameObject(std::string name) : name(std::move(name)) {}

GameObject::~GameObject() = default;

void GameObject::SetParent(GameObject* newParent, Reparent keep)
{
    if (newParent == parent || newParent == this)
        return;
    // A cycle would leave the recursive walks over parents and children without an end, so such a
    // move is ignored.
    for (GameObject* up = newParent; up; up = up->parent)
        if (up == this)
            return; // would make a cycle
    // World values must be read before the links change, since both are computed through the
    // current parent.
    Vec3 world = transform.Position();
    Vec3 worldScale = transform.LossyScale();
    if (parent)
        std::erase(parent->children, this);
    parent = newParent;
    if (parent)
        parent->children.push_back(this);
    if (keep == Reparent::KeepWorldPosition) {
        transform.SetPosition(world);
        Vec3 parentScale = parent ? parent->GetTransform().LossyScale() : Vec3 { 1, 1, 1 };
        auto divide = [](float v, float s) { return s == 0 ? 0 : v / s; };
        transform.SetLocalScale({ divide(worldScale.x, parentScale.x), divide(worldScale.y, parentScale.y), divide(worldScale.z, parentScale.z) });
    }
    // Runs last, so callbacks set off by the move see the new parent and the final transform.
    RefreshActiveInHierarchy();
}

void GameObject::SetActive(bool active)
{
    if (activeSelf == active)
        return;
    activeSelf = active;
    RefreshActiveInHierarchy();
}

void GameObject::RefreshActiveInHierarchy()
{
    const bool now = activeSelf && (!parent || parent->activeInHierarchy);
    if (now == activeInHierarchy)
        return;
    // Stored before the children are visited, because each child reads its parent's flag; a child
    // switched off itself stays unchanged and its subtree is skipped.
    activeInHierarchy = now;
    Engine& engine = GetEngine();
    // Components may add or remove siblings from their callbacks: walk by index.
    for (std::size_t i = 0; i < components.size(); ++i) {
        Component& component = *components[i];
        if (now) {
            engine.Activate(component);
        } else {
            engine.Deactivate(component);
            engine.Routines().StopOwnedBy(&component);
        }
    }
    for (std::size_t i = 0; i < children.size(); ++i)
        children[i]->RefreshActiveInHierarchy();
}

void GameObject::Attach(std::unique_ptr<Component> component)
{
    Component& ref = *component;
    ref.gameObject = this;
    // The component is owned and linked to its object before the Engine hears of it, so activation
    // can already use both. On an inactive object, activation waits for RefreshActiveInHierarchy.
    components.push_back(std::move(component));
    GetEngine().RegisterComponent(ref);
    if (activeInHierarchy)
        GetEngine().Activate(ref);
}

GameObject* GameObject::Find(const std::string& path) const
{
    const auto slash = path.find('/');
    const std::string head = path.substr(0, slash);
    // For "a/b/c" the head is "a" and the child searches for "b/c". Only the first child with a
    // matching name is followed, active or not; a later namesake is not tried.
    for (GameObject* child : children)
        if (child->name == head)
            return slash == std::string::npos ? child : child->Find(path.substr(slash + 1));
    return nullptr;
}

Transform& Component::GetTransform() const { return gameObject->GetTransform(); }

const std::string& Component::Name() const { return gameObject->Name(); }

bool Component::IsActiveAndEnabled() const { return enabled && !destroyed && gameObject->ActiveInHierarchy(); }

void Component::SetEnabled(bool value)
{
    if (enabled == value)
        return;
    // On an inactive object only the flag changes.
    enabled = value;
    if (!gameObject->ActiveInHierarchy())
        return;
    if (value)
        GetEngine().Activate(*this);
    else
        GetEngine().Deactivate(*this);
}

RoutineHandle Component::StartRoutine(Routine routine)
{
    // Only the object's activity counts here, not the component's enabled flag; a refused routine
    // is dropped and the caller gets a default handle.
    if (!gameObject->ActiveInHierarchy()) {
        Log::Warning("Coroutine couldn't be started because the game object '" + Name() + "' is inactive!");
        return {};
    }
    return GetEngine().Routines().Start(std::move(routine), *this);
}

RoutineHandle Component::StartSlowRoutine(Routine routine, double interval)
{
    if (!gameObject->ActiveInHierarchy()) {
        Log::Warning("Coroutine couldn't be started because the game object '" + Name() + "' is inactive!");
        return {};
    }
    return GetEngine().Routines().Start(std::move(routine), *this, interval);
}

void Component::StopAllRoutines() { GetEngine().Routines().StopOwnedBy(this); }

} // namespace Velto::Platform
