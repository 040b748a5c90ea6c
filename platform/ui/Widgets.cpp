/*
 * Assembles widgets by adding components to new objects on the UI layer. CreateNode is the common
 * path: the builders below it reach it directly or through one another, so the layer and the local
 * position are set in one place. Larger widgets are layered from smaller ones: a button is a panel
 * with a label, and a toggle is a button with a mark. A builder returns the component that drives
 * the widget, and the caller reaches its object, and from there its children, through
 * GetGameObject.
 */
#include "platform/ui/Widgets.h"

#include "platform/engine/Engine.h"
#include "platform/render/Canvas.h"
#include "platform/render/Image.h"
#include "platform/render/Label.h"
#include "platform/ui/Button.h"
#include "platform/ui/GridLayout.h"
#include "platform/ui/LocalizedLabel.h"
#include "platform/ui/Panel.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/ScrollList.h"
#include "platform/ui/TableLayout.h"
#include "platform/ui/TextInput.h"
#include "platform/ui/Toggle.h"

#include <algorithm>

namespace Velto::Platform::Ui {

// The object gets no parent, and its position is left as the engine creates it.
GameObject& CreateRoot(Engine& engine, std::string name)
{
    GameObject& root = engine.CreateObject(std::move(name));
    root.SetLayer(UI_LAYER);
    return root;
}

GameObject& CreateNode(GameObject& parent, std::string name, Vec2 position)
{
    // The engine comes from the parent, so callers pass only the parent, and the new object always
    // lands in the same engine.
    GameObject& node = parent.GetEngine().CreateObject(std::move(name), &parent);
    node.SetLayer(UI_LAYER);
    // The position is relative to the parent: { 0, -90 } under a box is measured from the box's
    // own origin, not from the canvas.
    node.GetTransform().SetLocalPosition(position);
    return node;
}

Label& CreateLabel(GameObject& parent, std::string name, std::string text, float fontSize, Color color, Vec2 position, HorizontalAlignment alignment)
{
    Label& label = CreateNode(parent, std::move(name), position).AddComponent<Label>();
    label.text = std::move(text);
    label.fontSize = fontSize;
    label.color = color;
    label.alignment = alignment;
    return label;
}

// Chosen over the plain overload when the text is a Key. Both components share one object, so a
// caller who needs the Label itself can get it from the returned component's object.
LocalizedLabel& CreateLabel(GameObject& parent, std::string name, Key key, float fontSize, Color color, Vec2 position, HorizontalAlignment alignment)
{
    // The text starts empty because the words come from the key, not from the caller.
    Label& label = CreateLabel(parent, std::move(name), std::string(), fontSize, color, position, alignment);
    LocalizedLabel& localized = label.GetGameObject().AddComponent<LocalizedLabel>();
    localized.SetKey(std::move(key.key));
    return localized;
}

Image& CreateImage(GameObject& parent, std::string name, Vec2 size, Color color, Vec2 position)
{
    Image& image = CreateNode(parent, std::move(name), position).AddComponent<Image>();
    image.size = size;
    image.color = color;
    return image;
}

Panel& CreatePanel(GameObject& parent, std::string name, Vec2 size, Color color, float cornerRadius, Vec2 position)
{
    GameObject& node = CreateNode(parent, std::move(name), position);
    Panel& panel = node.AddComponent<Panel>();
    panel.SetColor(color);
    panel.SetCornerRadius(cornerRadius);
    panel.SetSize(size);
    return panel;
}

namespace {

// The part both CreateButton overloads share. Panel and Button sit on the same object, so what is
// added under the button also lies on its face.
Button& ButtonBody(GameObject& parent, std::string name, const ButtonStyle& style, Vec2 position)
{
    Panel& face = CreatePanel(parent, std::move(name), style.size, style.color, style.cornerRadius, position);
    Button& button = face.GetGameObject().AddComponent<Button>();
    // The hit area gets the same size as the panel, so presses count where the face is drawn.
    button.SetHitSize(style.size);
    return button;
}

} // namespace

Button& CreateButton(GameObject& parent, std::string name, const ButtonStyle& style, std::string text, Vec2 position)
{
    Button& button = ButtonBody(parent, std::move(name), style, position);
    // The label is a child at the default centre position. UiTrace reads a button's text from such
    // child labels.
    CreateLabel(button.GetGameObject(), "text", std::move(text), style.fontSize, style.textColor);
    return button;
}

Button& CreateButton(GameObject& parent, std::string name, const ButtonStyle& style, Key key, Vec2 position)
{
    Button& button = ButtonBody(parent, std::move(name), style, position);
    CreateLabel(button.GetGameObject(), "text", std::move(key), style.fontSize, style.textColor);
    return button;
}

namespace {

Toggle& ToggleOn(Button& button, const ButtonStyle& style, Color markColor)
{
    // The bar is 8% of the button's height but at least 4 units: a height of 100 gives 8, while a
    // height of 40 would give 3.2 and is raised to 4.
    const float barHeight = std::max(4.0f, style.size.y * 0.08f);
    // The width leaves out one corner radius at each end, so the bar stays between the rounded
    // corners: 220 wide with radius 20 gives 180. The centre lies one bar height above the foot:
    // for height 100 that is -50 + 8 = -42.
    Image& mark = CreateImage(button.GetGameObject(), "mark", { style.size.x - 2 * style.cornerRadius, barHeight }, markColor,
        { 0, -style.size.y / 2 + barHeight });
    // Toggle goes on the button's own object, where UiTrace looks for it to report a toggle
    // instead of a button.
    Toggle& toggle = button.GetGameObject().AddComponent<Toggle>();
    toggle.SetMark(&mark.GetGameObject());
    return toggle;
}

} // namespace

Toggle& CreateToggle(GameObject& parent, std::string name, const ButtonStyle& style, std::string text, Vec2 position, Color markColor)
{
    // The button is complete, label included, before ToggleOn adds the mark, so "mark" comes after
    // "text" among the children.
    return ToggleOn(CreateButton(parent, std::move(name), style, std::move(text), position), style, markColor);
}

Toggle& CreateToggle(GameObject& parent, std::string name, const ButtonStyle& style, Key key, Vec2 position, Color markColor)
{
    return ToggleOn(CreateButton(parent, std::move(name), style, std::move(key), position), style, markColor);
}

// The node holds the ToggleMark but no image of its own. Both looks have the same size and place,
// so one can stand in for the other without a shift.
ToggleMark& CreateToggleMark(GameObject& parent, std::string name, Vec2 size, Color on, Color off, Vec2 position)
{
    GameObject& node = CreateNode(parent, std::move(name), position);
    Image& offLook = CreateImage(node, "off", size, off);
    Image& onLook = CreateImage(node, "on", size, on);
    ToggleMark& mark = node.AddComponent<ToggleMark>();
    // The look for on is passed first, although the one for off is created first.
    mark.SetLooks(&onLook.GetGameObject(), &offLook.GetGameObject());
    return mark;
}

TextInput& CreateTextInput(GameObject& parent, std::string name, Vec2 size, Key placeholder, float fontSize, Vec2 position)
{
    // The corner radius is a third of the height, at most 16: a field 36 high gets 12, one 60 high
    // would get 20 and is held at 16.
    Panel& field = CreatePanel(parent, std::move(name), size, Theme::FIELD, std::min(16.0f, size.y / 3), position);
    // The gap before the text is a tenth of the width, at most 20. A field 440 wide gets 20, so
    // its left-aligned label starts at -220 + 20 = -200.
    const float inset = std::min(20.0f, size.x / 10);
    Label& label = CreateLabel(field.GetGameObject(), "text", std::string(), fontSize, Theme::TEXT, { -size.x / 2 + inset, 0 },
        HorizontalAlignment::Left);
    TextInput& input = field.GetGameObject().AddComponent<TextInput>();
    input.SetSize(size);
    input.SetLabel(&label);
    input.SetPlaceholderKey(std::move(placeholder.key));
    return input;
}

// The track is the parent object and carries the ProgressBar; the fill is its child and has the
// same size, so a full bar covers the track exactly.
ProgressBar& CreateProgressBar(GameObject& parent, std::string name, Vec2 size, Color track, Color fill, Vec2 position)
{
    Image& background = CreateImage(parent, std::move(name), size, track, position);
    Image& bar = CreateImage(background.GetGameObject(), "fill", size, fill);
    bar.fillMethod = FillMethod::Horizontal;
    ProgressBar& progress = background.GetGameObject().AddComponent<ProgressBar>();
    progress.SetFill(&bar);
    // Set after SetFill, so the value already has its image and the bar starts empty.
    progress.SetValue(0);
    return progress;
}

// The list starts without rows; the caller supplies them.
ScrollList& CreateScrollList(GameObject& parent, std::string name, Vec2 viewport, float rowHeight, Vec2 position)
{
    ScrollList& list = CreateNode(parent, std::move(name), position).AddComponent<ScrollList>();
    list.rowHeight = rowHeight;
    list.SetViewportSize(viewport);
    return list;
}

GridLayout& CreateGrid(GameObject& parent, std::string name, Vec2 cellSize, int lineLength, Vec2 spacing, Vec2 position)
{
    // Only the measures are set here. The cells are whatever the caller later adds under the
    // returned grid's object.
    GridLayout& grid = CreateNode(parent, std::move(name), position).AddComponent<GridLayout>();
    grid.cellSize = cellSize;
    grid.lineLength = lineLength;
    grid.spacing = spacing;
    return grid;
}

TableLayout& CreateTable(GameObject& parent, std::string name, int columns, Vec2 spacing, Vec2 position)
{
    TableLayout& table = CreateNode(parent, std::move(name), position).AddComponent<TableLayout>();
    table.columns = columns;
    table.spacing = spacing;
    return table;
}

} // namespace Velto::Platform::Ui
