#include "platform/engine/Input.h"

#include <algorithm>
#include <iterator>

namespace Velto::Platform {

Touch* Input::Find(int fingerId)
{
    auto it = std::find_if(touches.begin(), touches.end(), [&](const Touch& t) { return t.fingerId == fingerId; });
    return it == touches.end() ? nullptr : &*it;
}

void Input::PointerDown(int fingerId, Vec2 p) { pending.push_back({ EventKind::Down, fingerId, p }); }
void Input::PointerMove(int fingerId, Vec2 p) { pending.push_back({ EventKind::Move, fingerId, p }); }
void Input::PointerUp(int fingerId, Vec2 p) { pending.push_back({ EventKind::Up, fingerId, p }); }
void Input::PointerCancel(int fingerId) { pending.push_back({ EventKind::Cancel, fingerId, {} }); }
void Input::KeyDown(Key key) { keysPending.push_back(key); }

void Input::LetterDown(char letter)
{
    if (letter >= 'a' && letter <= 'z')
        lettersPending.push_back(letter);
}

bool Input::GetLetterDown(char letter) const { return lettersDown.find(letter) != std::string::npos; }
void Input::TypeText(const std::string& utf8) { textPending += utf8; }
void Input::Wheel(Vec2 p, Vec2 notches) { wheelPending.push_back({ p, notches }); }
void Input::KeyPress(std::string name) { keyEventsPending.push_back({ std::move(name), true }); }
void Input::KeyRelease(std::string name) { keyEventsPending.push_back({ std::move(name), false }); }
void Input::DropFile(std::string path) { droppedPending.push_back(std::move(path)); }

bool Input::GetKeyDown(Key key) const { return std::find(keysDown.begin(), keysDown.end(), key) != keysDown.end(); }

bool Input::TakeBackKey()
{
    auto it = std::find(keysDown.begin(), keysDown.end(), Key::Back);
    if (it == keysDown.end())
        return false;
    keysDown.erase(it);
    return true;
}

void Input::BeginFrame()
{
    std::erase_if(touches, [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
    for (Touch& touch : touches) {
        touch.phase = TouchPhase::Stationary;
        touch.deltaPosition = {};
    }

    // A finger that goes down and up between two frames still shows one Began frame; its
    // end is carried to the next frame, and so is anything that follows it.
    // The working lists are members so a frame with touches allocates nothing once warm.
    events.clear();
    events.swap(deferred);
    events.insert(events.end(), pending.begin(), pending.end());
    pending.clear();
    carried.clear();
    for (const PointerEvent& event : events) {
        if (std::find(carried.begin(), carried.end(), event.fingerId) != carried.end()) {
            deferred.push_back(event);
            continue;
        }
        Touch* touch = Find(event.fingerId);
        switch (event.kind) {
        case EventKind::Down:
            if (!touch) {
                touches.push_back({ event.fingerId, TouchPhase::Began, event.position, {} });
            } else if (touch->phase == TouchPhase::Ended || touch->phase == TouchPhase::Canceled) {
                // The same pointer pressed again in the frame it was lifted: this frame shows
                // the lift, the next the new press, so a quick second tap is never lost.
                deferred.push_back(event);
                carried.push_back(event.fingerId);
            }
            break;
        case EventKind::Move:
            if (touch && touch->phase != TouchPhase::Began) {
                touch->deltaPosition += event.position - touch->position;
                touch->position = event.position;
                touch->phase = TouchPhase::Moved;
            } else if (touch) {
                touch->position = event.position;
            }
            break;
        case EventKind::Up:
        case EventKind::Cancel:
            if (!touch)
                break;
            if (touch->phase == TouchPhase::Began) {
                deferred.push_back(event);
                carried.push_back(event.fingerId);
                break;
            }
            if (event.kind == EventKind::Up) {
                touch->deltaPosition += event.position - touch->position;
                touch->position = event.position;
            }
            touch->phase = event.kind == EventKind::Up ? TouchPhase::Ended : TouchPhase::Canceled;
            break;
        }
    }

    keysDown.swap(keysPending);
    keysPending.clear();
    lettersDown.swap(lettersPending);
    lettersPending.clear();
    wheelScrolls.swap(wheelPending);
    wheelPending.clear();
    droppedFiles.swap(droppedPending);
    droppedPending.clear();

    // One event per key and frame; a second one for the same key waits for the next frame,
    // and so does everything after it for that key.
    std::vector<KeyEvent> incoming;
    incoming.swap(keyEventsDeferred);
    incoming.insert(incoming.end(), std::make_move_iterator(keyEventsPending.begin()), std::make_move_iterator(keyEventsPending.end()));
    keyEventsPending.clear();
    keyEvents.clear();
    for (KeyEvent& event : incoming) {
        const auto sameKey = [&](const KeyEvent& seen) { return seen.name == event.name; };
        if (std::any_of(keyEvents.begin(), keyEvents.end(), sameKey) || std::any_of(keyEventsDeferred.begin(), keyEventsDeferred.end(), sameKey))
            keyEventsDeferred.push_back(std::move(event));
        else
            keyEvents.push_back(std::move(event));
    }
    textTyped.swap(textPending);
    textPending.clear();
}

bool Input::Busy() const
{
    return !touches.empty() || !deferred.empty() || !keysDown.empty() || !lettersDown.empty() || !wheelScrolls.empty() || !keyEvents.empty()
        || !keyEventsDeferred.empty() || !droppedFiles.empty() || !textTyped.empty();
}

} // namespace Velto::Platform
