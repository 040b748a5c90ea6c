#pragma once
// The tile game played on keys: four keys for the four columns (D F J K unless the player chose
// others, kept in the preferences under "tileKeys"), Space for the start tile, and the keys of
// a MIDI keyboard, where every note-on plays the next tile. Each key is a finger of its own for
// the note controller, which judges it exactly as it judges a finger put down at that column
// on the row of the next tile: a column key beside the next tile is a wrong tap, and a key held
// down holds a long tile until it is released.
//
// Owned by the note controller, which reads it once a frame before it judges the touches and
// takes the keys from the preferences again for each run.

#include "platform/engine/Component.h"
#include "platform/engine/Input.h"
#include "platform/engine/Object.h"
#include "platform/midiin/MidiInputQueue.h"

#include <array>
#include <string>
#include <vector>

namespace Velto::Platform {
class Engine;
class GameObject;
class Label;
class Preferences;
} // namespace Velto::Platform

namespace Velto::Pellora {

class PlayKeys {
public:
    static constexpr int COLUMNS = 4;
    static constexpr float HINT_LIFT = 40; // the hints' height, in UI units, above the foot BuildHints is given
    // The preference holds the four key names, left column first, separated by commas.
    static constexpr const char* PREFERENCE_KEY = "tileKeys";
    static constexpr std::array<const char*, COLUMNS> DEFAULT_KEYS { "D", "F", "J", "K" };
    static constexpr const char* START_KEY = "Space";

    // Where a key touch goes down: a column, or the column the next tile stands in.
    static constexpr int NEXT_TILE_COLUMN = -1;
    // Finger ids of keys, far above the ids fingers and the mouse get.
    static constexpr int FIRST_KEY_FINGER = 1000;
    static constexpr int START_KEY_FINGER = FIRST_KEY_FINGER + COLUMNS;
    static constexpr int FIRST_MIDI_FINGER = 2000;

    struct KeyTouch {
        int fingerId;
        int column; // 0-3, or NEXT_TILE_COLUMN
        Platform::TouchPhase phase;
        bool startTileOnly { false }; // Space: only the start tile waiting for its tap answers it
    };

    // The keys stored in the preferences, or the defaults for any that are missing.
    static std::array<std::string, COLUMNS> Bindings(const Platform::Preferences& preferences);
    static void SetBindings(Platform::Preferences& preferences, const std::array<std::string, COLUMNS>& keys);

    void SetBindings(std::array<std::string, COLUMNS> keys) { bindings = std::move(keys); }
    // The keys this player reads now, left column first.
    const std::array<std::string, COLUMNS>& CurrentBindings() const { return bindings; }

    // This frame's key touches, in order: a press is Began, each frame it stays down Stationary,
    // its release Ended. A press and release of one key in one frame end on the next frame.
    void Read(const Platform::Input& input, const std::vector<Platform::MidiNoteEvent>* midiNotes, std::vector<KeyTouch>& out);

    // The key names shown at the foot of each column until the run starts, under `parent` (the
    // game screen's start decorations, which hide when play begins and show again for the next
    // run, with the keys chosen meanwhile).
    static void BuildHints(Platform::Engine& engine, Platform::GameObject& parent, float uiHalfWidth, float uiBottom);

private:
    struct Finger {
        int fingerId;
        int column;
        bool startTileOnly;
        bool down;
        bool changedThisFrame;
    };
    struct Change {
        int fingerId;
        int column;
        bool startTileOnly;
        bool pressed;
    };
    void Apply(const Change& change, std::vector<KeyTouch>& out);
    Finger* FindFinger(int fingerId);

    std::array<std::string, COLUMNS> bindings { DEFAULT_KEYS[0], DEFAULT_KEYS[1], DEFAULT_KEYS[2], DEFAULT_KEYS[3] };
    std::vector<Finger> fingers;
    std::vector<Change> deferred;
    std::vector<Change> incoming;
};

// The key names of BuildHints, read again from the preferences each time they show, since the
// game screen is built once and kept. On the start decorations; lives with them.
class KeyHints final : public Platform::Component {
public:
    std::array<Platform::Handle<Platform::Label>, PlayKeys::COLUMNS> labels;

    void Show();
    void OnEnable() override;
    const char* TypeName() const override { return "KeyHints"; }
};

} // namespace Velto::Pellora
