// Any bytes as preferences.json, with the key bindings of the tile game read from it: the file
// is read (or kept aside as damaged), every kind of value asked for, and written back. Nothing
// may crash, however deep or odd the file.

#include "fuzz/FuzzFolder.h"
#include "platform/core/Log.h"
#include "platform/engine/Preferences.h"
#include "tilegame/play/PlayKeys.h"

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const std::filesystem::path folder = [] {
        Velto::Platform::Log::SetConsoleLevel(Velto::Platform::LogLevel::Error);
        std::filesystem::path made = FuzzFolder() / ("pellora-fuzz-preferences-" + std::to_string(::getpid()));
        std::filesystem::create_directories(made);
        return made;
    }();
    // Written plainly, without the game's atomic write and its flush to the disk: a run each
    // time, not a write the player keeps.
    std::error_code error;
    std::filesystem::remove_all(folder, error);
    std::filesystem::create_directories(folder, error);
    const std::filesystem::path file = folder / "preferences.json";
    if (!std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size)))
        return 0;
    Velto::Platform::Preferences preferences(file);
    (void)preferences.GetInt("Volume", 1);
    (void)preferences.GetFloat("Volume", 1);
    (void)preferences.GetString("Language", "English");
    (void)Velto::Pellora::PlayKeys::Bindings(preferences);
    preferences.SetInt("Volume", 3);
    (void)preferences.Save();
    return 0;
}
