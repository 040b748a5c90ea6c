#pragma once
// The framework's three single-instance patterns over engine components. Each keeps one
// instance per type T in the current engine (see Instances.h); a handle, so a destroyed
// instance reads as null rather than dangling.
//
//   Singleton<T>        the most recently created T wins; it lives and dies with its scene.
//                       class UI : public Ovo::Singleton<UI> { ... };  UI::instance()
//   ManagerSingleton<T> the first T wins and survives scene loads; a later T's whole scene
//                       object is destroyed as it is created, before any of it runs.
//   Scripton<T>         made on first use of instance(): a new object named after T's simple
//                       type name, surviving scene loads. Init() makes it and logs
//                       "<name> Initialized." once.
//
// The pattern's step runs in Awake, which it keeps for itself (final); a derived class does its
// own creation work in OnSingletonAwake(), which runs right after the step, and never for a
// ManagerSingleton duplicate that is being destroyed.

#include "platform/core/Log.h"
#include "platform/engine/Component.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "timeline/framework/Instances.h"
#include "timeline/framework/StringExtensions.h"
#include "timeline/framework/TypeName.h"

#include <string>

namespace Ovo {

namespace Detail {
// T's simple name as a C string that lives as long as the program, for error messages.
template<typename T>
const char* TypeNameText()
{
    static const std::string name(SimpleTypeName<T>());
    return name.c_str();
}
} // namespace Detail

template<typename T>
class Singleton : public Velto::Platform::Component {
public:
    // The instance of the current engine, or null when none was created or it is gone.
    static T* instance() { return Instances::Current().ComponentOf<T>(); }

    void Awake() final
    {
        Instances::Current().For<T>().component = static_cast<T*>(this);
        OnSingletonAwake();
    }
    const char* TypeName() const override { return Detail::TypeNameText<T>(); }

protected:
    virtual void OnSingletonAwake() {}
};

template<typename T>
class ManagerSingleton : public Velto::Platform::Component {
public:
    static T* instance() { return Instances::Current().ComponentOf<T>(); }

    void Awake() final
    {
        Instances::Entry& entry = Instances::Current().For<T>();
        if (entry.component && entry.component.Get() != this) {
            // Turned off first, so nothing on the duplicate starts in the frame before it goes.
            GetGameObject().SetActive(false);
            GetEngine().Destroy(GetGameObject());
            return;
        }
        entry.component = static_cast<T*>(this);
        GetEngine().DontDestroyOnLoad(GetGameObject());
        OnSingletonAwake();
    }
    const char* TypeName() const override { return Detail::TypeNameText<T>(); }

protected:
    virtual void OnSingletonAwake() {}
};

template<typename T>
class Scripton : public Velto::Platform::Component {
public:
    static T& instance()
    {
        Instances::Entry& entry = Instances::Current().For<T>();
        if (T* existing = static_cast<T*>(entry.component.Get()))
            return *existing;
        Velto::Platform::Engine& engine = CurrentEngine();
        Velto::Platform::GameObject& carrier = engine.CreateObject(std::string(SimpleTypeName<T>()));
        engine.DontDestroyOnLoad(carrier);
        T& made = carrier.AddComponent<T>();
        entry.component = &made;
        return made;
    }

    static bool Exists() { return Instances::Current().ComponentOf<T>() != nullptr; }

    static void Init()
    {
        if (Exists())
            return;
        Velto::Platform::Log::Info(String::color(instance().Name() + " Initialized.", String::BLUE));
    }
    const char* TypeName() const override { return Detail::TypeNameText<T>(); }
};

} // namespace Ovo
