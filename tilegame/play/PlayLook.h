#pragma once
// The colours of the game screen in one place, so the screen reads as one design.

#include "platform/core/Math.h"

namespace Velto::Pellora::PlayLook {

using Platform::Color;

// The night-sky background and how it warms up as stars and crowns are won.
inline constexpr Color BACKGROUND_TOP = Color::FromRgb(0x1D2B53);
inline constexpr Color BACKGROUND_BOTTOM = Color::FromRgb(0x0B1026);
inline constexpr Color BACKGROUND_STAR = Color::FromRgb(0x2A2D6B);
inline constexpr Color BACKGROUND_CROWN_1 = Color::FromRgb(0x3B2466);
inline constexpr Color BACKGROUND_CROWN_2 = Color::FromRgb(0x4A1F5C);
inline constexpr Color BACKGROUND_CROWN_3 = Color::FromRgb(0x5C1E45);
inline constexpr Color COLUMN_LINE = { 1, 1, 1, 0.10f };

inline constexpr Color TILE_FACE = Color::FromRgb(0x111318);
inline constexpr Color TILE_EDGE = Color::FromRgb(0x2B3040);
inline constexpr Color LONG_BODY = Color::FromRgb(0x161A24);
inline constexpr Color LONG_BACK = Color::FromRgb(0x3A4560);
inline constexpr Color LONG_FILL = Color::FromRgb(0x4FC3F7);
inline constexpr Color LONG_HEAD = Color::FromRgb(0xB3E5FC);
inline constexpr Color LONG_HEAD_FULL = Color::FromRgb(0xFFFFFF);
inline constexpr Color LONG_BLINK = { 1, 1, 1, 0.3f };
inline constexpr Color HOLD_GLOW = Color::FromRgb(0x81D4FA);
inline constexpr Color START_FACE = Color::FromRgb(0x1E88E5);
inline constexpr Color START_TEXT = Color::FromRgb(0xFFFFFF);
inline constexpr Color WRONG_TAP = Color::FromRgb(0xE53950);
inline constexpr Color DIAMOND_FACE = Color::FromRgb(0x311B92);
inline constexpr Color DIAMOND_GEM = Color::FromRgb(0x84FFFF);
inline constexpr Color LONG_SCORE = Color::FromRgb(0xFFFFFF);

inline constexpr Color SCORE_TEXT = Color::FromRgb(0xFF5A6E);
inline constexpr Color RECORD_LIT = Color::FromRgb(0xFFD54F);
inline constexpr Color RECORD_DIM = { 1, 1, 1, 0.25f };
inline constexpr Color INFO_TITLE = Color::FromRgb(0xFFFFFF);
inline constexpr Color INFO_BEST = Color::FromRgb(0xFFD54F);
inline constexpr Color ENDLESS_TEXT = Color::FromRgb(0xFFFFFF);
inline constexpr Color PANEL = { 0, 0, 0, 0.35f };

} // namespace Velto::Pellora::PlayLook
