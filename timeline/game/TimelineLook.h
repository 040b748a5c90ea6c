#pragma once
// The look of the timeline game's screen in one place: a deep night background with targets and
// notes bright enough to read at a glance (each at least 3:1 against the background; the test
// of the scene checks the ratios), and the pictures the configuration names.

#include "platform/core/Math.h"

#include <memory>
#include <string>

namespace Velto::Platform {
class Engine;
struct Sprite;
} // namespace Velto::Platform

namespace Ovo::TimelineLook {

using Velto::Platform::Color;

// The song list and the game-over panel draw above everything of the play field (notes at 20,
// effects at 30, the grade word at 40).
inline constexpr int PANEL_ORDER = 100;

inline constexpr Color BACKGROUND = Color::FromRgb(0x0E1424);
inline constexpr Color LANE = Color::FromRgb(0x1A2338);
inline constexpr Color LANE_LINE = { 1, 1, 1, 0.10f };
inline constexpr Color TARGET = Color::FromRgb(0x4FC3F7);
inline constexpr Color TARGET_RING = Color::FromRgb(0xE1F5FE);
inline constexpr Color NOTE = Color::FromRgb(0xFFD54F);
inline constexpr Color NOTE_MARKER = Color::FromRgb(0xFFF8E1);
inline constexpr Color TEXT = Color::FromRgb(0xFFFFFF);
inline constexpr Color TEXT_DIM = Color::FromRgb(0x9FB3D1);
inline constexpr Color BAR_TRACK = Color::FromRgb(0x27324A);
inline constexpr Color PROGRESS = Color::FromRgb(0x69F0AE);
inline constexpr Color DIFFICULTY = Color::FromRgb(0xFF7043);
inline constexpr Color DISH = Color::FromRgb(0x222B40);
inline constexpr Color DISH_GROOVE = Color::FromRgb(0x3A4766);
inline constexpr Color PANEL = Color::FromRgb(0x151C2E);
inline constexpr Color SHIELD = { 0, 0, 0, 0.6f };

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

// The colour a grade is drawn in (Grade::MISS included): the configuration's, else the above.
Color GradeColor(int grade);
// The effect's shape for a grade when the configuration names no pictures: a circle for a
// perfect hit, a rounded square for a good one, a square for an early one and a miss.
const char* GradeShape(int grade);

// The player asked for a calm screen: no shakes, pops, flashes or particles. The notes still
// travel, as the game is played by them; everything else that moves for show stands still.
bool ReducedMotion(const Velto::Platform::Engine& engine);

// The contrast ratio of two opaque colours, as the accessibility guidelines define it (1..21).
float ContrastRatio(Color a, Color b);

// A picture the configuration names: "shape:disc", "shape:ring", "shape:square" and
// "shape:diamond" are drawn in code; any other name is a picture resource. Null when missing.
std::shared_ptr<Velto::Platform::Sprite> LoadSprite(Velto::Platform::Engine& engine, const std::string& name);

} // namespace Ovo::TimelineLook
