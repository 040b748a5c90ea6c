#pragma once
// The game's lazy single instances: Instance() finds the component in the loaded scenes or,
// when there is none, creates a persistent object carrying it. The instance belongs to the
// current Engine, so a new engine (a new test) starts with none.
//
// The engine remembers the instance it found (by its slot id), so the lookups on the tap path
// cost a few compares instead of a dynamic_cast of every component. A remembered instance that
// has been destroyed answers null, and the lookup scans again.

#include "platform/engine/Engine.h"

#include <stdexcept>
#include <string>

namespace Velto::Platform {

template<typename T>
class Singleton {
public:
    static T& Instance()
    {
        Engine* engine = Engine::Current();
        if (!engine)
            throw std::logic_error("No engine is running");
        if (T* existing = Find(*engine))
            return *existing;
        GameObject& carrier = engine->CreateObject(std::string("(singleton) ") + typeid(T).name());
        engine->DontDestroyOnLoad(carrier);
        T& created = carrier.AddComponent<T>();
        engine->RememberInstance(&TYPE_KEY, created);
        return created;
    }

    // Null when there is none; never creates one (for code that runs while shutting down).
    static T* Existing()
    {
        Engine* engine = Engine::Current();
        return engine ? Find(*engine) : nullptr;
    }

private:
    // Its address names T in the engine's list; it holds nothing, so no state is shared between engines.
    static constexpr char TYPE_KEY {};

    static T* Find(Engine& engine)
    {
        if (Component* remembered = engine.RememberedInstance(&TYPE_KEY))
            return static_cast<T*>(remembered);
        T* found = engine.FindObjectOfType<T>(Search::IncludeInactive);
        if (found)
            engine.RememberInstance(&TYPE_KEY, *found);
        return found;
    }
};

} // namespace Velto::Platform
