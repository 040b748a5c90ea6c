/*
 * Reads and writes alpha through one helper that finds the colour of whichever supported type the
 * renderable is, so a new type is added in one place.
 */
#include "platform/ui/RenderableAlpha.h"

#include "platform/render/Image.h"
#include "platform/render/Label.h"
#include "platform/render/SpriteRenderer.h"

#include <type_traits>
#include <utility>

namespace Velto::Platform {

namespace {

// Hands the colour to `use` by reference, so the same search serves reading and writing. The
// result type follows the callable.
template<typename F>
auto WithColor(Renderable& renderable, F&& use) -> decltype(use(std::declval<Color&>()))
{
    if (auto* image = dynamic_cast<Image*>(&renderable))
        return use(image->color);
    if (auto* label = dynamic_cast<Label*>(&renderable))
        return use(label->color);
    if (auto* sprite = dynamic_cast<SpriteRenderer*>(&renderable))
        return use(sprite->color);
    using Result = decltype(use(std::declval<Color&>()));
    // For an unsupported type the reader gets an empty optional, while the writer, whose result is
    // void, does nothing.
    if constexpr (!std::is_void_v<Result>)
        return Result {};
}

} // namespace

std::optional<float> AlphaOf(const Renderable& renderable)
{
    // The const is cast away only to share the helper; this callable just reads the colour.
    return WithColor(const_cast<Renderable&>(renderable), [](Color& color) { return std::optional<float>(color.a); });
}

void SetAlphaOf(Renderable& renderable, float alpha)
{
    WithColor(renderable, [alpha](Color& color) { color.a = alpha; });
}

} // namespace Velto::Platform
