#pragma once
// The look of every screen of the game in one place: colours, type sizes, spacing and corner
// radii. Screens and the game screen's tiles take their values from here instead of keeping
// constants of their own, so the game reads as one design and a change of look is one edit.
//
// It stands this low (beside the widgets, below every game layer) because the tile run and the
// screens above it both draw with it. Pairs of colours that are drawn on one another keep the
// contrast of WCAG 2.1 AA: text at least 4.5:1 against what lies behind it, tiles, marks and
// buttons at least 3:1 (see ContrastRatio; the theme's test checks every pair used). In the
// high-contrast palette (platform/render/HighContrast.h) the same pairs reach 7:1 for text.

#include "platform/core/Math.h"
#include "platform/render/HighContrast.h"
#include "platform/ui/Palette.h"

namespace Velto::Platform::Theme {

// ---- colours of the menus ----
inline constexpr Color BACKGROUND = Color::FromRgb(0x0B1026);  // behind every screen
inline constexpr Color BAND = Color::FromRgb(0x121933);        // title and bottom bars
inline constexpr Color POPUP_BOX = Color::FromRgb(0x121933);   // the box of a pop-up
inline constexpr Color SHADE = Color::FromRgb(0x000000, 0.7f); // over the screen behind a pop-up
inline constexpr Color DIM = Color::FromRgb(0x000000, 0.45f);  // over a thing that is past: a day already claimed
inline constexpr Color CARD = Color::FromRgb(0x4A5FA0);        // a song row, an achievement
inline constexpr Color ROW = Color::FromRgb(0x1D2B53);         // a settings row, a day of the daily reward
inline constexpr Color TEXT = Color::FromRgb(0xFFFFFF);
inline constexpr Color TEXT_MUTED_ON_CARD = Color::FromRgb(0xDDE3F0); // second lines on cards
inline constexpr Color TEXT_MUTED = Color::FromRgb(0xB8C2D9);         // second lines on the background and boxes
inline constexpr Color BUTTON_PRIMARY = Color::FromRgb(0x2F62D0);
inline constexpr Color BUTTON_SECONDARY = Color::FromRgb(0x5A6788);
inline constexpr Color BUTTON_BUY = Color::FromRgb(0x167A4A);     // spending diamonds
inline constexpr Color BUTTON_REWARD = Color::FromRgb(0x2E7D5B);  // earning something (a promotion's reward)
inline constexpr Color BUTTON_ON_CARD = Color::FromRgb(0x080C1E); // a button inside a card, dark against it
inline constexpr Color BUTTON_TEXT = Color::FromRgb(0xFFFFFF);
inline constexpr Color TAB_MARK = Color::FromRgb(0xFFD54F);
inline constexpr Color STAR_ON = Color::FromRgb(0xFFD54F);
inline constexpr Color STAR_OFF = Color::FromRgb(0xA9B6DE);
inline constexpr Color CROWN_ON = Color::FromRgb(0xFFB74D);
inline constexpr Color DIAMOND = Color::FromRgb(0x84FFFF);
inline constexpr Color LIFE = Color::FromRgb(0xFFC2CC);
inline constexpr Color NEW_BEST = Color::FromRgb(0xFFD54F);
inline constexpr Color BANNER_HOT = Color::FromRgb(0xFFB74D);
inline constexpr Color BANNER_NEW = Color::FromRgb(0x9BE7B0);
inline constexpr Color BANNER_TEXT = Color::FromRgb(0x14204A);
inline constexpr Color PROGRESS_TRACK = Color::FromRgb(0x26305A);
inline constexpr Color PROGRESS_FILL = Color::FromRgb(0xFFD54F);
inline constexpr Color DONE_STAMP = Color::FromRgb(0xB9F0C9);
inline constexpr Color WARNING = Color::FromRgb(0xFF6B6B);    // a badge asking to look, a refused entry
inline constexpr Color FIELD = Color::FromRgb(0x1B2233);      // a text field's face
inline constexpr Color FOCUS_RING = Color::FromRgb(0xFFD54F); // round the widget the keys act on
// The menus' colours as a palette, the shape the timeline game's screens take theirs in.
inline constexpr Palette MENU_PALETTE { .background = BACKGROUND,
    .box = POPUP_BOX,
    .shade = SHADE,
    .card = CARD,
    .text = TEXT,
    .textMuted = TEXT_MUTED,
    .textMutedOnCard = TEXT_MUTED_ON_CARD,
    .accent = NEW_BEST,
    .buttonPrimary = BUTTON_PRIMARY,
    .buttonSecondary = BUTTON_SECONDARY,
    .buttonReward = BUTTON_REWARD,
    .buttonOnCard = BUTTON_ON_CARD,
    .buttonText = BUTTON_TEXT,
    .progressTrack = PROGRESS_TRACK,
    .progressFill = PROGRESS_FILL };

// ---- colours of the game screen ----
// The night sky behind the track, warming as stars and crowns are won; every one of them keeps
// the tiles at 3:1 or more.
inline constexpr Color PLAY_BACKGROUND_TOP = Color::FromRgb(0x1D2B53);
inline constexpr Color PLAY_BACKGROUND_BOTTOM = Color::FromRgb(0x0B1026);
inline constexpr Color PLAY_BACKGROUND_STAR = Color::FromRgb(0x2A2D6B);
inline constexpr Color PLAY_BACKGROUND_CROWN_1 = Color::FromRgb(0x3B2466);
inline constexpr Color PLAY_BACKGROUND_CROWN_2 = Color::FromRgb(0x4A1F5C);
inline constexpr Color PLAY_BACKGROUND_CROWN_3 = Color::FromRgb(0x5C1E45);
// Tiles are light keys on the dark sky.
inline constexpr Color TILE = Color::FromRgb(0xECEFF8);
inline constexpr Color TILE_LONG = Color::FromRgb(0xD3DAEE);
inline constexpr Color TILE_LONG_TEXT = Color::FromRgb(0x14204A);
inline constexpr Color TILE_START = Color::FromRgb(0x90CAF9);
inline constexpr Color TILE_START_TEXT = Color::FromRgb(0x0D2B5E);
inline constexpr Color TILE_DIAMOND = Color::FromRgb(0x9575CD);
inline constexpr Color TILE_WRONG = Color::FromRgb(0xE53950);
inline constexpr Color TILE_EDGE = Color::FromRgb(0x9AA6C8);
// A long tile: its body, the track it fills along while held, the fill, its head, the head once
// the hold is complete, the blink that calls for the hold, and the glow round the finger.
inline constexpr Color TILE_LONG_BACK = Color::FromRgb(0x3A4560);
inline constexpr Color TILE_LONG_FILL = Color::FromRgb(0x4FC3F7);
inline constexpr Color TILE_LONG_HEAD = Color::FromRgb(0xB3E5FC);
inline constexpr Color TILE_LONG_HEAD_FULL = Color::FromRgb(0xFFFFFF);
inline constexpr Color TILE_LONG_BLINK = { 0.08f, 0.13f, 0.29f, 0.3f };
inline constexpr Color TILE_HOLD_GLOW = Color::FromRgb(0x81D4FA);
inline constexpr Color PLAY_COLUMN_LINE = { 1, 1, 1, 0.10f };
inline constexpr Color PLAY_SCORE = Color::FromRgb(0xFF5A6E); // the run's score over the track
// The song's card and the listening buttons over the track: dark enough that their words keep
// 4.5:1 over a light tile passing under them.
inline constexpr Color PLAY_PANEL = { 0, 0, 0, 0.6f };
// The edge round the score and counters that stand over the track, so a light tile passing
// under them does not wash them out.
inline constexpr Color PLAY_HUD_OUTLINE = BACKGROUND;
// The computer keys' letters under the track, each on a chip of its own.
inline constexpr Color PLAY_KEY_HINT = { 1, 1, 1, 0.8f };
inline constexpr Color PLAY_KEY_CHIP = { 0.04f, 0.06f, 0.15f, 0.7f };
// The bubbles that rise with the second star and the snow that falls with the first crown, as
// each is born; they fade out from there.
inline constexpr Color PLAY_BUBBLE = { 0.7f, 0.85f, 1.0f, 0.35f };
inline constexpr Color PLAY_SNOW = { 1, 1, 1, 0.7f };

// ---- colours of the Learn mode ----
// Falling bars are light on the dark background, one colour per hand: filled for the notes the
// player plays, outlined for those the game plays (the other hand, the accompaniment in grey).
// A key lit for a right note takes the deep form of its hand's colour, a wrong one magenta with
// light stripes across it, so right and wrong differ in shape as well as colour. All of it is
// drawn flat (no borders), so each pair keeps its contrast in the high-contrast palette too.
inline constexpr Color LEARN_LEFT_HAND = Color::FromRgb(0x4FC3F7);
inline constexpr Color LEARN_RIGHT_HAND = Color::FromRgb(0xFFB74D);
inline constexpr Color LEARN_ACCOMPANIMENT = Color::FromRgb(0x9AA6C6);
inline constexpr Color LEARN_BAR_TEXT = Color::FromRgb(0x14204A);
inline constexpr Color LEARN_LEFT_KEY = Color::FromRgb(0x1E88E5);
inline constexpr Color LEARN_RIGHT_KEY = Color::FromRgb(0xE65100);
inline constexpr Color LEARN_PLAYED_KEY = Color::FromRgb(0x5A6788); // a key the game plays
inline constexpr Color LEARN_WRONG_KEY = Color::FromRgb(0xB026C8);
inline constexpr Color LEARN_WRONG_STRIPE = Color::FromRgb(0xF3C6FA);
inline constexpr Color LEARN_WHITE_KEY = Color::FromRgb(0xECEFF8);
inline constexpr Color LEARN_BLACK_KEY = Color::FromRgb(0x1A1F33);
inline constexpr Color LEARN_KEY_TEXT = Color::FromRgb(0x14204A); // note names on white keys
inline constexpr Color LEARN_LANE = Color::FromRgb(0x161D3A);     // the C lanes and bar lines behind the bars
inline constexpr Color LEARN_LOOP = Color::FromRgb(0x9BE7B0);     // the loop on the progress bar
inline constexpr Color LEARN_HIT_LINE = Color::FromRgb(0xFFD54F);

// ---- type sizes, in UI units (the canvas is 960 units high) ----
// Every text of a screen takes one of these by its role; a size worked out from the room a
// text gets starts from one of them.
// The one figure or word a screen is about: the result's score, the seconds left to continue a
// run, the game's name on the splash.
inline constexpr float TYPE_DISPLAY = 72;
// A star, crown, heart or tick standing alone, or a count, the thing its box shows (the offline
// reward's minutes), rather than one of a row.
inline constexpr float TYPE_MARK_LARGE = 52;
inline constexpr float TYPE_TITLE = 44; // a screen's title, a pop-up's when it has the line to itself
// A pop-up's title that shares its line with the close button in the box's corner: a step under
// a screen's title, so a long one in any language stays clear of the button.
inline constexpr float TYPE_POPUP_TITLE = 38;
inline constexpr float TYPE_HEADING = 32; // a song's title in its row, a pop-up's message
inline constexpr float TYPE_BODY = 26;    // running text, a value, a small button's word
inline constexpr float TYPE_CAPTION = 21; // a second line, a group's name, a tab
inline constexpr float TYPE_BUTTON = 28;
inline constexpr float TYPE_MARK = 34; // stars and crowns in rows, the menu bar's marks
// Fine print, below a caption because it is read once and must not crowd what it explains:
// the game's version, a setting's line of detail under its caption.
inline constexpr float TYPE_FINE = 18;
// The least any text is drawn at, as drawn (after the text scale and any shrinking to fit):
// two thirds of the caption, about 9 pixels on the smallest window. Text that would need to be
// smaller is given more room instead.
inline constexpr float TYPE_SMALLEST = TYPE_CAPTION * 2 / 3;

// ---- spacing and shapes ----
inline constexpr float SPACE_S = 8;
inline constexpr float SPACE_M = 16;
inline constexpr float SPACE_L = 24;
inline constexpr float RADIUS_BUTTON = 18;
inline constexpr float RADIUS_CARD = 18;
inline constexpr float RADIUS_POPUP = 28;
// The widest column that fits the narrowest window the game supports (9:19.5 is 443 units wide).
inline constexpr float CONTENT_WIDTH = 420;
inline constexpr float BUTTON_HEIGHT = 72;

// ---- window shapes ----
// The canvas is CANVAS_HEIGHT units high on every window; its width follows the window's shape,
// from 443 units (9:19.5) through 720 (3:4) and 1707 (16:9) to 2240 (21:9). A screen lays out
// one column of CONTENT_WIDTH on a narrow canvas and sets its parts side by side on one at least
// WIDE_CANVAS wide.
inline constexpr float CANVAS_HEIGHT = 960;
inline constexpr float WIDE_CANVAS = 900;
// The widest a screen's content grows on a landscape canvas: past it, lines get too long to
// read and the eye travels too far between a list's columns.
inline constexpr float MAX_CONTENT_WIDTH = 1400;
inline constexpr float COLUMN_GAP = 40;
// A screen's single column on a wide canvas (the settings' rows), wider than CONTENT_WIDTH.
inline constexpr float WIDE_COLUMN_WIDTH = 640;
// The smallest a button may be in either direction, in window pixels, and in canvas units on the
// smallest window the game supports (640 pixels high, so a unit is two thirds of a pixel).
inline constexpr float MIN_TARGET_PIXELS = 44;
inline constexpr float MIN_TARGET = 66;
// The side panels beside the game screen's track in a landscape window.
inline constexpr float SIDE_PANEL_WIDTH = 420;
inline constexpr float SIDE_PANEL_MIN_WIDTH = 260; // narrower room beside the track stays empty
inline constexpr Color SIDE_PANEL = { 0.02f, 0.03f, 0.10f, 0.55f };
inline constexpr Color TRACK_EDGE = { 1, 1, 1, 0.22f };

// Defined beside the high-contrast palette, which decides by them too.
using Platform::ContrastRatio;
using Platform::Luminance;

inline constexpr float TEXT_CONTRAST = 4.5f;
inline constexpr float GRAPHIC_CONTRAST = 3.0f;

} // namespace Velto::Platform::Theme
