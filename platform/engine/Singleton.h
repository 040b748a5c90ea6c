#pragma once
// The game's lazy single instances: Instance() finds the component in the loaded scenes or,
// when there is none, creates a persistent object carrying it. The instance belongs to the
// current Engine, so a new engine (a new test) starts with none.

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
        if (T* existing = engine->FindObjectOfType<T>(true))
            return *existing;
        GameObject& carrier = engine->CreateObject(std::string("(singleton) ") + typeid(T).name());
        engine->DontDestroyOnLoad(carrier);
        return carrier.AddComponent<T>();
    }

    // Null when there is none; never creates one (for code that runs while shutting down).
    static T* Existing()
    {
        Engine* engine = Engine::Current();
        return engine ? engine->FindObjectOfType<T>(true) : nullptr;
    }
};

} // namespace Velto::Platform
