#include "timeline/game/TimelineLook.h"

#include "platform/render/SpriteLibrary.h"

#include <cmath>

namespace Ovo::TimelineLook {

using namespace Velto::Platform;

namespace {

float Linear(float channel) { return channel <= 0.03928f ? channel / 12.92f : std::pow((channel + 0.055f) / 1.055f, 2.4f); }

float Luminance(Color c) { return 0.2126f * Linear(c.r) + 0.7152f * Linear(c.g) + 0.0722f * Linear(c.b); }

} // namespace

float ContrastRatio(Color a, Color b)
{
    const float la = Luminance(a);
    const float lb = Luminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

std::shared_ptr<Sprite> LoadSprite(Engine& engine, const std::string& name)
{
    SpriteLibrary& library = SpriteLibrary::Of(engine);
    if (name == "shape:disc")
        return library.SoftDisc(96);
    if (name == "shape:square" || name == "shape:diamond")
        return library.RoundedRect(96, 96, name == "shape:diamond" ? 30 : 12);
    if (name == "shape:ring")
        return library.RoundedRect(96, 96, 48);
    return name.empty() ? nullptr : library.Load(name);
}

} // namespace Ovo::TimelineLook
