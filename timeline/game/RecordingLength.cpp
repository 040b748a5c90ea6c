#include "timeline/game/RecordingLength.h"

#include "platform/engine/Resources.h"

#include <algorithm>
#include <cstring>

namespace Ovo {

namespace {

// An Ogg page: "OggS", version, flags, the 64-bit granule position (for Vorbis, the samples
// decoded once the page ends), serial, sequence, checksum, then the segment count and table.
constexpr std::size_t PAGE_HEADER = 27;
constexpr std::size_t GRANULE_AT = 6;
// The first packet is Vorbis's identification header: type 1, "vorbis", a 32-bit version, the
// channel count and the 32-bit sample rate.
constexpr std::size_t RATE_IN_PACKET = 12;

std::uint64_t ReadLittle(const std::uint8_t* at, int bytes)
{
    std::uint64_t value = 0;
    for (int i = bytes - 1; i >= 0; --i)
        value = (value << 8) | at[i];
    return value;
}

bool IsPage(std::span<const std::uint8_t> bytes, std::size_t at)
{
    return at + PAGE_HEADER <= bytes.size() && std::memcmp(bytes.data() + at, "OggS", 4) == 0;
}

} // namespace

std::optional<double> RecordingLength(std::span<const std::uint8_t> bytes)
{
    if (!IsPage(bytes, 0))
        return std::nullopt;
    const std::size_t packet = PAGE_HEADER + bytes[26];
    if (packet + RATE_IN_PACKET + 4 > bytes.size() || bytes[packet] != 1 || std::memcmp(bytes.data() + packet + 1, "vorbis", 6) != 0)
        return std::nullopt;
    const std::uint64_t rate = ReadLittle(bytes.data() + packet + RATE_IN_PACKET, 4);
    if (rate == 0)
        return std::nullopt;
    // The last page's granule position counts every sample of the stream.
    for (std::size_t at = bytes.size() - PAGE_HEADER + 1; at-- > 0;)
        if (IsPage(bytes, at)) {
            const std::uint64_t samples = ReadLittle(bytes.data() + at + GRANULE_AT, 8);
            if (samples == ~std::uint64_t { 0 })
                continue; // a page on which no packet ends
            return static_cast<double>(samples) / static_cast<double>(rate);
        }
    return std::nullopt;
}

std::optional<double> RecordingLength(const std::filesystem::path& file)
{
    const auto bytes = Velto::Platform::ReadFileBytes(file);
    return bytes ? RecordingLength(std::span<const std::uint8_t>(*bytes)) : std::nullopt;
}

} // namespace Ovo
