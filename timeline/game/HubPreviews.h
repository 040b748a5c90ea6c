#pragma once
// The short animated previews of the games and the Learn mode, for the hub's cards and the house promotions:
// tiles falling down four columns, and notes gliding along four lanes onto their targets. Each
// is built under an area object, clipped to its size, and moves by itself on real time (so a
// paused game does not freeze it), until the decorations rest (Engine::DecorationsAtRest). The
// pattern comes from a seed, so each song shows its own.

#include "platform/core/Math.h"

#include <cstdint>

namespace Velto::Platform {
class GameObject;
}

namespace Ovo::HubPreviews {

void FallingTiles(Velto::Platform::GameObject& area, Velto::Platform::Vec2 size, std::uint32_t seed = 1);
void TravellingNotes(Velto::Platform::GameObject& area, Velto::Platform::Vec2 size, std::uint32_t seed = 1);
// The Learn mode: bars of two hands falling onto a small piano keyboard.
void FallingBarsOverKeys(Velto::Platform::GameObject& area, Velto::Platform::Vec2 size, std::uint32_t seed = 1);

// A seed from a text (a song's title), the same on every run.
std::uint32_t SeedOf(const char* text);

} // namespace Ovo::HubPreviews
