#pragma once
// Lays out the children of its object in a grid of equal cells: rows of `columns` cells
// (or columns of `rows` cells), in child order, from the top left of the block. The block is
// centred on the object horizontally and, unless anchored at the top, vertically too. While
// the component is enabled it lays the children out again every frame, so children added,
// removed or shown take their places at once; disabling it leaves them where they are (a
// screen that animates its items switches the layout off meanwhile). A table is a grid whose
// columns are the table's columns; a row or a column of buttons is a grid of one line.

#include "platform/core/Math.h"
#include "platform/engine/Component.h"

namespace Velto::Platform {

enum class GridFill { RowsFirst, ColumnsFirst };
enum class GridAnchor { Center, Top };

class GridLayout final : public Component {
public:
    Vec2 cellSize { 100, 100 };
    Vec2 spacing { 0, 0 };
    int lineLength { 1 }; // cells per row (RowsFirst) or per column (ColumnsFirst)
    GridFill fill { GridFill::RowsFirst };
    GridAnchor anchor { GridAnchor::Center };
    bool skipHidden { true }; // inactive children take no cell

    // Places the children now.
    void Layout();
    // The size of the block the current children fill.
    Vec2 ContentSize() const;
    // The local position of the cell's centre.
    Vec2 CellPosition(int cell) const;

    void LateUpdate() override { Layout(); }
    const char* TypeName() const override { return "GridLayout"; }

private:
    int CountedChildren() const;
    Vec2 Lines(int cells) const; // columns and rows the cells fill
    Vec2 CellPosition(int cell, Vec2 content) const;
};

} // namespace Velto::Platform
