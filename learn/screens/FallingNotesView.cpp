/*
 * Draws a moving window of the song above a keyboard, working out every position afresh from the
 * session's clock. Draw measures a song the first time it meets it, renders the labels again if
 * their pixel size changed, then paints lanes, bars, hit line and keys, back to front. The bars
 * must come before the keys: DrawBars notes in handOfKey which hand is near each key, and
 * DrawKeyboard takes its colours from there. Layout has to run first, since a view without width
 * draws and traces nothing. TracedElements reads the same session on its own and needs no drawing
 * before it.
 */
#include "learn/screens/FallingNotesView.h"

#include "learn/model/ComputerPiano.h"
#include "learn/model/PracticeSession.h"
#include "platform/engine/Engine.h"
#include "platform/render/FontLibrary.h"
#include "platform/render/RenderContext.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture.h"
#include "platform/ui/Theme.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace Velto::Learn {

using namespace Platform;

namespace {

constexpr float GAP = 1.5f;          // between keys and between bars, in world units
constexpr float HIT_LINE = 3;        // the line the bars reach the keys at
constexpr int WRONG_STRIPES = 4;     // across a wrongly played key
constexpr float GLYPH_SHARE = 0.55f; // a glyph's height against a white key's width
constexpr float LARGEST_GLYPH = 24;  // in world units, however wide the keys

constexpr float OUTLINE = 3; // the frame of a bar the game plays

// Accompaniment is tested first, so such a note is never coloured by its hand.
Color BarColour(const LearnNote& note)
{
    if (note.accompaniment)
        return Theme::LEARN_ACCOMPANIMENT;
    return note.hand == Hand::Left ? Theme::LEARN_LEFT_HAND : Theme::LEARN_RIGHT_HAND;
}

// A bar the player plays is filled; one the game plays is only framed, so the two differ in
// shape whatever the palette.
void DrawBar(RenderContext& context, Rect bar, Color colour, bool filled)
{
    // A frame needs room inside its two edges: at 6 units or less either way there would be no
    // hollow left, so the bar is filled.
    if (filled || bar.width <= 2 * OUTLINE || bar.height <= 2 * OUTLINE) {
        context.FillRect(bar, colour);
        return;
    }
    context.FillRect({ bar.x, bar.y, bar.width, OUTLINE }, colour);
    context.FillRect({ bar.x, bar.y + bar.height - OUTLINE, bar.width, OUTLINE }, colour);
    context.FillRect({ bar.x, bar.y, OUTLINE, bar.height }, colour);
    context.FillRect({ bar.x + bar.width - OUTLINE, bar.y, OUTLINE, bar.height }, colour);
}

// Much tighter than the session's constant of the same name (0.035): notes 10 ms apart are not
// listed together here.
constexpr double CHORD_SECONDS = 0.001; // notes starting this close together are due as one

std::string Named(int pitch) { return std::string(NoteName(pitch)) + std::to_string(OctaveOf(pitch)); }

const char* StateName(KeyState state)
{
    switch (state) {
    case KeyState::Right: return "right";
    case KeyState::Wrong: return "wrong";
    case KeyState::Held: return "held";
    case KeyState::Played: return "played";
    // Up shares the final return, which also answers for a value outside the enumerators.
    case KeyState::Up: break;
    }
    return "up";
}

// Names with a space between them, as a reader says them ("C4 E4 G4").
std::string Spoken(const std::vector<std::string>& names)
{
    std::string text;
    for (const std::string& name : names)
        text += (text.empty() ? "" : " ") + name;
    return text;
}

} // namespace

// Writes `at` only when it finds a note, so the caller sets it beforehand and must check for an
// empty result before using it.
std::vector<int> FallingNotesView::NextNotesDue(double& at) const
{
    const LearnSong& song = session->Song();
    const double now = session->Now();
    const bool listening = session->Settings().mode == PracticeMode::Listen;
    std::vector<int> pitches;
    // Until the view has measured the song, the notes are searched from its start.
    const std::size_t from = measuredSong == &song ? song.FirstNoteFrom(now - longestNote) : 0;
    for (std::size_t i = from; i < song.notes.size(); ++i) {
        const LearnNote& note = song.notes[i];
        // The first due note fixes `at`, and the search ends at the first later start, which
        // relies on notes sorted by start. With `at` 8.000, a note at 8.0005 joins and one at
        // 8.002 ends the search.
        if (!pitches.empty() && note.start > at + CHORD_SECONDS)
            break;
        // A note of the player's is due until it is graded; one the game plays, until it starts.
        const bool due = note.End() > now
            && (session->IsPlayersNote(note) ? session->GradeOf(i) == Grade::Pending : listening && !note.accompaniment && note.start >= now);
        // The end test covers both kinds of note, so one that is over drops out even if still
        // ungraded. The other hand's notes are listed only in Listen, and accompaniment only if
        // the session counts it as the player's.
        if (!due)
            continue;
        if (pitches.empty())
            at = note.start;
        pitches.push_back(note.pitch);
    }
    return pitches;
}

std::vector<TracedElement> FallingNotesView::TracedElements() const
{
    if (!session || area.width <= 0)
        return {};
    double at = 0;
    std::vector<std::string> next;
    for (const int pitch : NextNotesDue(at))
        next.push_back(Named(pitch));
    // World y grows upwards: the keyboard takes the foot of the area and the fall starts at its
    // top edge.
    TracedElement fall { { area.x, area.y + keyboardHeight, area.width, area.height - keyboardHeight }, {} };
    fall.fields["type"] = "notes";
    fall.fields["text"] = Spoken(next);
    fall.fields["next"] = next;
    // Null when nothing is due, because `at` would still be 0 and read as a note at the song's
    // start. Otherwise rounded to hundredths: 12.3456 gives 12.35.
    fall.fields["due"] = next.empty() ? nlohmann::ordered_json(nullptr) : nlohmann::ordered_json(std::round(at * 100) / 100);

    std::vector<std::string> litNames;
    // Made an array explicitly, so that with no key lit the trace holds an empty list and not
    // null.
    nlohmann::ordered_json lit = nlohmann::ordered_json::array();
    const KeyRange range = keys.Range();
    for (int pitch = range.lowest; pitch <= range.highest; ++pitch)
        if (const KeyState state = session->KeyStateOf(pitch); state != KeyState::Up) {
            litNames.push_back(Named(pitch));
            // Both inner pairs begin with a string, so the JSON library makes one object of them,
            // not nested arrays.
            lit.push_back({ { "note", litNames.back() }, { "state", StateName(state) } });
        }
    TracedElement keyboard { { area.x, area.y, area.width, keyboardHeight }, {} };
    keyboard.fields["type"] = "keyboard";
    keyboard.fields["text"] = Spoken(litNames);
    keyboard.fields["lit"] = std::move(lit);
    keyboard.fields["range"] = { Named(range.lowest), Named(range.highest) };
    return { std::move(fall), std::move(keyboard) };
}

// A white key 30 units wide gives 16.5; from about 44 units on, the cap of 24 holds.
float FallingNotesView::GlyphHeight() const { return std::min(LARGEST_GLYPH, keys.WhiteWidth() * GLYPH_SHARE); }

// Leaves the glyphs alone: if the new key width changes their size, the next Draw notices and
// renders them again.
void FallingNotesView::Layout(Rect rect, float keyboard, KeyRange range)
{
    area = rect;
    keyboardHeight = keyboard;
    keys.Build(range, { rect.x, rect.y, rect.width, keyboard });
}

void FallingNotesView::PrepareGlyphs(RenderContext& context)
{
    // Rendered at the size in screen pixels, so a change of zoom or of key width both count: 16.5
    // units at 2 pixels a unit make 33. Below 8 pixels the text gets no smaller.
    const int pixels = std::max(8, static_cast<int>(std::lround(GlyphHeight() * context.PixelsPerUnit())));
    // The font is tested too, so while none is loaded each frame tries again even though the size
    // is already stored.
    if (pixels == glyphPixels && font)
        return;
    glyphPixels = pixels;
    font = FontLibrary::Of(GetEngine()).Default();
    if (!font)
        return;
    TextCache& texts = context.GetRenderer().Texts();
    for (std::size_t i = 0; i < noteGlyphs.size(); ++i)
        noteGlyphs[i] = texts.Get(font, pixels, 0, HorizontalAlignment::Center, std::string(NOTE_NAMES[i]));
    // Slot 0 holds "C-1" and slot 10 "C9"; DrawKeyboard adds the one back when it looks an octave
    // up.
    for (std::size_t octave = 0; octave < octaveGlyphs.size(); ++octave)
        octaveGlyphs[octave] = texts.Get(font, pixels, 0, HorizontalAlignment::Center, "C" + std::to_string(static_cast<int>(octave) - 1));
    for (std::size_t i = 0; i < computerKeyGlyphs.size(); ++i)
        computerKeyGlyphs[i] = texts.Get(font, pixels, 0, HorizontalAlignment::Center, std::string(ComputerPiano::KeyFor(static_cast<int>(i))));
}

void FallingNotesView::DrawGlyph(RenderContext& context, const std::shared_ptr<Texture>& glyph, Vec2 centre, Color color, float maxWidth)
{
    if (!glyph)
        return;
    // Texture sizes are pixels; converted to world units, a glyph that fits is drawn at its
    // rendered size.
    const float unit = context.UnitsPerPixel();
    float width = glyph->Width() * unit;
    float height = glyph->Height() * unit;
    if (width > maxWidth && width > 0) {
        // The height must shrink before the width is overwritten, as the ratio needs the old
        // width: 40 by 20 into 30 becomes 30 by 15.
        height *= maxWidth / width;
        width = maxWidth;
    }
    context.DrawText(*glyph, { centre.x - width / 2, centre.y - height / 2, width, height }, color);
}

void FallingNotesView::Draw(RenderContext& context)
{
    if (!session || area.width <= 0)
        return;
    const LearnSong& song = session->Song();
    if (measuredSong != &song) {
        measuredSong = &song;
        longestNote = 0;
        for (const LearnNote& note : song.notes)
            longestNote = std::max(longestNote, note.length);
        // A first guess from the split note, so a key struck before any bar has come near it still
        // lights in a hand's colour.
        for (int pitch = 0; pitch < KEY_COUNT; ++pitch)
            handOfKey[static_cast<std::size_t>(pitch)] = static_cast<std::uint8_t>(pitch < song.splitNote ? Hand::Left : Hand::Right);
    }
    PrepareGlyphs(context);
    const double now = session->Now();
    // The song seconds in view. At 50 % that is 1.5, so a fall of 600 units gives 400 units per
    // song second; the clock runs at half speed, and bars move 200 units per real second, as at
    // full tempo. The tempo must be above zero, since the height is divided by this.
    const double window = FALL_SECONDS * session->TempoFactor();
    const float fallHeight = area.height - keyboardHeight;
    const auto pixelsPerSecond = static_cast<float>(fallHeight / window);
    // The scene's camera clears to the background: the fall is drawn straight onto it.
    DrawLanes(context, now, window, pixelsPerSecond);
    DrawBars(context, now, window, pixelsPerSecond);
    // Comes after the bars so that it covers their feet where they meet the keys.
    context.FillRect({ area.x, area.y + keyboardHeight, area.width, HIT_LINE }, Theme::LEARN_HIT_LINE);
    DrawKeyboard(context);
}

void FallingNotesView::DrawLanes(RenderContext& context, double now, double window, float pixelsPerSecond)
{
    const float bottom = area.y + keyboardHeight;
    const float top = area.y + area.height;
    const KeyRange range = keys.Range();
    // One thin upright line on the left edge of each C, to mark the octaves.
    for (int pitch = range.lowest; pitch <= range.highest; ++pitch)
        if (pitch % 12 == 0)
            context.FillRect({ keys.Left(pitch) - 0.5f, bottom, 1, top - bottom }, Theme::LEARN_LANE);
    const LearnSong& song = session->Song();
    // The binary search needs the bar times in ascending order; it skips the bars already past,
    // and the loop stops at the first one above the view.
    for (auto bar = std::lower_bound(song.bars.begin(), song.bars.end(), now); bar != song.bars.end() && *bar <= now + window; ++bar) {
        const float y = bottom + static_cast<float>(*bar - now) * pixelsPerSecond;
        context.FillRect({ area.x, y, area.width, 2 }, Theme::LEARN_LANE);
    }
}

void FallingNotesView::DrawBars(RenderContext& context, double now, double window, float pixelsPerSecond)
{
    const LearnSong& song = session->Song();
    const float bottom = area.y + keyboardHeight;
    const float top = area.y + area.height;
    const KeyRange range = keys.Range();
    const float nameRoom = GlyphHeight() * 1.4f;
    // A note still sounding began at most longestNote ago, so the search starts that far back.
    // With a longest note of 4 s and the clock at 10, it starts at 6.
    for (std::size_t i = song.FirstNoteFrom(now - longestNote); i < song.notes.size(); ++i) {
        const LearnNote& note = song.notes[i];
        if (note.start > now + window)
            break;
        // Skips without stopping, because a longer note further on may still be sounding.
        if (note.End() < now || !range.Contains(note.pitch))
            continue;
        // Clamping both ends makes a sounding bar shrink into the hit line. For a note from 8 to
        // 10 with the clock at 9 and 200 units a second, the foot stays on the line and the top is
        // 200 above it.
        const float y0 = std::max(bottom, bottom + static_cast<float>(note.start - now) * pixelsPerSecond);
        const float y1 = std::min(top, bottom + static_cast<float>(note.End() - now) * pixelsPerSecond);
        if (y1 <= y0)
            continue;
        const float x = keys.Left(note.pitch) + GAP / 2;
        const float width = keys.Width(note.pitch) - GAP;
        const bool players = session->IsPlayersNote(note);
        // The gap comes off the top, so a repeated note on one key shows as two bars. In Listen
        // all bars are filled, as there is no player's part to tell apart.
        DrawBar(context, { x, y0, width, y1 - y0 - GAP }, BarColour(note), players || session->Settings().mode == PracticeMode::Listen);
        // A quarter of the window is 0.75 real seconds at any tempo. Notes come in order of start,
        // so when both hands share a key the later note sets its colour.
        if (note.start - now < window / 4 && !note.accompaniment)
            handOfKey[note.pitch] = static_cast<std::uint8_t>(note.hand);
        // The name sits above the clamped foot, so it stays over the hit line while its bar sinks,
        // and goes once the bar is shorter than 1.4 glyph heights.
        if (showNoteNames && y1 - y0 > nameRoom && !note.accompaniment)
            DrawGlyph(context, noteGlyphs[static_cast<std::size_t>(note.pitch % 12)], { x + width / 2, y0 + nameRoom / 2 }, Theme::LEARN_BAR_TEXT,
                width - 2);
    }
}

// Paints the white keys in one pass and the black in a second, because the black ones overlap
// them. The labels of the computer keys follow both passes, so no key covers them.
void FallingNotesView::DrawKeyboard(RenderContext& context)
{
    const KeyRange range = keys.Range();
    // The gaps between the keys show the cleared background.
    for (const bool black : { false, true }) {
        for (int pitch = range.lowest; pitch <= range.highest; ++pitch) {
            if (IsBlackKey(pitch) != black)
                continue;
            Rect key = keys.KeyRect(pitch);
            key.x += GAP / 2;
            key.width -= GAP;
            const KeyState state = session->KeyStateOf(pitch);
            const bool left = handOfKey[static_cast<std::size_t>(pitch)] == static_cast<std::uint8_t>(Hand::Left);
            Color face = black ? Theme::LEARN_BLACK_KEY : Theme::LEARN_WHITE_KEY;
            switch (state) {
            // The session says only that the key is right; the hand comes from handOfKey, set by
            // the last bar near it.
            case KeyState::Right: face = left ? Theme::LEARN_LEFT_KEY : Theme::LEARN_RIGHT_KEY; break;
            case KeyState::Wrong: face = Theme::LEARN_WRONG_KEY; break;
            case KeyState::Held: face = left ? Theme::LEARN_LEFT_HAND : Theme::LEARN_RIGHT_HAND; break;
            case KeyState::Played: face = Theme::LEARN_PLAYED_KEY; break;
            case KeyState::Up: break;
            }
            context.FillRect(key, face);
            if (state == KeyState::Wrong) {
                // Stripes across the key: wrong differs from right in shape, not in colour alone.
                const float step = key.height / (2 * WRONG_STRIPES + 1);
                // The key is cut into nine equal strips and the second, fourth, sixth and eighth
                // are painted, so the wrong colour shows at both ends. A height of 90 puts stripes
                // at 10, 30, 50 and 70.
                for (int stripe = 0; stripe < WRONG_STRIPES; ++stripe)
                    context.FillRect({ key.x, key.y + step * (2 * stripe + 1), key.width, step }, Theme::LEARN_WRONG_STRIPE);
            }
            if (black)
                continue;
            const float labelX = key.x + key.width / 2;
            const float glyphHeight = GlyphHeight();
            if (showNoteNames || pitch % 12 == 0) {
                // The C keys carry their octave even with note names off. The clamp keeps the
                // index within the eleven octave slots.
                const auto& glyph = pitch % 12 == 0 ? octaveGlyphs[static_cast<std::size_t>(std::clamp(OctaveOf(pitch) + 1, 0, 10))]
                                                    : noteGlyphs[static_cast<std::size_t>(pitch % 12)];
                // A wrong key loses its note name, which would otherwise lie across the stripes.
                if (state != KeyState::Wrong)
                    DrawGlyph(context, glyph, { labelX, key.y + glyphHeight * 0.8f }, Theme::LEARN_KEY_TEXT, key.width - 2);
            }
        }
    }
    if (computerKeysBase < 0)
        return;
    // The computer keys over the keys they play, white ones low and black ones on the black keys.
    for (int offset = 0; offset < static_cast<int>(computerKeyGlyphs.size()); ++offset) {
        // The glyph's index is its distance in semitones from the base: with a base of 60 the
        // sixteen labels cover 60 to 75, and those outside the keyboard's range are skipped.
        const int pitch = computerKeysBase + offset;
        if (!range.Contains(pitch))
            continue;
        const Rect key = keys.KeyRect(pitch);
        const bool black = IsBlackKey(pitch);
        const float glyphHeight = GlyphHeight();
        // On a white key the label hangs just under the part the black keys reach down to, clear
        // of the note name at the foot.
        DrawGlyph(context, computerKeyGlyphs[static_cast<std::size_t>(offset)],
            { key.x + key.width / 2, black ? key.y + glyphHeight : key.y + key.height * (1 - KeyboardLayout::BLACK_HEIGHT) - glyphHeight * 0.7f },
            black ? Theme::LEARN_WHITE_KEY : Theme::BUTTON_PRIMARY, key.width - 2);
    }
}

} // namespace Velto::Learn
