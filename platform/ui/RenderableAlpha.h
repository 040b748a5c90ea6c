#pragma once
// The alpha of the drawing components that carry a colour (UI images, labels, sprites), for
// code that fades whatever it finds under an object. Others answer nothing.

#include <optional>

namespace Velto::Platform {

class Renderable;

std::optional<float> AlphaOf(const Renderable& renderable);
void SetAlphaOf(Renderable& renderable, float alpha);

} // namespace Velto::Platform
