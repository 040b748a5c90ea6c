#pragma once
// Touches, the back key, keys for moving the keyboard focus, the mouse wheel and typed text
// for the current frame. The host (window or test
// harness) feeds raw pointer events; at the start of each frame they become touches with
// phases, the way a phone reports them: a finger's first frame is Began, then Moved or
// Stationary, and its last is Ended (or Canceled). Positions are screen pixels with the
// origin at the lower left.

#include "platform/core/Math.h"

#include <string>
#include <vector>

namespace Velto::Platform {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId { 0 };
    TouchPhase phase { TouchPhase::Began };
    Vec2 position;
    Vec2 deltaPosition;
};

// Tab moves the keyboard focus forwards, Tab with Shift (BackTab) backwards; the arrows move
// it in their direction.
enum class Key { Back, Return, Backspace, Space, Tab, BackTab, Up, Down, Left, Right };

// The wheel turned over a frame, with the pointer where it last turned. Positive y is a turn
// away from the player (the content moves down, as a desktop list scrolls up).
struct WheelScroll {
    Vec2 position;
    Vec2 delta;
};

// A press or release of any key, by the name the host's keyboard gives it ("D", "Space"): for
// play on keys the player chooses, whichever they are.
struct KeyEvent {
    std::string name;
    bool pressed { true }; // false: released
};

class Input {
public:
    int TouchCount() const { return static_cast<int>(touches.size()); }
    const Touch& GetTouch(int index) const { return touches.at(static_cast<std::size_t>(index)); }
    const std::vector<Touch>& Touches() const { return touches; }

    // True during the one frame after the key went down. The back key is Escape on a
    // desktop and the system back button on a phone.
    bool GetKeyDown(Key key) const;
    // Letter keys (lower-case a to z) gone down since the last frame, for playing on keys.
    bool GetLetterDown(char letter) const;
    // Whoever acts on the back key takes it, so two screens never both answer one press.
    bool TakeBackKey();
    const std::string& TextTyped() const { return textTyped; }
    // Whether a text field has the focus, so the host turns on text entry (the phone's on-screen
    // keyboard, the desktop's input method) and off again when none has.
    bool TextWanted() const { return textWanted; }
    void SetTextWanted(bool wanted) { textWanted = wanted; }
    // The wheel's turns this frame, in notches; none when it did not turn.
    const std::vector<WheelScroll>& WheelScrolls() const { return wheelScrolls; }
    // This frame's key presses and releases, in the order they came, at most one per key: a key
    // pressed and released between two frames shows its press in one frame and its release in
    // the next, as a quick tap does.
    const std::vector<KeyEvent>& KeyEvents() const { return keyEvents; }
    // Files dropped on the window this frame, in the order dropped.
    const std::vector<std::string>& DroppedFiles() const { return droppedFiles; }

    // Raw events from the host, applied at the start of the next frame.
    void PointerDown(int fingerId, Vec2 screenPosition);
    void PointerMove(int fingerId, Vec2 screenPosition);
    void PointerUp(int fingerId, Vec2 screenPosition);
    void PointerCancel(int fingerId);
    void KeyDown(Key key);
    void LetterDown(char letter); // anything but a to z is ignored
    void TypeText(const std::string& utf8);
    void Wheel(Vec2 screenPosition, Vec2 notches);
    void KeyPress(std::string name);
    void KeyRelease(std::string name);
    void DropFile(std::string path);

    void BeginFrame();
    // Whether this frame had any input, a finger is held, or input is carried to the next frame:
    // the host then keeps running frames (see Engine::NextFrameWanted).
    bool Busy() const;

private:
    enum class EventKind { Down, Move, Up, Cancel };
    struct PointerEvent {
        EventKind kind;
        int fingerId;
        Vec2 position;
    };
    Touch* Find(int fingerId);

    std::vector<Touch> touches;
    std::vector<PointerEvent> pending;
    std::vector<PointerEvent> deferred;
    std::vector<PointerEvent> events;
    std::vector<int> carried;
    std::vector<Key> keysPending;
    std::vector<Key> keysDown;
    std::string lettersPending;
    std::string lettersDown;
    std::vector<WheelScroll> wheelPending;
    std::vector<WheelScroll> wheelScrolls;
    std::vector<KeyEvent> keyEventsPending;
    std::vector<KeyEvent> keyEventsDeferred;
    std::vector<KeyEvent> keyEvents;
    std::vector<std::string> droppedPending;
    std::vector<std::string> droppedFiles;
    std::string textPending;
    std::string textTyped;
    bool textWanted { false };
};

} // namespace Velto::Platform
