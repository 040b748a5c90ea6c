#pragma once
// The length of an Ogg Vorbis recording read from its pages, without decoding it: what the
// track player needs to end a song on a machine that has no sound card to decode it for.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>

namespace Ovo {

// Seconds; nullopt when the data is not an Ogg Vorbis stream with a length.
std::optional<double> RecordingLength(std::span<const std::uint8_t> bytes);
std::optional<double> RecordingLength(const std::filesystem::path& file);

} // namespace Ovo
