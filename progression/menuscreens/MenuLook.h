/*
 * Gives the menu screens one fixed palette and a helper for labels whose text comes from a
 * localization key. The constants are read directly by the code that builds a screen, so changing
 * one changes every place that uses it. The namespace is opened twice: the palette needs only the
 * maths header, while the helper needs the engine and widget headers included between the two
 * parts.
 */
#pragma once
// The colours the menus share, so the splash, home, settings and their pop-ups read as one game.

#include "platform/core/Math.h"

namespace Velto::Pellora::MenuLook {

inline const Platform::Color BACKGROUND = Platform::Color::FromRgb(0x0B1026);
inline const Platform::Color BOX = Platform::Color::FromRgb(0x141A2E);
inline const Platform::Color ROW = Platform::Color::FromRgb(0x1D2B53);
inline const Platform::Color BAR = Platform::Color::FromRgb(0x101733);
inline const Platform::Color TRACK = Platform::Color::FromRgb(0x26304F);
inline const Platform::Color ACCENT = Platform::Color::FromRgb(0x3D7BF2);
inline const Platform::Color QUIET = Platform::Color::FromRgb(0x3A4258);
inline const Platform::Color HINT = Platform::Color::FromRgb(0x9AA4B8);
inline const Platform::Color TEXT = Platform::Color::FromRgb(0xDDE3F0);
inline const Platform::Color GOLD = Platform::Color::FromRgb(0xFFD54A);
inline const Platform::Color GEM = Platform::Color::FromRgb(0x5CE1E6);
inline const Platform::Color HEART = Platform::Color::FromRgb(0xFF5C7A);
inline const Platform::Color WARNING = Platform::Color::FromRgb(0xFF6B6B);
inline const Platform::Color REWARD = Platform::Color::FromRgb(0x2E7D5B);

} // namespace Velto::Pellora::MenuLook

#include "platform/engine/GameObject.h"
#include "platform/render/Label.h"
#include "platform/ui/LocalizedLabel.h"
#include "platform/ui/Widgets.h"

namespace Velto::Pellora::MenuLook {

// A label showing a localization key, answered as the label itself.
inline Platform::Label& KeyLabel(Platform::GameObject& parent, std::string name, const char* key, float fontSize, Platform::Color color,
    Platform::Vec2 position = {}, Platform::HorizontalAlignment alignment = Platform::HorizontalAlignment::Center)
{
    // Passing a Key rather than a plain string selects the CreateLabel form that answers a
    // LocalizedLabel, not a Label.
    Platform::LocalizedLabel& localized = Platform::Ui::CreateLabel(parent, std::move(name), Platform::Ui::Key { key }, fontSize, color, position,
        alignment);
    // The Label is looked up on the same object and dereferenced at once, so this relies on
    // CreateLabel putting both components there. Callers can then set Label fields directly.
    return *localized.GetGameObject().GetComponent<Platform::Label>();
}

} // namespace Velto::Pellora::MenuLook
