/*
 * Fills the player's MIDI folder from the shipped one; a file that fails to copy is logged and the
 * rest still follow.
 */
#include "timeline/game/MidiInstaller.h"

#include "platform/core/Log.h"
#include "platform/engine/Engine.h"

#include <algorithm>
#include <system_error>
#include <vector>

namespace Ovo {

using namespace Velto::Platform;

void InstallMidiFiles(Engine& engine)
{
    const std::filesystem::path dir = engine.DataPath() / "Midi";
    std::error_code error;
    std::filesystem::create_directories(dir, error);
    if (error) {
        Log::Error("Cannot make the MIDI folder " + dir.string() + ": " + error.message());
        return;
    }
    std::vector<std::filesystem::path> assets;
    // If the shipped folder cannot be opened, the error overload yields an empty range and nothing
    // is copied.
    for (const auto& entry : std::filesystem::directory_iterator(engine.GetResources().Root() / "Midi", error))
        if (entry.is_regular_file())
            assets.push_back(entry.path());
    // Directory order is unspecified, so sorting fixes it. It decides between equal stems: of
    // "a.mid" and "a.midi", the walk from the end installs "a.midi" first and then finds "a"
    // present.
    std::sort(assets.begin(), assets.end());
    // From the last to the first, as the packed assets are walked.
    for (auto asset = assets.rbegin(); asset != assets.rend(); ++asset) {
        // Drops the extension, matching Music::midiFileName.
        const std::string name = asset->stem().string();
        const std::filesystem::path path = dir / name;
        if (!std::filesystem::exists(path, error)) {
            const auto bytes = ReadFileBytes(*asset);
            if (!bytes || !WriteFileAtomically(path, bytes->data(), bytes->size()))
                Log::Error("Cannot copy the MIDI file " + asset->string() + " to " + path.string());
        }
        Log::Info("Load " + name + " to " + path.string());
    }
}

} // namespace Ovo
