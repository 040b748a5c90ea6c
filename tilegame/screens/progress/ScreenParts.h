#pragma once
// Building blocks that every progress screen is made of, in the game's theme (Theme.h): the
// background, the title band with its way back, themed buttons and
// labels that shrink to the room they have. Each screen's layout file puts them together.

#include "platform/core/Math.h"
#include "platform/engine/Component.h"
#include "platform/render/Canvas.h"
#include "platform/ui/Button.h"
#include "platform/ui/Theme.h"
#include "platform/ui/Widgets.h"

#include <cstdint>
#include <functional>
#include <string>

namespace Velto::Platform {
class GameObject;
class Label;
} // namespace Velto::Platform

namespace Velto::Pellora {

// Keeps a label's text within a box: when the drawn text is wider or taller than the box, the
// font shrinks (down to minFontSize as drawn, after the text scale) until it fits, and grows back to its own size when the
// text, the player's text scale or the box changes. Long words of one language, long lines of another
// fit the same layout.
class TextFit final : public Platform::Component {
public:
    Platform::Vec2 box { 400, 40 };
    float minFontSize { Platform::Theme::TYPE_SMALLEST }; // smaller is no longer read at a glance

    void LateUpdate() override;
    const char* TypeName() const override { return "TextFit"; }

private:
    std::string fittedText;
    int fittedRevision { 0 };
    Platform::Vec2 fittedBox;
    float ownFontSize { 0 };
};

// Shows the text of a localization key with its "{0}" replaced by a value ("Day {0}" in one
// language, "{0}日目" in another, so the number stands where each language puts it), and shows
// it again whenever the language or the table changes. A text without "{0}" is followed by a
// space and the value. Lives with its object.
class LocalizedFormat final : public Platform::Component {
public:
    void Set(std::string key, std::string value);
    const std::string& Key() const { return key; }

    void OnEnable() override { Refresh(); }
    void LateUpdate() override;
    const char* TypeName() const override { return "LocalizedFormat"; }

    // The key's text with the value put in.
    static std::string Format(const std::string& text, const std::string& value);

private:
    void Refresh();

    std::string key;
    std::string value;
    std::uint64_t shownRevision { 0 };
    bool shown { false };
};

namespace ScreenParts {

// The menu bar's two bars lie over the top and the bottom of every main screen (the canvas runs
// from -480 to 480): what a screen wants pressed stays between them.
inline constexpr float MENU_BAR_HEIGHT = 96;
inline constexpr float FREE_TOP = Platform::CANVAS_HALF_HEIGHT - MENU_BAR_HEIGHT;
inline constexpr float FREE_BOTTOM = -Platform::CANVAS_HALF_HEIGHT + MENU_BAR_HEIGHT;
// The title band hangs from under the top bar; a screen's content starts below it.
inline constexpr float TITLE_BAND_HEIGHT = 120;
inline constexpr float CONTENT_TOP = FREE_TOP - TITLE_BAND_HEIGHT;

enum class ButtonKind { Primary, Secondary, Buy };

Platform::Ui::ButtonStyle Style(ButtonKind kind, Platform::Vec2 size);
// A themed button whose text shrinks to fit it.
Platform::Button& Button(Platform::GameObject& parent, std::string name, ButtonKind kind, Platform::Vec2 size, Platform::Ui::Key text,
    Platform::Vec2 position = {});
// A label kept within `box` (its wrap width is the box's width when `lines` is more than one).
Platform::Label& Text(Platform::GameObject& parent, std::string name, std::string text, float fontSize, Platform::Color color, Platform::Vec2 box,
    Platform::Vec2 position = {}, int lines = 1, Platform::HorizontalAlignment alignment = Platform::HorizontalAlignment::Center);
Platform::Label& Text(Platform::GameObject& parent, std::string name, Platform::Ui::Key key, float fontSize, Platform::Color color,
    Platform::Vec2 box, Platform::Vec2 position = {}, int lines = 1, Platform::HorizontalAlignment alignment = Platform::HorizontalAlignment::Center);

// A label showing a localization key, answered as the label itself.
Platform::Label& KeyLabel(Platform::GameObject& parent, std::string name, const char* key, float fontSize, Platform::Color color,
    Platform::Vec2 position = {}, Platform::HorizontalAlignment alignment = Platform::HorizontalAlignment::Center);

// The screen's background, which also keeps touches from what lies under it.
void Background(Platform::GameObject& root);

// The title band at the top of a screen, under the menu's top bar (which shows the player's
// lives and diamonds): a back button at its left and the title, across the width the screen's
// content takes.
struct TitleBand {
    Platform::Button* back { nullptr };
};
TitleBand BuildTitleBand(Platform::GameObject& root, Platform::Ui::Key title, float contentWidth = Platform::Theme::CONTENT_WIDTH);

// A click handler that reaches the controller through its handle, so a click after the screen
// went away does nothing.
template<typename Controller>
void OnClick(Platform::Button& button, Controller& controller, void (Controller::*method)())
{
    const Platform::Handle<Controller> self(&controller);
    button.AddClickHandler([self, method] {
        if (Controller* target = self.Get())
            (target->*method)();
    });
}

} // namespace ScreenParts

} // namespace Velto::Pellora
