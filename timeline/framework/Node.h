#pragma once
// A named-event hub: a Singleton component holding, per event key, the callbacks subscribed to
// it. The operations are static and act on the hub that is T's current instance:
//
//     class NPM : public Ovo::Node<NPM> {};
//     NPM::On("SongEnded", [] { ... });  // appended; subscribing twice runs twice
//     NPM::Emit("SongEnded");            // in subscription order; no subscriber, nothing
//
// Disabling the hub clears its map, so callbacks never outlive the scene that subscribed them
// (a derived class that overrides OnDisable calls Node<T>::OnDisable). With no hub instance the
// operations raise NullReferenceError.

#include "timeline/framework/Errors.h"
#include "timeline/framework/Singleton.h"
#include "timeline/framework/TypeName.h"

#include <functional>
#include <initializer_list>
#include <map>
#include <span>
#include <string>
#include <vector>

namespace Ovo {

template<typename T>
class Node : public Singleton<T> {
public:
    using Callback = std::function<void()>;

    std::map<std::string, std::vector<Callback>> events;

    static void On(const std::string& eventKey, Callback callback) { Hub().events[eventKey].push_back(std::move(callback)); }

    static void On(std::span<const std::string> eventKeys, const Callback& callback)
    {
        Node& hub = Hub();
        for (const std::string& key : eventKeys)
            hub.events[key].push_back(callback);
    }
    static void On(std::initializer_list<std::string> eventKeys, const Callback& callback)
    {
        On(std::span<const std::string>(eventKeys.begin(), eventKeys.size()), callback);
    }
    static void On(const Callback& callback, std::span<const std::string> eventKeys) { On(eventKeys, callback); }
    static void On(const Callback& callback, std::initializer_list<std::string> eventKeys) { On(eventKeys, callback); }

    static void Emit(const std::string& eventKey)
    {
        Node& hub = Hub();
        auto found = hub.events.find(eventKey);
        if (found == hub.events.end())
            return;
        // A copy: a callback may subscribe, or disable the hub and clear the map, while we walk.
        const std::vector<Callback> callbacks = found->second;
        for (const Callback& callback : callbacks)
            if (callback)
                callback();
    }

    void OnDisable() override { events.clear(); }

private:
    static Node& Hub()
    {
        if (T* hub = Singleton<T>::instance())
            return *hub;
        throw NullReferenceError("No " + std::string(SimpleTypeName<T>()) + " event hub in the scene");
    }
};

// The game's hub. It listens to "Update" with a handler that does nothing; nothing emits it.
class NPM final : public Node<NPM> {
public:
    void Start() override
    {
        On("Update", [this] { OnUpdate(); });
    }

private:
    void OnUpdate() {}
};

} // namespace Ovo
