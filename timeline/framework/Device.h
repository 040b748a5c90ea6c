#pragma once
// The record store's settings: the data asset "Device" (assets/Data/Device.json). Which of the
// store's logs are written, whether records are also saved when the app goes to the
// background, and the records' file extension. Read through instance(); never initialised.
//
//     {"logType": ["Error"], "saveEvent": ["OnQuit", "OnPause"], "fileDirectory": "/Ovo/File/Files", "fileType": ".qv"}
//
// Record files go straight into the engine's persistent data folder: `fileDirectory` is kept
// for the asset's sake but takes no part in where files go.

#include "timeline/framework/ScriptableSingleton.h"

#include <cstdint>
#include <filesystem>
#include <string>

namespace Ovo {

// Flags: which logs of the store are written.
enum class LogType : std::int32_t {
    None = 0,
    Info = 1,  // opened, saved, key created
    Error = 2, // a record file that cannot be read
};

// Flags: records are always saved when the app quits (OnQuit is no bit); OnPause adds a save
// each time the app goes to the background.
enum class SaveEvent : std::int32_t {
    OnQuit = 0,
    OnPause = 1,
};

constexpr bool HasFlag(LogType set, LogType flag) { return (static_cast<std::int32_t>(set) & static_cast<std::int32_t>(flag)) != 0; }
constexpr bool HasFlag(SaveEvent set, SaveEvent flag) { return (static_cast<std::int32_t>(set) & static_cast<std::int32_t>(flag)) != 0; }

class Device final : public ScriptableSingleton<Device> {
public:
    LogType logType { LogType::None };
    SaveEvent saveEvent { SaveEvent::OnQuit };
    std::string fileDirectory { "/Ovo/File/Files" };
    std::string fileType { ".qv" };

    bool encrypt() const { return true; }

    // The engine's persistent data folder; `directory` takes no part.
    std::filesystem::path path(const std::string& directory) const;
    std::filesystem::path filePath(const std::string& fileName) const;

    // Flags are lists of names; unknown names are refused. Fields left out keep their defaults.
    void ReadAsset(const Json& asset) override;

    // Whether a log of that kind is wanted: false when the asset is missing, so a store
    // without settings is quiet rather than failing over its logs.
    static bool Logs(LogType kind);
};

} // namespace Ovo
