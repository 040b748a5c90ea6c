#pragma once
// The shape of the UI canvas a screen is built for: always Theme::CANVAS_HEIGHT units high, as
// wide as the window's shape makes it. Screens ask it once as they are built, and lay out one
// column on a narrow canvas or their parts side by side on a wide one.

#include "platform/engine/Engine.h"
#include "platform/ui/Theme.h"

#include <algorithm>

namespace Velto::Platform {

struct CanvasShape {
    float width { 540 };
    float height { Theme::CANVAS_HEIGHT };

    static CanvasShape Of(const Engine& engine)
    {
        const Vec2 screen = engine.ScreenSize();
        CanvasShape shape;
        if (screen.x > 0 && screen.y > 0)
            shape.width = Theme::CANVAS_HEIGHT * screen.x / screen.y;
        return shape;
    }

    float HalfWidth() const { return width / 2; }
    bool Wide() const { return width >= Theme::WIDE_CANVAS; }
    // The width content takes: the canvas less a margin, up to the widest that still reads well.
    float ContentWidth(float margin = Theme::SPACE_L) const { return std::min(width - 2 * margin, Theme::MAX_CONTENT_WIDTH); }
    // How many columns of `columnWidth` fit side by side in the content, at least one.
    int Columns(float columnWidth, int most = 2) const
    {
        const int fit = static_cast<int>((ContentWidth() + Theme::COLUMN_GAP) / (columnWidth + Theme::COLUMN_GAP));
        return std::clamp(fit, 1, most);
    }
    // The width of that many columns with the gaps between them.
    static float ColumnsWidth(int columns, float columnWidth) { return columnWidth * static_cast<float>(columns) + Theme::COLUMN_GAP * static_cast<float>(columns - 1); }
};

} // namespace Velto::Platform
