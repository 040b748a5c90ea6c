/*
 * Arranges child objects in a grid whose column widths and row heights come from the largest cell
 * in each. Layout calls ContentSize, which calls Measure to refill the shared scratch lists, and
 * then places every cell from those lists, so the measuring has to come first. Nothing is kept
 * from one pass to the next, so added, hidden or resized children are picked up by the next one.
 */
#include "platform/ui/TableLayout.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Physics2D.h"
#include "platform/render/Image.h"
#include "platform/render/Label.h"
#include "platform/ui/Panel.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace Velto::Platform {

// The first component found decides, and the rest are ignored. Sizes are multiplied by the
// object's own scale, made positive so that a mirrored child still takes room.
Vec2 LayoutSizeOf(const GameObject& object)
{
    const Vec3 scale = object.GetTransform().LocalScale();
    auto scaled = [&](Vec2 size) { return Vec2 { std::fabs(size.x * scale.x), std::fabs(size.y * scale.y) }; };
    if (const Panel* panel = object.GetComponent<Panel>())
        return scaled(panel->Size());
    if (const Image* image = object.GetComponent<Image>())
        return scaled(image->size);
    if (const BoxCollider2D* collider = object.GetComponent<BoxCollider2D>())
        return scaled(collider->size);
    if (const Label* label = object.GetComponent<Label>()) {
        // DrawnSize is in world units, so the scales above the parent are taken back out.
        const Vec3 world = object.GetTransform().LossyScale();
        const Vec2 drawn = label->DrawnSize();
        // A label drawn 200 wide at a world scale of 2 and a local scale of 0.5 takes 200 / 2 *
        // 0.5 = 50 in its parent. A world scale of zero gives zero instead of a division by it.
        return { world.x != 0 ? std::fabs(drawn.x / world.x * scale.x) : 0.0f, world.y != 0 ? std::fabs(drawn.y / world.y * scale.y) : 0.0f };
    }
    return {};
}

void TableLayout::Measure()
{
    cells.clear();
    sizes.clear();
    for (GameObject* child : GetGameObject().Children())
        if (!skipHidden || child->ActiveSelf()) {
            cells.push_back(child);
            sizes.push_back(LayoutSizeOf(*child));
        }
    // At least one column, since the count is used as a divisor below.
    const std::size_t across = static_cast<std::size_t>(std::max(1, columns));
    // Rounded up, so 5 cells in 2 columns make 3 rows.
    const std::size_t rows = (cells.size() + across - 1) / across;
    // With fewer cells than columns, the unused columns get no width and no gap.
    widths.assign(std::min(across, cells.size()), 0.0f);
    heights.assign(rows, 0.0f);
    for (std::size_t i = 0; i < cells.size(); ++i) {
        widths[i % across] = std::max(widths[i % across], sizes[i].x);
        heights[i / across] = std::max(heights[i / across], sizes[i].y);
    }
}

Vec2 TableLayout::ContentSize()
{
    Measure();
    auto extent = [](const std::vector<float>& lines, float gap) {
        // Gaps lie only between lines: widths 100 and 60 with a gap of 10 make 170. The empty case
        // is taken apart because size() - 1 would wrap around.
        return lines.empty() ? 0.0f : std::accumulate(lines.begin(), lines.end(), 0.0f) + gap * static_cast<float>(lines.size() - 1);
    };
    return { extent(widths, spacing.x), extent(heights, spacing.y) };
}

void TableLayout::Layout()
{
    const Vec2 content = ContentSize();
    const std::size_t across = static_cast<std::size_t>(std::max(1, columns));
    float top = anchor == GridAnchor::Top ? 0.0f : content.y / 2;
    for (std::size_t row = 0; row < heights.size(); ++row) {
        float left = -content.x / 2;
        for (std::size_t column = 0; column < widths.size(); ++column) {
            const std::size_t i = row * across + column;
            if (i >= cells.size())
                break;
            Transform& transform = cells[i]->GetTransform();
            // Positions are cell centres, and z is left as it was. In that 170 wide block the
            // columns start at -85 and 25, so their centres are at -35 and 55.
            transform.SetLocalPosition({ left + widths[column] / 2, top - heights[row] / 2, transform.LocalPosition().z });
            left += widths[column] + spacing.x;
        }
        top -= heights[row] + spacing.y;
    }
}

} // namespace Velto::Platform
