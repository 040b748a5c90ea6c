#pragma once
// Small value records of the framework that the platform has no type for: a rotation, a colour
// of four bytes and a reference to a sprite by its resource name.

#include <cstdint>
#include <string>

namespace Ovo {

struct Quaternion {
    float x { 0 };
    float y { 0 };
    float z { 0 };
    float w { 1 };
    constexpr bool operator==(const Quaternion&) const = default;
};

struct Color32 {
    std::uint8_t r { 0 };
    std::uint8_t g { 0 };
    std::uint8_t b { 0 };
    std::uint8_t a { 0 };
    constexpr bool operator==(const Color32&) const = default;
};

// A sprite is kept as the name the sprite library loads it by ("Sprites/note"), so a stored
// reference stays meaningful across runs; whoever shows it loads it through the library.
struct SpriteReference {
    std::string name;
    bool operator==(const SpriteReference&) const = default;
};

} // namespace Ovo
