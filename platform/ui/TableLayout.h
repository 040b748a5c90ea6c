#pragma once
// Lays out the children of its object as a table of `columns` columns, in child order: each
// column is as wide as its widest cell and each row as tall as its tallest, so cells of
// different sizes line up (a result screen's names and values, a row of marks of two sizes).
// Each child sits at the centre of its cell. Hidden children take no cell, so a row that is
// switched off closes up. The block is centred on the object, or hangs from it when anchored at
// the top. While enabled it lays the children out again every frame, as GridLayout does; a
// label's size is known once it has been drawn, so a new text takes its place a frame later.

#include "platform/core/Math.h"
#include "platform/engine/Component.h"
#include "platform/ui/GridLayout.h"

#include <vector>

namespace Velto::Platform {

class GameObject;

class TableLayout final : public Component {
public:
    int columns { 2 };
    Vec2 spacing { 0, 0 };
    GridAnchor anchor { GridAnchor::Center };
    bool skipHidden { true };

    void Layout();
    Vec2 ContentSize();

    void LateUpdate() override { Layout(); }
    const char* TypeName() const override { return "TableLayout"; }

private:
    void Measure();

    std::vector<GameObject*> cells; // scratch, reused every frame
    std::vector<Vec2> sizes;
    std::vector<float> widths;  // per column
    std::vector<float> heights; // per row
};

// The size a child takes in a layout, in its parent's units: its panel's, else its image's, else
// its hit area's, else the text its label last drew; zero for an empty object.
Vec2 LayoutSizeOf(const GameObject& object);

} // namespace Velto::Platform
