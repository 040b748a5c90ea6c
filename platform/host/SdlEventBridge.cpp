/*
 * Translates each SDL event into calls on Input, the engine or the window listener. Handle notes
 * the pause state, lets one case of its switch act, then has UpdatePause compare the two states,
 * so the engine hears of a pause only when it changes. The held mouse button and the map of
 * fingers are remembered between events, which lets a move or a release without its press be
 * dropped. SyncTextInput stands apart from this path and follows what Input wants.
 */
#include "platform/host/SdlEventBridge.h"

#include "platform/engine/Engine.h"

#include <algorithm>

namespace Velto::Platform {

namespace {

bool RepeatsWhenHeld(SDL_Keycode key)
{
    return key == SDLK_BACKSPACE || key == SDLK_TAB || key == SDLK_UP || key == SDLK_DOWN || key == SDLK_LEFT || key == SDLK_RIGHT;
}

// F11 or Alt+Enter, the desktop's keys for full screen.
bool IsFullscreenSwitch(const SDL_Keysym& key)
{
    // KMOD_ALT matches either Alt key; Enter without it is left to become Key::Return.
    return key.sym == SDLK_F11 || ((key.sym == SDLK_RETURN || key.sym == SDLK_KP_ENTER) && (key.mod & KMOD_ALT));
}

} // namespace

SdlEventBridge::SdlEventBridge(Engine& engine, SDL_Window* window) : engine(engine), window(window)
{
    // SDL starts with text entry on at the desktop; it waits here until a field wants it.
    SDL_StopTextInput();
}

void SdlEventBridge::SyncTextInput()
{
    const bool wanted = engine.GetInput().TextWanted();
    // SDL is called only when the wish changes, though this runs every frame.
    if (wanted == textInputOn)
        return;
    textInputOn = wanted;
    if (wanted)
        SDL_StartTextInput();
    else
        SDL_StopTextInput();
}

Vec2 SdlEventBridge::MouseToScreen(int x, int y) const
{
    const Vec2 screen = engine.ScreenSize();
    // A scale of 1 stays when there is no window or its size reads as zero, which also avoids
    // dividing by zero.
    float scaleX = 1, scaleY = 1;
    int windowWidth = 0, windowHeight = 0;
    if (window) {
        SDL_GetWindowSize(window, &windowWidth, &windowHeight);
        if (windowWidth > 0 && windowHeight > 0) {
            // A 270x480 window over a 540x960 screen scales by 2, so the mouse at (100, 100)
            // becomes (200, 960 - 1 - 200) = (200, 759).
            scaleX = screen.x / windowWidth;
            scaleY = screen.y / windowHeight;
        }
    }
    // SDL counts rows from the top; row r is row (height - 1 - r) from the bottom.
    return { x * scaleX, screen.y - 1 - y * scaleY };
}

// SDL gives finger positions as fractions of the window from its top left, so no window size is
// needed: (0.25, 0.25) on a 540x960 screen is (135, 720).
Vec2 SdlEventBridge::FingerToScreen(float x, float y) const
{
    const Vec2 screen = engine.ScreenSize();
    return { x * screen.x, (1 - y) * screen.y };
}

int SdlEventBridge::FingerId(SDL_FingerID finger)
{
    if (auto it = fingers.find(finger); it != fingers.end())
        return it->second;
    // The search starts at 1 because 0 is the mouse. It takes the lowest free id: with 1 and 3
    // held, a new finger gets 2.
    int id = 1;
    while (std::any_of(fingers.begin(), fingers.end(), [&](const auto& entry) { return entry.second == id; }))
        ++id;
    fingers[finger] = id;
    return id;
}

void SdlEventBridge::UpdatePause(bool wasPaused)
{
    // Several causes can overlap: losing focus while already minimised leaves Paused() true, and
    // nothing is sent.
    if (Paused() == wasPaused)
        return;
    // A finger held while the app leaves is lost, as on a phone.
    if (Paused() && mouseDown) {
        // With the flag cleared, the button's later release is ignored by Handle, so the cancelled
        // pointer gets no PointerUp as well.
        mouseDown = false;
        engine.GetInput().PointerCancel(0);
    }
    engine.SetPaused(Paused());
}

bool SdlEventBridge::SwitchFullscreen(const SDL_KeyboardEvent& key)
{
    if (!IsFullscreenSwitch(key.keysym))
        return false;
    // Repeats are swallowed as well, or holding the key would keep switching back and forth.
    if (key.repeat)
        return true;
    // The window's own flags decide when there is one. Without it the stored preference does, and
    // an absent one reads as 0, so the first switch turns full screen on.
    const bool on = window ? (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) == 0
                           : engine.Prefs().GetInt(Device::FULLSCREEN_PREFERENCE_KEY, 0) != 1;
    // The choice is stored only if the device reports success, so a failed switch leaves the
    // preference as it was.
    if (engine.GetDevice().SetFullscreen(on)) {
        engine.Prefs().SetInt(Device::FULLSCREEN_PREFERENCE_KEY, on ? 1 : 0);
        engine.Prefs().Save();
    }
    return true;
}

void SdlEventBridge::Handle(const SDL_Event& event)
{
    Input& input = engine.GetInput();
    // Has to be read before the switch, whose window and background cases change what Paused()
    // returns.
    const bool wasPaused = Paused();
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
        // Touches also arrive as mouse events; they are taken from the finger events instead.
        if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT && !mouseDown) {
            mouseDown = true;
            input.PointerDown(0, MouseToScreen(event.button.x, event.button.y));
        }
        break;
    case SDL_MOUSEMOTION:
        if (event.motion.which != SDL_TOUCH_MOUSEID && mouseDown)
            input.PointerMove(0, MouseToScreen(event.motion.x, event.motion.y));
        break;
    case SDL_MOUSEBUTTONUP:
        if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT && mouseDown) {
            mouseDown = false;
            input.PointerUp(0, MouseToScreen(event.button.x, event.button.y));
        }
        break;
    case SDL_MOUSEWHEEL:
        if (event.wheel.which != SDL_TOUCH_MOUSEID) {
            // "Flipped" wheels (natural scrolling) report turns the other way round.
            const float sign = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            input.Wheel(MouseToScreen(event.wheel.mouseX, event.wheel.mouseY), { event.wheel.preciseX * sign, event.wheel.preciseY * sign });
        }
        break;
    case SDL_FINGERDOWN: input.PointerDown(FingerId(event.tfinger.fingerId), FingerToScreen(event.tfinger.x, event.tfinger.y)); break;
    case SDL_FINGERMOTION:
        // The lookup guards the [] below, which would add an unknown finger with id 0, the
        // mouse's.
        if (fingers.contains(event.tfinger.fingerId))
            input.PointerMove(fingers[event.tfinger.fingerId], FingerToScreen(event.tfinger.x, event.tfinger.y));
        break;
    case SDL_FINGERUP:
        if (auto it = fingers.find(event.tfinger.fingerId); it != fingers.end()) {
            // The id is read from the entry, so the release is sent before the entry is erased and
            // the id becomes free again.
            input.PointerUp(it->second, FingerToScreen(event.tfinger.x, event.tfinger.y));
            fingers.erase(it);
        }
        break;
    case SDL_KEYDOWN:
        // Tested first, so Alt+Enter reaches the game neither by name nor as Key::Return.
        if (SwitchFullscreen(event.key))
            break;
        // Every key also by its name, for play on keys the player chooses; a held key is one press.
        if (!event.key.repeat && event.key.keysym.sym != SDLK_UNKNOWN)
            input.KeyPress(SDL_GetKeyName(event.key.keysym.sym));
        // A held key repeats only where that helps: erasing text and walking the focus.
        if (event.key.repeat && !RepeatsWhenHeld(event.key.keysym.sym))
            break;
        switch (event.key.keysym.sym) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK: input.KeyDown(Key::Back); break;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: input.KeyDown(Key::Return); break;
        case SDLK_BACKSPACE: input.KeyDown(Key::Backspace); break;
        case SDLK_SPACE: input.KeyDown(Key::Space); break;
        case SDLK_TAB: input.KeyDown((event.key.keysym.mod & KMOD_SHIFT) ? Key::BackTab : Key::Tab); break;
        case SDLK_UP: input.KeyDown(Key::Up); break;
        case SDLK_DOWN: input.KeyDown(Key::Down); break;
        case SDLK_LEFT: input.KeyDown(Key::Left); break;
        case SDLK_RIGHT: input.KeyDown(Key::Right); break;
        default:
            // SDL's codes for these keys are the lowercase ASCII letters, so the cast yields 'a'
            // to 'z' even with Shift held.
            if (event.key.keysym.sym >= SDLK_a && event.key.keysym.sym <= SDLK_z)
                input.LetterDown(static_cast<char>(event.key.keysym.sym));
            break;
        }
        break;
    case SDL_KEYUP:
        // The switch's press was not passed on, so its release is held back too.
        if (event.key.keysym.sym != SDLK_UNKNOWN && !IsFullscreenSwitch(event.key.keysym))
            input.KeyRelease(SDL_GetKeyName(event.key.keysym.sym));
        break;
    case SDL_DROPFILE:
        if (event.drop.file) {
            input.DropFile(event.drop.file);
            // SDL hands the path's memory to whoever receives the event, so it is freed here once
            // Input has been given it.
            SDL_free(event.drop.file);
        }
        break;
    case SDL_TEXTINPUT: input.TypeText(event.text.text); break;
    case SDL_WINDOWEVENT:
        switch (event.window.event) {
        case SDL_WINDOWEVENT_MINIMIZED: minimised = true; break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED: minimised = false; break;
        case SDL_WINDOWEVENT_FOCUS_LOST: focused = false; break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: focused = true; break;
        case SDL_WINDOWEVENT_CLOSE: engine.Quit(); break;
        default: break;
        }
        // A second switch, because restoring and maximising matter twice: above they end the
        // minimised state, here they also reach the listener.
        switch (event.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_MOVED:
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
            if (windowListener)
                windowListener(event.window);
            break;
        default: break;
        }
        break;
    case SDL_APP_WILLENTERBACKGROUND: inBackground = true; break;
    case SDL_APP_DIDENTERFOREGROUND: inBackground = false; break;
    case SDL_QUIT:
    case SDL_APP_TERMINATING: engine.Quit(); break;
    default: break;
    }
    // Runs after every event, including those that cannot change the pause; for them it returns at
    // once.
    UpdatePause(wasPaused);
}

} // namespace Velto::Platform
