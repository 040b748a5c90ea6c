#pragma once
// Where the framework's single instances live: one record per type T, kept by the current
// engine (an engine service), so each engine, and so each test, starts with none and nothing
// outlives the engine. Components are held through handles, which answer null once the
// component is destroyed; data assets and file records are owned here until the engine ends.
//
// Main thread only: the engine is "current" on the thread that made it.

#include "platform/engine/Component.h"
#include "platform/engine/Engine.h"

#include <map>
#include <memory>
#include <typeindex>

namespace Ovo {

class Instances {
public:
    struct Entry {
        Velto::Platform::Handle<Velto::Platform::Component> component;
        std::shared_ptr<void> object;
        bool loaded { false };      // a data asset was looked for (found or not)
        bool initialized { false }; // a data asset's Init ran
    };

    // The instances of the engine current on this thread; made on first use.
    static Instances& Current();

    template<typename T>
    Entry& For()
    {
        return entries[std::type_index(typeid(T))];
    }

    // The component registered for T, or null when there is none or it was destroyed.
    template<typename T>
    T* ComponentOf()
    {
        return static_cast<T*>(For<T>().component.Get());
    }

private:
    std::map<std::type_index, Entry> entries;
};

// The engine current on this thread; raises NullReferenceError when none is running.
Velto::Platform::Engine& CurrentEngine();

} // namespace Ovo
