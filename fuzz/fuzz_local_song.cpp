// Any bytes as a MIDI file the player opens (`pellora FILE.mid`, a dropped file): read leniently
// as a player's file is, its tracks listed for the choice, and built into tiles on the track the
// first byte picks. Each must end in a level or a message, never a crash.

#include "fuzz/FuzzFolder.h"
#include "platform/core/Log.h"
#include "tilegame/play/LocalSong.h"

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const std::filesystem::path file = [] {
        Velto::Platform::Log::SetConsoleLevel(Velto::Platform::LogLevel::Error);
        return FuzzFolder() / ("pellora-fuzz-song-" + std::to_string(::getpid()) + ".mid");
    }();
    // Written plainly, without the game's atomic write and its flush to the disk.
    if (size < 1 || !std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(data + 1), static_cast<std::streamsize>(size - 1)))
        return 0;
    // The first byte: which track the player picked (or the automatic choice), and a tile length.
    const int track = data[0] % 8 == 7 ? Velto::Pellora::ANY_MELODY_TRACK : data[0] % 8;
    const int tickPerTile = data[0] >= 128 ? 1 + data[0] * 7 : 0;
    (void)Velto::Pellora::ListLocalTracks(file);
    (void)Velto::Pellora::LoadLocalSong(file, tickPerTile, track);
    return 0;
}
