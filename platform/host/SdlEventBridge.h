#pragma once
// Turns SDL's events into what the engine hears: the left mouse button is finger 0, touch
// fingers get small ids from 1 up (reused once lifted), positions become screen pixels with
// the origin at the lower left; Escape and the phone's back button are Key::Back; Tab, Shift+Tab
// and the arrows move the keyboard focus; the mouse wheel turns at the pointer; typed text
// goes to Input, and text entry is on only while a text field has the focus; every key is also
// passed on by its name as it goes down and up, and a file dropped on the window by its path; minimising, losing focus or going to the background
// pauses the app, and closing the window quits. F11 and Alt+Enter switch full screen on and off
// (the choice kept in the preferences, as the settings screen keeps it); the window's size or
// pixels changing (a drag of its edge, full screen, being uncovered) goes to the host's
// listener, which relayouts and redraws. Owned by the Application; lives as long as its engine.

#include "platform/core/Math.h"

#include <SDL.h>

#include <functional>
#include <map>

namespace Velto::Platform {

class Engine;

class SdlEventBridge {
public:
    // The window, when there is one, scales mouse positions from window points to the
    // engine's screen pixels; without one they are taken as pixels.
    SdlEventBridge(Engine& engine, SDL_Window* window);

    // Called for every window event that changes its size, position or pixels.
    void SetWindowListener(std::function<void(const SDL_WindowEvent&)> listener) { windowListener = std::move(listener); }

    void Handle(const SDL_Event& event);
    // Turns SDL's text entry on while a text field has the focus and off otherwise; the host
    // calls it once a frame.
    void SyncTextInput();
    bool Paused() const { return minimised || !focused || inBackground; }

private:
    Vec2 MouseToScreen(int x, int y) const;
    Vec2 FingerToScreen(float x, float y) const;
    int FingerId(SDL_FingerID finger);
    void UpdatePause(bool wasPaused);
    // F11 or Alt+Enter: true when the key was the switch (and is not passed on as a key).
    bool SwitchFullscreen(const SDL_KeyboardEvent& key);

    Engine& engine;
    SDL_Window* window;
    bool mouseDown { false };
    bool minimised { false };
    bool focused { true };
    bool inBackground { false };
    bool textInputOn { false };
    std::map<SDL_FingerID, int> fingers;
    std::function<void(const SDL_WindowEvent&)> windowListener;
};

} // namespace Velto::Platform
