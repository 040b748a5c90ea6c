/*
 * Turns key presses and MIDI notes into finger-like touches, and keeps the four column keys in the
 * preferences as one comma-separated string. Read gathers the frame's changes, those held over
 * from the last frame first, and Apply turns each into Began or Ended or holds it back again.
 * Fingers left unchanged are then reported as Stationary and released ones are dropped. The
 * fingers and the held-over changes live from one Read to the next, so Read must run once a frame.
 */
#include "tilegame/play/PlayKeys.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Preferences.h"
#include "platform/render/Label.h"
#include "platform/ui/Theme.h"
#include "tilegame/play/SceneParts.h"

#include <algorithm>

namespace Velto::Pellora {

using Platform::TouchPhase;

namespace {

constexpr Platform::Color HINT_COLOR { 1, 1, 1, 0.8f };
constexpr float HINT_CHIP = 56;
constexpr Platform::Color HINT_CHIP_COLOR { 0.04f, 0.06f, 0.15f, 0.7f };

} // namespace

std::array<std::string, PlayKeys::COLUMNS> PlayKeys::Bindings(const Platform::Preferences& preferences)
{
    std::array<std::string, COLUMNS> keys { DEFAULT_KEYS[0], DEFAULT_KEYS[1], DEFAULT_KEYS[2], DEFAULT_KEYS[3] };
    const std::string stored = preferences.GetString(PREFERENCE_KEY);
    std::size_t column = 0, start = 0;
    // An empty field keeps its column's default and fields past the fourth are ignored: "A,,L"
    // gives A, F, L, K. The last field has no comma after it, so its end is the string's size, and
    // the next start lies beyond that and ends the loop.
    while (column < COLUMNS && start <= stored.size()) {
        const std::size_t comma = std::min(stored.find(',', start), stored.size());
        if (std::string name = stored.substr(start, comma - start); !name.empty())
            keys[column] = std::move(name);
        ++column;
        start = comma + 1;
    }
    return keys;
}

void PlayKeys::SetBindings(Platform::Preferences& preferences, const std::array<std::string, COLUMNS>& keys)
{
    preferences.SetString(PREFERENCE_KEY, keys[0] + "," + keys[1] + "," + keys[2] + "," + keys[3]);
}

PlayKeys::Finger* PlayKeys::FindFinger(int fingerId)
{
    for (Finger& finger : fingers)
        if (finger.fingerId == fingerId)
            return &finger;
    return nullptr;
}

void PlayKeys::Read(const Platform::Input& input, const std::vector<Platform::MidiNoteEvent>* midiNotes, std::vector<KeyTouch>& out)
{
    out.clear();
    incoming.clear();
    // The swap leaves deferred empty for Apply to fill again, and puts the older changes ahead of
    // this frame's, so a held-over release comes before a new press of the same key.
    incoming.swap(deferred);
    for (const Platform::KeyEvent& key : input.KeyEvents()) {
        if (key.name == START_KEY) {
            incoming.push_back({ START_KEY_FINGER, NEXT_TILE_COLUMN, true, key.pressed });
            continue;
        }
        // The search goes on after a match, so a name bound to two columns presses both, each with
        // its own finger.
        for (int column = 0; column < COLUMNS; ++column)
            if (key.name == bindings[static_cast<std::size_t>(column)])
                incoming.push_back({ FIRST_KEY_FINGER + column, column, false, key.pressed });
    }
    if (midiNotes)
        for (const Platform::MidiNoteEvent& note : *midiNotes)
            incoming.push_back({ FIRST_MIDI_FINGER + note.note, NEXT_TILE_COLUMN, false, note.on });

    // Must come before the changes are applied, or a finger that went down last frame would have
    // its release deferred again.
    for (Finger& finger : fingers)
        finger.changedThisFrame = false;
    for (const Change& change : incoming)
        Apply(change, out);
    for (Finger& finger : fingers)
        if (finger.down && !finger.changedThisFrame)
            out.push_back({ finger.fingerId, finger.column, TouchPhase::Stationary, finger.startTileOnly });
    // Released fingers stay until here so that a new press in the same frame still finds them and
    // is deferred.
    std::erase_if(fingers, [](const Finger& finger) { return !finger.down; });
}

void PlayKeys::Apply(const Change& change, std::vector<KeyTouch>& out)
{
    Finger* finger = FindFinger(change.fingerId);
    // A key seen once this frame already waits for the next, as a finger lifted in the frame it
    // went down does.
    if (finger && finger->changedThisFrame) {
        // Press, release and press within one frame become Began now, Ended on the next frame and
        // Began on the one after.
        deferred.push_back(change);
        return;
    }
    if (change.pressed) {
        if (finger && finger->down)
            return; // a second press without a release (a keyboard's glitch): still one finger
        fingers.push_back({ change.fingerId, change.column, change.startTileOnly, true, true });
        out.push_back({ change.fingerId, change.column, TouchPhase::Began, change.startTileOnly });
        return;
    }
    if (!finger || !finger->down)
        return; // released without a press we saw (held since before the game screen opened)
    finger->down = false;
    finger->changedThisFrame = true;
    out.push_back({ finger->fingerId, finger->column, TouchPhase::Ended, finger->startTileOnly });
}

void PlayKeys::BuildHints(Platform::Engine& engine, Platform::GameObject& parent, float uiHalfWidth, float uiBottom)
{
    KeyHints& hints = parent.AddComponent<KeyHints>();
    const float columnWidth = 2 * uiHalfWidth / COLUMNS;
    for (int column = 0; column < COLUMNS; ++column) {
        // The centre of the column: with a half width of 200 the hints stand at -150, -50, 50 and
        // 150.
        const float x = -uiHalfWidth + columnWidth * (static_cast<float>(column) + 0.5f);
        Platform::Label& hint = SceneParts::MakeText(engine, "KeyHint", parent, { x, uiBottom + HINT_LIFT }, std::string(),
            Platform::Theme::TYPE_MARK, HINT_COLOR, 12);
        // A dark chip under the letter keeps it readable where it lies over a light tile.
        SceneParts::MakeRect(engine, "Chip", hint.GetGameObject(), { -HINT_CHIP / 2, -HINT_CHIP / 2 }, { HINT_CHIP, HINT_CHIP }, HINT_CHIP_COLOR, 11);
        hints.labels[static_cast<std::size_t>(column)] = &hint;
    }
    hints.Show();
}

void KeyHints::OnEnable() { Show(); }

void KeyHints::Show()
{
    const std::array<std::string, PlayKeys::COLUMNS> keys = PlayKeys::Bindings(GetEngine().Prefs());
    for (std::size_t column = 0; column < keys.size(); ++column)
        if (Platform::Label* label = labels[column].Get())
            label->text = keys[column];
}

} // namespace Velto::Pellora
