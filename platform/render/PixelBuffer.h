#pragma once
// A copy of the drawn frame, read back from the drawing device for tests and screenshots.
// Rows are stored top first, as the device holds them; At() takes the engine's screen
// coordinates (origin at the lower left), the same ones touches use.

#include <cstdint>
#include <vector>

namespace Velto::Platform {

struct Rgba {
    std::uint8_t r { 0 };
    std::uint8_t g { 0 };
    std::uint8_t b { 0 };
    std::uint8_t a { 0 };
    constexpr bool operator==(const Rgba&) const = default;
};

struct PixelBuffer {
    int width { 0 };
    int height { 0 };
    std::vector<Rgba> pixels; // width * height, top row first

    bool Empty() const { return pixels.empty(); }
    Rgba At(int x, int y) const
    {
        if (x < 0 || y < 0 || x >= width || y >= height)
            return {};
        return pixels[static_cast<std::size_t>(height - 1 - y) * width + x];
    }
};

} // namespace Velto::Platform
