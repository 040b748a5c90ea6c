#pragma once
// The colours of the game screen by what they paint. The tiles and the sky come from the game's
// theme, shared with every other screen; the rest are the game screen's own accents.

#include "platform/core/Math.h"
#include "platform/ui/Theme.h"

namespace Velto::Pellora::PlayLook {

using Platform::Color;

// The night-sky background and how it warms up as stars and crowns are won.
inline constexpr Color BACKGROUND_TOP = Platform::Theme::PLAY_BACKGROUND_TOP;
inline constexpr Color BACKGROUND_BOTTOM = Platform::Theme::PLAY_BACKGROUND_BOTTOM;
inline constexpr Color BACKGROUND_STAR = Platform::Theme::PLAY_BACKGROUND_STAR;
inline constexpr Color BACKGROUND_CROWN_1 = Platform::Theme::PLAY_BACKGROUND_CROWN_1;
inline constexpr Color BACKGROUND_CROWN_2 = Platform::Theme::PLAY_BACKGROUND_CROWN_2;
inline constexpr Color BACKGROUND_CROWN_3 = Platform::Theme::PLAY_BACKGROUND_CROWN_3;
inline constexpr Color COLUMN_LINE = { 1, 1, 1, 0.10f };

inline constexpr Color TILE_FACE = Platform::Theme::TILE;
inline constexpr Color TILE_EDGE = Color::FromRgb(0x9AA6C8);
inline constexpr Color LONG_BODY = Platform::Theme::TILE_LONG;
inline constexpr Color LONG_BACK = Color::FromRgb(0x3A4560);
inline constexpr Color LONG_FILL = Color::FromRgb(0x4FC3F7);
inline constexpr Color LONG_HEAD = Color::FromRgb(0xB3E5FC);
inline constexpr Color LONG_HEAD_FULL = Color::FromRgb(0xFFFFFF);
inline constexpr Color LONG_BLINK = { 0.08f, 0.13f, 0.29f, 0.3f };
inline constexpr Color HOLD_GLOW = Color::FromRgb(0x81D4FA);
inline constexpr Color START_FACE = Platform::Theme::TILE_START;
inline constexpr Color START_TEXT = Platform::Theme::TILE_START_TEXT;
inline constexpr Color WRONG_TAP = Platform::Theme::TILE_WRONG;
inline constexpr Color DIAMOND_FACE = Platform::Theme::TILE_DIAMOND;
inline constexpr Color DIAMOND_GEM = Color::FromRgb(0x84FFFF);
inline constexpr Color LONG_SCORE = Platform::Theme::TILE_LONG_TEXT;

inline constexpr Color SCORE_TEXT = Color::FromRgb(0xFF5A6E);
inline constexpr Color RECORD_LIT = Color::FromRgb(0xFFD54F);
inline constexpr Color RECORD_DIM = { 1, 1, 1, 0.25f };
inline constexpr Color INFO_TITLE = Color::FromRgb(0xFFFFFF);
inline constexpr Color INFO_BEST = Color::FromRgb(0xFFD54F);
inline constexpr Color ENDLESS_TEXT = Color::FromRgb(0xFFFFFF);
inline constexpr Color PANEL = { 0, 0, 0, 0.35f };
// The edge round the score and counters that stand over the track, so a light tile passing
// under them does not wash them out.
inline constexpr Color HUD_OUTLINE = Platform::Theme::BACKGROUND;

} // namespace Velto::Pellora::PlayLook
