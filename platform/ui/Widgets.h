#pragma once
// Builders of the toolkit's widgets, each on a new object on the UI layer under a parent, at
// a local position in UI units (see Canvas.h: a reference screen 960 units high, centred on
// the origin). What they set up is only a start: the components are plain fields to adjust.
//
//     Camera& ui = CreateCanvasCamera(engine);
//     GameObject& screen = Ui::CreateRoot(engine, "Settings");
//     Panel& box = Ui::CreatePanel(screen, "box", { 440, 300 }, Theme::POPUP_BOX, Theme::RADIUS_POPUP);
//     Button& ok = Ui::CreateButton(box.GetGameObject(), "ok", {}, Ui::Key { "OK" }, { 0, -90 });
//     ok.AddClickHandler([&] { ... });

#include "platform/core/Math.h"
#include "platform/render/TextCache.h"
#include "platform/ui/Theme.h"

#include <string>

namespace Velto::Platform {

class Button;
class Engine;
class GameObject;
class GridLayout;
class Image;
class Label;
class LocalizedLabel;
class Panel;
class ProgressBar;
class ScrollList;
class TableLayout;
class TextInput;
class Toggle;
class ToggleMark;

namespace Ui {

// Text given as a localization key, shown in the current language.
struct Key {
    std::string key;
};

// A button's look; what a screen does not set is the theme's primary button.
struct ButtonStyle {
    Vec2 size { 220, Theme::BUTTON_HEIGHT };
    Color color { Theme::BUTTON_PRIMARY };
    float cornerRadius { Theme::RADIUS_BUTTON };
    Color textColor { Theme::BUTTON_TEXT };
    float fontSize { Theme::TYPE_BUTTON };
};

// An empty object on the UI layer at the centre of the canvas, to hang a screen's widgets on.
GameObject& CreateRoot(Engine& engine, std::string name);
GameObject& CreateNode(GameObject& parent, std::string name, Vec2 position = {});

Label& CreateLabel(GameObject& parent, std::string name, std::string text, float fontSize, Color color, Vec2 position = {},
    HorizontalAlignment alignment = HorizontalAlignment::Center);
LocalizedLabel& CreateLabel(GameObject& parent, std::string name, Key key, float fontSize, Color color, Vec2 position = {},
    HorizontalAlignment alignment = HorizontalAlignment::Center);
Image& CreateImage(GameObject& parent, std::string name, Vec2 size, Color color, Vec2 position = {});
Panel& CreatePanel(GameObject& parent, std::string name, Vec2 size, Color color, float cornerRadius = 0, Vec2 position = {});
Button& CreateButton(GameObject& parent, std::string name, const ButtonStyle& style, std::string text, Vec2 position = {});
Button& CreateButton(GameObject& parent, std::string name, const ButtonStyle& style, Key key, Vec2 position = {});
// A track and, as its child "fill", the image that fills from the left.
ProgressBar& CreateProgressBar(GameObject& parent, std::string name, Vec2 size, Color track, Color fill, Vec2 position = {});
// A button that turns on and off; its mark, the child "mark", is a bar along its foot lit
// while it is on.
Toggle& CreateToggle(GameObject& parent, std::string name, const ButtonStyle& style, std::string text, Vec2 position = {},
    Color markColor = Theme::TAB_MARK);
Toggle& CreateToggle(GameObject& parent, std::string name, const ButtonStyle& style, Key key, Vec2 position = {}, Color markColor = Theme::TAB_MARK);
// A mark of two looks: the children "on" and "off", images of the given colours.
ToggleMark& CreateToggleMark(GameObject& parent, std::string name, Vec2 size, Color on, Color off, Vec2 position = {});
// A one-line text field on a rounded panel; the child "text" is its left-aligned label.
TextInput& CreateTextInput(GameObject& parent, std::string name, Vec2 size, Key placeholder, float fontSize = Theme::TYPE_BODY, Vec2 position = {});
ScrollList& CreateScrollList(GameObject& parent, std::string name, Vec2 viewport, float rowHeight, Vec2 position = {});
GridLayout& CreateGrid(GameObject& parent, std::string name, Vec2 cellSize, int lineLength, Vec2 spacing = {}, Vec2 position = {});
TableLayout& CreateTable(GameObject& parent, std::string name, int columns, Vec2 spacing = {}, Vec2 position = {});

} // namespace Ui

} // namespace Velto::Platform
