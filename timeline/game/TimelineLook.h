#pragma once
// The look of the timeline game in one place. Its menu-like parts (the hub, the song list, the
// game-over and timing panels, the calibration) are painted from PALETTE, the theme's palette
// shape filled with this game's deep night colours and held to the theme's contrast rules; their
// type sizes, spacing and radii are the theme's. Below it are the play field's own colours:
// targets and notes bright enough to read at a glance (each at least 3:1 against the background;
// the test of the scene checks the ratios), the grades' hues, and the pictures the configuration
// names.

#include "platform/core/Math.h"
#include "platform/render/HighContrast.h"
#include "platform/ui/Palette.h"
#include "platform/ui/Theme.h"

#include <memory>
#include <string>

namespace Velto::Platform {
class Engine;
struct Sprite;
namespace Ui {
struct ButtonStyle;
}
} // namespace Velto::Platform

namespace Ovo::TimelineLook {

using Velto::Platform::Color;

// The song list and the game-over panel draw above everything of the play field (notes at 20,
// effects at 30, the grade word at 40).
inline constexpr int PANEL_ORDER = 100;

// The menus' colours: the tile game's shape, this game's night. Buttons, cards and the song
// rows keep 3:1 against what they sit on, all text 4.5:1 (the palette's test checks each pair).
inline constexpr Velto::Platform::Palette PALETTE {
    .background = Color::FromRgb(0x0E1424),
    .box = Color::FromRgb(0x151C2E),
    .shade = { 0, 0, 0, 0.6f },
    .card = Color::FromRgb(0x5266A6),
    .text = Color::FromRgb(0xFFFFFF),
    .textMuted = Color::FromRgb(0x9FB3D1),
    .textMutedOnCard = Color::FromRgb(0xE8ECF5),
    .accent = Color::FromRgb(0xFFD54F),
    .buttonPrimary = Color::FromRgb(0x3366DD),
    .buttonSecondary = Color::FromRgb(0x5E6C90),
    .buttonReward = Velto::Platform::Theme::BUTTON_REWARD, // the hub's promotion pays into the tile game's wallet
    .buttonOnCard = Color::FromRgb(0x0A0F1E),
    .buttonText = Color::FromRgb(0xFFFFFF),
    .progressTrack = Color::FromRgb(0x27324A),
    .progressFill = Color::FromRgb(0x69F0AE),
};

// A button of the palette: its face, its size, the theme's type and corners.
Velto::Platform::Ui::ButtonStyle ButtonStyle(Color face, Velto::Platform::Vec2 size, float fontSize = Velto::Platform::Theme::TYPE_BUTTON);

// ---- the play field ----
inline constexpr Color LANE = Color::FromRgb(0x1A2338);
inline constexpr Color LANE_LINE = { 1, 1, 1, 0.10f };
inline constexpr Color TARGET = Color::FromRgb(0x4FC3F7);
inline constexpr Color TARGET_RING = Color::FromRgb(0xE1F5FE);
inline constexpr Color NOTE = Color::FromRgb(0xFFD54F);
inline constexpr Color NOTE_MARKER = Color::FromRgb(0xFFF8E1);
inline constexpr Color DIFFICULTY = Color::FromRgb(0xFF7043); // the speed bar's fill
inline constexpr Color DISH = Color::FromRgb(0x222B40);
inline constexpr Color DISH_GROOVE = Color::FromRgb(0x3A4766);

// The hub's preview of the tile game: dark tiles on light paper between ruled columns.
inline constexpr Color PREVIEW_PAPER = Color::FromRgb(0xF4F1EA);
inline constexpr Color PREVIEW_TILE = Color::FromRgb(0x14161C);
inline constexpr Color PREVIEW_COLUMN_LINE = Color::FromRgb(0xC9C4B8);

// The grades' colours: the Okabe-Ito hues, which stay apart under the common colour-vision
// deficiencies (never red against green), each also told by its word and its effect's shape.
// The configuration sets them (colorEvaluate, missingColor); these stand in without one.
inline constexpr Color GRADE_EARLY = Color::FromRgb(0xCC79A7);   // reddish purple
inline constexpr Color GRADE_GOOD = Color::FromRgb(0x56B4E9);    // sky blue
inline constexpr Color GRADE_PERFECT = Color::FromRgb(0xF0E442); // yellow
inline constexpr Color GRADE_MISS = Color::FromRgb(0xE8743B);    // vermilion, lightened for the dark ground
// The timing panel's histogram: early bars blue, late bars orange, the centre white.
inline constexpr Color TIMING_EARLY = Color::FromRgb(0x4FC3F7);
inline constexpr Color TIMING_LATE = Color::FromRgb(0xFFB74D);
inline constexpr Color TIMING_CENTRE = Color::FromRgb(0xFFFFFF);

// The colour a grade is drawn in (Grade::MISS included): the configuration's, else the above.
Color GradeColor(int grade);
// The effect's shape for a grade when the configuration names no pictures: a circle for a
// perfect hit, a rounded square for a good one, a square for an early one and a miss.
const char* GradeShape(int grade);

// The player asked for a calm screen: no shakes, pops, flashes or particles. The notes still
// travel, as the game is played by them; everything else that moves for show stands still.
bool ReducedMotion(const Velto::Platform::Engine& engine);

// Defined beside the high-contrast palette, as the theme's rules are measured by it.
using Velto::Platform::ContrastRatio;

// A picture the configuration names: "shape:disc", "shape:ring", "shape:square" and
// "shape:diamond" are drawn in code; any other name is a picture resource. Null when missing.
std::shared_ptr<Velto::Platform::Sprite> LoadSprite(Velto::Platform::Engine& engine, const std::string& name);

} // namespace Ovo::TimelineLook
