/*
 * Keeps, for each key, a source that makes objects and handles to those already made. Add fills an
 * entry with inactive objects, and GetPool lends the first inactive one or makes another.
 * Deactivating an object is all it takes to give it back. A key needs its Add before the first
 * GetPool.
 */
#pragma once
// TEMPORARY: stands in for the framework's scene-object pool until it lands in timeline/framework.

#include "platform/engine/Engine.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace Ovo {

enum class PoolList : std::int32_t { NoteTransition = 0, TimelineTransition = 1, NoteEffect = 2 };

// These names are the map keys, so Add must be given the same text for GetPool and Has to find the
// entry.
inline const char* NameOf(PoolList key)
{
    switch (key) {
    case PoolList::NoteTransition: return "NoteTransition";
    case PoolList::TimelineTransition: return "TimelineTransition";
    case PoolList::NoteEffect: return "NoteEffect";
    }
    return "";
}

class Pool {
public:
    using Source = std::function<Velto::Platform::GameObject&(Velto::Platform::Engine&)>;

    // One pool per engine, held as its service and created on the first request.
    static Pool& Of(Velto::Platform::Engine& engine)
    {
        if (auto* pool = engine.GetService<Pool>())
            return *pool;
        return engine.SetService(std::make_unique<Pool>());
    }

    // A second Add for a key replaces its source and keeps the objects already made.
    void Add(const std::string& key, int amount, Source source)
    {
        Velto::Platform::Engine& engine = *Velto::Platform::Engine::Current();
        Entry& entry = entries[key];
        entry.source = std::move(source);
        for (int i = 0; i < amount; ++i)
            entry.objects.emplace_back(&Make(engine, entry));
    }

    template<typename T>
    static T* GetPool(PoolList key, bool active)
    {
        Velto::Platform::Engine& engine = *Velto::Platform::Engine::Current();
        // A key that was never added throws std::out_of_range here instead of creating an entry
        // without a source.
        Entry& entry = Of(engine).entries.at(NameOf(key));
        for (const auto& handle : entry.objects)
            if (Velto::Platform::GameObject* object = handle.Get(); object && !object->ActiveSelf()) {
                object->SetActive(active);
                return object->GetComponent<T>();
            }
        Velto::Platform::GameObject& made = Make(engine, entry);
        // Listed like the others, so the pool grows with demand: with three objects all active, a
        // fourth is made and reused later.
        entry.objects.emplace_back(&made);
        made.SetActive(true);
        return made.GetComponent<T>();
    }

    bool Has(PoolList key) const { return entries.contains(NameOf(key)); }

    void DisableAll()
    {
        for (auto& [key, entry] : entries)
            for (const auto& handle : entry.objects) {
                Velto::Platform::GameObject* object = handle.Get();
                if (!object)
                    continue;
                // Detached first, so a note still hanging on a target does not go down with that
                // target's scene.
                object->SetParent(nullptr, true);
                object->SetActive(false);
                Velto::Platform::Engine::Current()->DontDestroyOnLoad(*object);
            }
    }

private:
    struct Entry {
        Source source;
        std::vector<Velto::Platform::Handle<Velto::Platform::GameObject>> objects;
    };
    static Velto::Platform::GameObject& Make(Velto::Platform::Engine& engine, Entry& entry)
    {
        Velto::Platform::GameObject& object = entry.source(engine);
        // Starts inactive, because GetPool takes an active object to be in use.
        object.SetActive(false);
        engine.DontDestroyOnLoad(object);
        return object;
    }
    std::map<std::string, Entry> entries;
};

} // namespace Ovo
