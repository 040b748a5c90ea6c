#pragma once
// The Learn mode's picture of the song: its notes fall as bars, each as long as the note, towards
// an on-screen piano across the song's range, coloured by hand (the game's own notes darker, the
// accompaniment grey), with the bar lines behind them; the keys light as they are played, in the
// hand's colour when right and striped magenta when wrong. Note names on keys and bars, and the
// computer keys on the keys they play, when asked for.
//
// One renderable on the Learn scene's root that draws everything with rectangles and cached
// glyphs, so a frame allocates nothing. It reads the scene's practice session, which lives on
// the same root and is set again whenever the scene makes a new one. For the UI trace it is two
// elements: the fall with the next notes due, and the keyboard with the keys lit.

#include "learn/screens/KeyboardLayout.h"
#include "platform/core/Math.h"
#include "platform/render/Renderable.h"
#include "platform/ui/TracedWidget.h"

#include <array>
#include <memory>
#include <vector>

namespace Velto::Platform {
class Font;
class Texture;
} // namespace Velto::Platform

namespace Velto::Learn {

class PracticeSession;

class FallingNotesView final : public Platform::Renderable, public Platform::TracedWidget {
public:
    // Real seconds a note takes from the top of the view to the keys, at any tempo.
    static constexpr double FALL_SECONDS = 3.0;

    const PracticeSession* session { nullptr }; // the scene's; null draws nothing
    bool showNoteNames { false };
    int computerKeysBase { -1 }; // the note A plays, to label the computer keys; -1: no labels

    // The view's rectangle in world units; the keyboard takes `keyboardHeight` at its foot.
    void Layout(Platform::Rect area, float keyboardHeight, KeyRange range);
    const KeyboardLayout& Keys() const { return keys; }

    void Draw(Platform::RenderContext& context) override;
    std::vector<Platform::TracedElement> TracedElements() const override;
    const char* TypeName() const override { return "FallingNotesView"; }

private:
    // The notes the player plays next (the part's, when the player only listens), by pitch.
    std::vector<int> NextNotesDue(double& at) const;
    float GlyphHeight() const;
    void PrepareGlyphs(Platform::RenderContext& context);
    void DrawLanes(Platform::RenderContext& context, double now, double window, float pixelsPerSecond);
    void DrawBars(Platform::RenderContext& context, double now, double window, float pixelsPerSecond);
    void DrawKeyboard(Platform::RenderContext& context);
    void DrawGlyph(Platform::RenderContext& context, const std::shared_ptr<Platform::Texture>& glyph, Platform::Vec2 centre, Platform::Color color,
        float maxWidth);

    Platform::Rect area;
    float keyboardHeight { 0 };
    KeyboardLayout keys;
    double longestNote { 0 };
    const void* measuredSong { nullptr };
    // The hand whose colour a key takes when it lights: that of the last note at it near the keys.
    std::array<std::uint8_t, KEY_COUNT> handOfKey {};

    // Glyphs rendered once per size: the twelve note names, the octaves' C names, the computer keys.
    int glyphPixels { 0 };
    std::shared_ptr<Platform::Font> font;
    std::array<std::shared_ptr<Platform::Texture>, 12> noteGlyphs;
    std::array<std::shared_ptr<Platform::Texture>, 11> octaveGlyphs;
    std::array<std::shared_ptr<Platform::Texture>, 16> computerKeyGlyphs;
};

} // namespace Velto::Learn
