#pragma once
// Where the game's window opens and how small it may get. The window remembers its size and
// position between starts (kept in the preferences as the game quits and as it goes full
// screen, never while full screen, maximised or minimised); a size given on the command line
// wins over the one remembered. Either way the window opens inside the display's usable area, shrunk with its
// shape kept when it would not fit, and never smaller than the minimum, below which the screens'
// layouts would not fit their texts and buttons.

#include "platform/engine/Preferences.h"

#include <SDL.h>

#include <optional>

namespace Velto::Platform {

class WindowPlacement {
public:
    static constexpr int MIN_WIDTH = 480;
    static constexpr int MIN_HEIGHT = 640;

    static constexpr const char* X_PREFERENCE_KEY = "display.windowX";
    static constexpr const char* Y_PREFERENCE_KEY = "display.windowY";
    static constexpr const char* WIDTH_PREFERENCE_KEY = "display.windowWidth";
    static constexpr const char* HEIGHT_PREFERENCE_KEY = "display.windowHeight";

    // The size wanted, shrunk to fit `usable` with its shape kept (but no smaller than the
    // minimum, nor than `usable` itself allows), at `position` when the whole window would lie
    // inside `usable`, else centred in it.
    static SDL_Rect Fit(int width, int height, std::optional<SDL_Point> position, const SDL_Rect& usable);

    // The remembered size and position, if there are any.
    static std::optional<SDL_Rect> Remembered(const Preferences& prefs);
    static void Remember(Preferences& prefs, SDL_Window* window);

    // Switches full screen on or off; false when SDL refused. The window is remembered as the
    // player left it before it covers the display, and given that size and place back when it
    // leaves full screen: with no window manager to put it back, SDL would go on reporting the
    // display's size for a window that never grew, and the game would draw for a screen it has not.
    static bool SwitchFullscreen(Preferences& prefs, SDL_Window* window, bool on);
};

} // namespace Velto::Platform
