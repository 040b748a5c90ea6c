#include "tilegame/play/Counter.h"

#include "platform/engine/Engine.h"

#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

namespace Velto::Pellora {

namespace {

// A handful of keys at most, so a flat list beats a map and counting never allocates once
// the keys of a run exist.
struct CounterStore {
    std::vector<std::pair<std::string, int>> totals;
    CounterStore() { totals.reserve(10); }

    std::pair<std::string, int>* Find(std::string_view key)
    {
        for (auto& entry : totals)
            if (entry.first == key)
                return &entry;
        return nullptr;
    }
};

CounterStore& Store()
{
    Platform::Engine* engine = Platform::Engine::Current();
    if (!engine)
        throw std::logic_error("Counter used without a running engine");
    if (auto* store = engine->GetService<CounterStore>())
        return *store;
    return engine->SetService(std::make_unique<CounterStore>());
}

} // namespace

int Counter::Count(std::string_view key, int value)
{
    CounterStore& store = Store();
    if (auto* entry = store.Find(key))
        return entry->second += value;
    store.totals.emplace_back(std::string(key), value);
    return value;
}

int Counter::GetQuantity(std::string_view key)
{
    auto* entry = Store().Find(key);
    return entry ? entry->second : 0;
}

void Counter::Clear() { Store().totals.clear(); }

} // namespace Velto::Pellora
