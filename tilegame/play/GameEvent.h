#pragma once
// An event without arguments that other components subscribe to, such as the run's
// OnGameOver. The owner of the event raises it; a subscriber keeps the id it was given and
// unsubscribes before it goes away (the scene flow does so when its scene is disabled).

#include <functional>
#include <utility>
#include <vector>

namespace Velto::Pellora {

class GameEvent {
public:
    int Subscribe(std::function<void()> handler)
    {
        handlers.push_back({ nextId, std::move(handler) });
        return nextId++;
    }
    void Unsubscribe(int id)
    {
        std::erase_if(handlers, [id](const Entry& entry) { return entry.id == id; });
    }
    std::size_t SubscriberCount() const { return handlers.size(); }

    // A handler may unsubscribe itself or others while the event runs; those not yet called
    // are then skipped.
    void Raise()
    {
        const auto snapshot = handlers;
        for (const Entry& entry : snapshot)
            if (IsSubscribed(entry.id) && entry.handler)
                entry.handler();
    }

private:
    struct Entry {
        int id;
        std::function<void()> handler;
    };
    bool IsSubscribed(int id) const
    {
        for (const Entry& entry : handlers)
            if (entry.id == id)
                return true;
        return false;
    }

    std::vector<Entry> handlers;
    int nextId { 1 };
};

} // namespace Velto::Pellora
