#pragma once
// Data-asset single instances: configuration objects made in the editor and shipped as JSON
// files under the resources' "Data/" folder, one per type, named after the type's simple name
// (assets/Data/Pool.json for Ovo::Pool; assets/Data/README.md gives each asset's form).
//
//     class Pool : public Ovo::ScriptableSingleton<Pool> {
//         void ReadAsset(const Ovo::Json& asset) override;  // fills the fields from the file
//         void OnInitialized() override;                    // runs the default step, then its own
//     };
//     Pool* pool = Pool::instance();   // loaded on first use; null when the asset is missing
//     Pool::Init();                    // OnInitialized once per engine, whoever asks first
//
// The asset is owned by the current engine (Instances.h) and read once. A missing asset logs a
// warning and stays null; a damaged one logs an error and stays null too.

#include "platform/core/Log.h"
#include "timeline/framework/Errors.h"
#include "timeline/framework/Instances.h"
#include "timeline/framework/Json.h"
#include "timeline/framework/StringExtensions.h"
#include "timeline/framework/TypeName.h"

#include <memory>
#include <optional>
#include <string>

namespace Ovo {

// What every data asset has: its set-up at initialisation.
class ScriptableSingletonBase {
public:
    virtual ~ScriptableSingletonBase() = default;
    virtual void OnInitialized() = 0;
    // Fills the fields from the asset's JSON; raising any exception marks the asset damaged.
    virtual void ReadAsset(const Json& asset) = 0;
};

namespace Detail {
// The asset's JSON text from the current engine's resources, parsed; nullopt (logged) when it
// is missing or not JSON.
std::optional<Json> LoadDataAssetJson(const std::string& resourceName);
} // namespace Detail

template<typename T>
class ScriptableSingleton : public ScriptableSingletonBase {
public:
    static std::string resourceName() { return std::string(SimpleTypeName<T>()); }

    static T* instance()
    {
        Instances::Entry& entry = Instances::Current().For<T>();
        if (!entry.loaded) {
            entry.loaded = true;
            entry.object = Load();
        }
        return static_cast<T*>(entry.object.get());
    }

    // The asset, or NullReferenceError when the resources lack it.
    static T& Require()
    {
        if (T* asset = instance())
            return *asset;
        throw NullReferenceError("The data asset '" + resourceName() + "' is missing from the resources");
    }

    static bool IsInitialized() { return Instances::Current().For<T>().initialized; }

    static void Init()
    {
        Instances::Entry& entry = Instances::Current().For<T>();
        if (entry.initialized)
            return;
        entry.initialized = true;
        Require().OnInitialized();
    }

    // The default step: the initialisation log line.
    void OnInitialized() override { Velto::Platform::Log::Info(String::color(String::format("{0} Initialized", resourceName()), String::BLUE)); }

private:
    static std::shared_ptr<T> Load()
    {
        std::optional<Json> json = Detail::LoadDataAssetJson(resourceName());
        if (!json)
            return nullptr;
        auto asset = std::make_shared<T>();
        try {
            asset->ReadAsset(*json);
        } catch (const std::exception& error) {
            Velto::Platform::Log::Error("The data asset '" + resourceName() + "' is damaged: " + error.what());
            return nullptr;
        }
        return asset;
    }
};

} // namespace Ovo
