#pragma once
// Line breaking for text that mixes Japanese, Chinese or Korean with Latin script. Latin text and
// Korean break at spaces; Japanese and Chinese break between any two characters as well. In
// every case, the rules the languages' typesetting keeps: no line starts with closing punctuation
// ("。", "、", "」", "！", a small kana, the long-vowel mark...), and none ends with an opening
// bracket, so a lone "。" never wraps onto a line of its own; the character before it comes too.
//
// BreakLines answers the text with a '\n' at each break it chose, the spaces at the breaks left
// out; the renderer then draws the lines as given. `widthOf` measures a piece of the text in the
// same units as `width` (pixels of the font in use).

#include <functional>
#include <string>
#include <string_view>

namespace Velto::Platform::LineBreaks {

using Measure = std::function<int(std::string_view piece)>;

// Whether the text holds any character that needs these rules (and SDL_ttf's own wrap,
// which knows only spaces, will not do).
bool NeedsOwnBreaking(std::string_view text);

std::string BreakLines(std::string_view text, int width, const Measure& widthOf);

} // namespace Velto::Platform::LineBreaks
