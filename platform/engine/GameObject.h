#pragma once
// A scene object: a named node of the scene tree with a transform, a layer, components and
// children. The Engine owns every GameObject; parent and child links do not own, but destroying
// an object destroys its children with it. Destroying is deferred to the end of the frame so
// that code running now never sees an object vanish under it.

#include "platform/core/Math.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace Velto::Platform {

class GameObject;

// What an object moved under a new parent keeps: its place in the world (its local position
// worked out anew) or its local position (so it moves to where the new parent puts it).
enum class Reparent { KeepWorldPosition, KeepLocalPosition };

// Position and scale of an object, local to its parent. Rotation is not needed by the game.
class Transform {
public:
    explicit Transform(GameObject& owner) : owner(owner) {}

    Vec3 LocalPosition() const { return localPosition; }
    void SetLocalPosition(Vec3 p) { localPosition = p; }
    Vec3 LocalScale() const { return localScale; }
    void SetLocalScale(Vec3 s) { localScale = s; }

    Vec3 Position() const; // world position
    void SetPosition(Vec3 world);
    Vec3 LossyScale() const; // world scale
    void Translate(Vec3 delta) { localPosition += delta; }

    Transform* Parent() const;
    void SetParent(Transform* parent, Reparent keep = Reparent::KeepWorldPosition);
    std::size_t ChildCount() const;
    Transform& GetChild(std::size_t index) const;
    GameObject& GetGameObject() const { return owner; }

private:
    GameObject& owner;
    Vec3 localPosition;
    Vec3 localScale { 1, 1, 1 };
};

class GameObject final : public Object {
public:
    GameObject(std::string name);
    ~GameObject() override;

    const std::string& Name() const { return name; }
    void SetName(std::string value) { name = std::move(value); }
    const std::string& Tag() const { return tag; }
    void SetTag(std::string value) { tag = std::move(value); }
    int Layer() const { return layer; }
    void SetLayer(int value) { layer = value; }

    bool ActiveSelf() const { return activeSelf; }
    bool ActiveInHierarchy() const { return activeInHierarchy; }
    // Deactivating disables every component below and ends their routines; activating enables them again.
    void SetActive(bool active);

    Transform& GetTransform() { return transform; }
    const Transform& GetTransform() const { return transform; }
    GameObject* Parent() const { return parent; }
    const std::vector<GameObject*>& Children() const { return children; }
    void SetParent(GameObject* newParent, Reparent keep = Reparent::KeepWorldPosition);

    template<typename T, typename... Args>
    T& AddComponent(Args&&... args)
    {
        static_assert(std::is_base_of_v<Component, T>);
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        Attach(std::move(component));
        return ref;
    }

    template<typename T>
    T* GetComponent() const
    {
        for (const auto& component : components)
            if (auto* match = dynamic_cast<T*>(component.get()); match && !component->destroyed)
                return match;
        return nullptr;
    }

    template<typename T>
    T* GetComponentInChildren(bool includeInactive = false) const
    {
        if (auto* own = GetComponent<T>())
            return own;
        for (GameObject* child : children)
            if (includeInactive || child->activeInHierarchy)
                if (auto* found = child->GetComponentInChildren<T>(includeInactive))
                    return found;
        return nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& Components() const { return components; }
    // Finds a descendant by name; a "a/b/c" path walks the children level by level.
    GameObject* Find(const std::string& path) const;

    bool IsPendingDestroy() const { return pendingDestroy; }
    bool SurvivesSceneLoad() const { return dontDestroyOnLoad; }

private:
    friend class Engine;
    friend class Transform;
    void Attach(std::unique_ptr<Component> component);
    void RefreshActiveInHierarchy();

    std::string name;
    std::string tag;
    int layer { 0 };
    bool activeSelf { true };
    bool activeInHierarchy { true };
    bool pendingDestroy { false };
    bool dontDestroyOnLoad { false };
    Transform transform { *this };
    GameObject* parent { nullptr };
    std::vector<GameObject*> children; // not owning: the Engine stores every object
    std::vector<std::unique_ptr<Component>> components;
};

} // namespace Velto::Platform
