#include "timeline/game/MidiInstaller.h"

#include "platform/core/FileRead.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"

#include <algorithm>
#include <cstdint>
#include <system_error>
#include <vector>

namespace Ovo {

using namespace Velto::Platform;

namespace {

// Whether the copy in the data folder is the shipped file byte for byte. A copy cut short or
// damaged on the disk would keep its song unplayable for good if it were never replaced.
bool SameAsShipped(const std::filesystem::path& copy, const std::vector<std::uint8_t>& shipped)
{
    std::error_code error;
    if (std::filesystem::file_size(copy, error) != shipped.size() || error)
        return false;
    const auto bytes = ReadWholeFileBytes(copy);
    return bytes && *bytes == shipped;
}

} // namespace

void InstallMidiFiles(Engine& engine)
{
    const std::filesystem::path dir = engine.DataPath() / "Midi";
    std::error_code error;
    std::filesystem::create_directories(dir, error);
    if (error) {
        Log::Error("Cannot make the MIDI folder " + dir.string() + ": " + error.message());
        return;
    }
    // The copies are written through temporaries; a kill mid-copy leaves one here, where the
    // start-up sweep of the data folder's top level does not look.
    if (engine.HoldsDataFolder())
        RemoveStaleTemporaryFiles(dir);
    std::vector<std::filesystem::path> assets;
    for (const auto& entry : std::filesystem::directory_iterator(engine.GetResources().Root() / "Midi", error))
        if (entry.is_regular_file())
            assets.push_back(entry.path());
    std::sort(assets.begin(), assets.end());
    // From the last to the first, as the packed assets are walked. Only the copies of shipped
    // charts are checked and replaced; any other file in the folder is the player's own.
    for (auto asset = assets.rbegin(); asset != assets.rend(); ++asset) {
        const std::string name = asset->stem().string();
        const std::filesystem::path path = dir / name;
        const auto shipped = ReadWholeFileBytes(*asset);
        if (!shipped) {
            Log::Error("Cannot read the shipped MIDI file " + asset->string());
            continue;
        }
        const bool present = std::filesystem::exists(path, error);
        if (!present || !SameAsShipped(path, *shipped)) {
            if (present)
                Log::Warning("The copy of " + name + " in the data folder is damaged; it is replaced by the shipped one");
            if (!WriteFileAtomically(path, shipped->data(), shipped->size()))
                Log::Error("Cannot copy the MIDI file " + asset->string() + " to " + path.string());
        }
        Log::Info("Load " + name + " to " + path.string());
    }
}

} // namespace Ovo
