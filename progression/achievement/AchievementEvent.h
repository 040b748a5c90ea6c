#pragma once
// A minimal multicast event for the achievement engine: listeners are called in the order they
// were added. The engine's objects all belong to one AchievementManager and die together, so
// listeners may capture raw pointers to their peers.

#include <functional>
#include <vector>

namespace Achievement {

template<typename... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;

    void Add(Listener listener) { listeners.push_back(std::move(listener)); }
    std::size_t Count() const { return listeners.size(); }

    void Raise(Args... args) const
    {
        // By index: a listener may add another one while this runs.
        for (std::size_t i = 0; i < listeners.size(); ++i) {
            Listener listener = listeners[i];
            listener(args...);
        }
    }

private:
    std::vector<Listener> listeners;
};

} // namespace Achievement
