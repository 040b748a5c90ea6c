#pragma once
// The shape of the colours a menu-like screen is painted in: its background, boxes and cards,
// its texts and its buttons. The tile game's menus take Theme::MENU_PALETTE, built from the
// theme's named colours; the timeline game its own (TimelineLook::PALETTE). Both are held to the
// same contrast rules (Theme::TEXT_CONTRAST for text, Theme::GRAPHIC_CONTRAST for a button's
// face, a card and a bar's fill), pair by pair, by one test.

#include "platform/core/Math.h"

namespace Velto::Platform {

struct Palette {
    Color background;      // behind the whole screen
    Color box;             // a pop-up's or a panel's box
    Color shade;           // over the screen behind a pop-up
    Color card;            // a card on the background, a list's row
    Color text;            // on the background, a box or a card
    Color textMuted;       // second lines on the background and boxes
    Color textMutedOnCard; // second lines on cards
    Color accent;          // a figure that stands out on the background or a box: a count, the wallet
    Color buttonPrimary;
    Color buttonSecondary;
    Color buttonReward; // earning something
    Color buttonOnCard; // a button inside a card, dark against it
    Color buttonText;
    Color progressTrack;
    Color progressFill;
};

} // namespace Velto::Platform
