/*
 * Places children by numbering the ones that count, splitting each number into a line and a place
 * along it, and turning that into a local position. The block's size is worked out first, because
 * its half width, and its half height when centred, fix where the first cell goes.
 */
#include "platform/ui/GridLayout.h"

#include "platform/engine/GameObject.h"

#include <algorithm>

namespace Velto::Platform {

int GridLayout::CountedChildren() const
{
    int count = 0;
    for (const GameObject* child : GetGameObject().Children())
        if (!skipHidden || child->ActiveSelf())
            ++count;
    return count;
}

Vec2 GridLayout::Lines(int cells) const
{
    const int length = std::max(1, lineLength);
    const int across = std::min(cells, length);
    // Rounds up, so a part-filled line counts: 7 cells in lines of 3 give (7 + 2) / 3 = 3 lines.
    const int down = cells == 0 ? 0 : (cells + length - 1) / length;
    return fill == GridFill::RowsFirst ? Vec2 { static_cast<float>(across), static_cast<float>(down) }
                                       : Vec2 { static_cast<float>(down), static_cast<float>(across) };
}

Vec2 GridLayout::ContentSize() const
{
    const Vec2 lines = Lines(CountedChildren());
    auto extent = [](float count, float cell, float gap) { return count > 0 ? count * cell + (count - 1) * gap : 0.0f; };
    return { extent(lines.x, cellSize.x, spacing.x), extent(lines.y, cellSize.y, spacing.y) };
}

Vec2 GridLayout::CellPosition(int cell) const { return CellPosition(cell, ContentSize()); }

Vec2 GridLayout::CellPosition(int cell, Vec2 content) const
{
    const int length = std::max(1, lineLength);
    const int along = cell % length;
    const int line = cell / length;
    const int column = fill == GridFill::RowsFirst ? along : line;
    const int row = fill == GridFill::RowsFirst ? line : along;
    const float left = -content.x / 2;
    const float top = anchor == GridAnchor::Top ? 0.0f : content.y / 2;
    // With 9 cells of 100 in lines of 3 and gaps of 10, the block is 320 wide. Cell 4 is in column
    // 1, so its x is -160 + 110 + 50 = 0, the middle.
    return { left + column * (cellSize.x + spacing.x) + cellSize.x / 2, top - row * (cellSize.y + spacing.y) - cellSize.y / 2 };
}

void GridLayout::Layout()
{
    const Vec2 content = ContentSize();
    int cell = 0;
    for (GameObject* child : GetGameObject().Children()) {
        // This test must match the one in CountedChildren, or the block would be sized for a
        // different number of cells than are placed.
        if (skipHidden && !child->ActiveSelf())
            continue;
        Transform& transform = child->GetTransform();
        const Vec2 at = CellPosition(cell++, content);
        transform.SetLocalPosition({ at.x, at.y, transform.LocalPosition().z });
    }
}

} // namespace Velto::Platform
