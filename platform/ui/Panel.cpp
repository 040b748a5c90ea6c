/*
 * Keeps a background image, an optional collider and a rounded sprite in step with one size, and
 * fades the pictures grouped under the panel. Each LateUpdate works out the compounded alpha and,
 * if needed, writes it into the renderables below, stopping at nested panels, which do the same
 * for their own part. Because the faded alpha overwrites the widget's own colour, `members`
 * remembers both the widget's own alpha and the one last written.
 */
#include "platform/ui/Panel.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Physics2D.h"
#include "platform/render/Image.h"
#include "platform/render/Renderable.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/ui/RenderableAlpha.h"

#include <algorithm>
#include <cmath>

namespace Velto::Platform {

namespace {
// The UI is laid out for a screen this many pixels high (see Canvas.h).
constexpr float REFERENCE_HEIGHT = 960;
} // namespace

void Panel::Awake()
{
    // An Image already on the object sets the panel's size; one made here takes the default size
    // instead.
    Image& image = Background();
    size = image.size;
}

Image& Panel::Background()
{
    if (Image* image = GetGameObject().GetComponent<Image>())
        return *image;
    Image& image = GetGameObject().AddComponent<Image>();
    image.size = size;
    return image;
}

void Panel::SetSize(Vec2 value)
{
    size = value;
    // The picture, the touch area and the rounded sprite all depend on the size. The sprite is
    // rebuilt because its corners are drawn for exact dimensions.
    Background().size = size;
    if (auto* collider = GetGameObject().GetComponent<BoxCollider2D>())
        collider->size = size;
    RefreshSprite();
}

void Panel::SetColor(Color color) { Background().color = color; }

Color Panel::GetColor() const
{
    // Looks the Image up directly because Background would add one, and asking for a colour must
    // not change the object.
    const Image* image = GetGameObject().GetComponent<Image>();
    return image ? image->color : Color::Clear();
}

void Panel::SetCornerRadius(float radius)
{
    cornerRadius = std::max(0.0f, radius);
    RefreshSprite();
}

void Panel::RefreshSprite()
{
    Image& image = Background();
    if (cornerRadius <= 0) {
        image.sprite = nullptr;
        return;
    }
    // Drawn at the size it has on this screen, so the corners stay smooth on large screens.
    const float pixelsPerUnit = std::max(1.0f, GetEngine().ScreenSize().y / REFERENCE_HEIGHT);
    // On a screen 1920 high there are 2 pixels per unit, so a 100 by 50 panel with radius 10 asks
    // for a 200 by 100 sprite with radius 20. Screens below the reference height still use 1, and
    // each side is at least one pixel.
    const int width = std::max(1, static_cast<int>(std::lround(size.x * pixelsPerUnit)));
    const int height = std::max(1, static_cast<int>(std::lround(size.y * pixelsPerUnit)));
    const int radius = static_cast<int>(std::lround(cornerRadius * pixelsPerUnit));
    image.sprite = SpriteLibrary::Of(GetEngine()).RoundedRect(width, height, radius, pixelsPerUnit);
}

void Panel::SetBlocksTouches(bool blocks)
{
    // The collider's presence is the only record of blocking, so asking for the state it already
    // has does nothing.
    auto* collider = GetGameObject().GetComponent<BoxCollider2D>();
    if (blocks && !collider)
        GetGameObject().AddComponent<BoxCollider2D>().size = size;
    else if (!blocks && collider)
        GetEngine().Destroy(*collider);
}

bool Panel::BlocksTouches() const { return GetGameObject().GetComponent<BoxCollider2D>() != nullptr; }

float Panel::GroupAlpha() const
{
    // Stops at the nearest panel above, whose own call brings in the rest: 0.5 inside 0.5 gives
    // 0.25. Clamping keeps a tween that overshoots from leaving 0..1.
    float group = Clamp01(alpha);
    for (GameObject* at = GetGameObject().Parent(); at; at = at->Parent())
        if (const Panel* outer = at->GetComponent<Panel>())
            return group * outer->GroupAlpha();
    return group;
}

void Panel::LateUpdate()
{
    const float group = GroupAlpha();
    // A group at full alpha that was never faded costs nothing.
    if (group == 1 && appliedAlpha == 1)
        return;
    // When a fade ends at 1, `appliedAlpha` is still below 1, so one more pass runs and gives the
    // widgets their own alpha back. After that the early return takes over.
    ApplyGroupAlpha(group);
    appliedAlpha = group;
}

// Only children are tested for a Panel, so the starting panel's own background is collected and
// fades with its group.
void Panel::Collect(GameObject& object, std::vector<Renderable*>& found) const
{
    for (const auto& component : object.Components())
        if (auto* renderable = dynamic_cast<Renderable*>(component.get()))
            found.push_back(renderable);
    for (GameObject* child : object.Children())
        if (!child->GetComponent<Panel>()) // a nested panel applies its own, compounded, group
            Collect(*child, found);
}

void Panel::ApplyGroupAlpha(float group)
{
    scratch.clear();
    Collect(GetGameObject(), scratch);
    std::erase_if(members, [](const Member& member) { return !member.renderable.Get(); });
    for (Renderable* renderable : scratch) {
        // Renderables without a colour answer nothing and keep their look during a fade.
        const std::optional<float> current = AlphaOf(*renderable);
        if (!current)
            continue;
        const Handle<Renderable> handle(renderable);
        auto member = std::find_if(members.begin(), members.end(), [&](const Member& m) { return m.renderable == handle; });
        if (member == members.end()) {
            members.push_back({ handle, *current, *current });
            member = members.end() - 1;
        } else if (*current != member->writtenAlpha) {
            // The widget set its own alpha (a fade of its own): that is its alpha from now on.
            member->ownAlpha = *current;
        }
        // With own alpha 0.8 and group 0.5 this writes 0.4. Next frame 0.4 is read back, matches
        // `writtenAlpha` and leaves the own alpha at 0.8; multiplying what was read would sink to
        // 0.2 and on towards nothing.
        member->writtenAlpha = member->ownAlpha * group;
        SetAlphaOf(*renderable, member->writtenAlpha);
    }
}

} // namespace Velto::Platform
