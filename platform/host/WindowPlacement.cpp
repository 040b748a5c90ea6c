/*
 * Turns a wanted window size into a rectangle that lies in a given area, and moves a normal
 * window's rectangle to and from the preferences. The fullscreen switch uses that storage from
 * both ends: it saves before the window covers the display and reads the same four values back
 * once the window has left full screen.
 */
#include "platform/host/WindowPlacement.h"

#include <algorithm>
#include <cmath>

namespace Velto::Platform {

SDL_Rect WindowPlacement::Fit(int width, int height, std::optional<SDL_Point> position, const SDL_Rect& usable)
{
    // One scale for both sides keeps the shape: 1600x1200 in an area of 1200x600 takes the smaller
    // of 0.75 and 0.5 and becomes 800x600.
    double scale = 1;
    if (width > usable.w || height > usable.h)
        scale = std::min(static_cast<double>(usable.w) / width, static_cast<double>(usable.h) / height);
    // Capping the minimum at the area lets a small display win: 600 usable rows lower the least
    // height from 640 to 600.
    const int minWidth = std::min(MIN_WIDTH, usable.w);
    const int minHeight = std::min(MIN_HEIGHT, usable.h);
    SDL_Rect placed {};
    placed.w = std::clamp(static_cast<int>(std::floor(width * scale)), minWidth, std::max(minWidth, usable.w));
    placed.h = std::clamp(static_cast<int>(std::floor(height * scale)), minHeight, std::max(minHeight, usable.h));
    const bool inside = position && position->x >= usable.x && position->y >= usable.y && position->x + placed.w <= usable.x + usable.w
        && position->y + placed.h <= usable.y + usable.h;
    placed.x = inside ? position->x : usable.x + (usable.w - placed.w) / 2;
    placed.y = inside ? position->y : usable.y + (usable.h - placed.h) / 2;
    return placed;
}

std::optional<SDL_Rect> WindowPlacement::Remembered(const Preferences& prefs)
{
    if (!prefs.HasKey(WIDTH_PREFERENCE_KEY) || !prefs.HasKey(HEIGHT_PREFERENCE_KEY))
        return std::nullopt;
    const SDL_Rect rect { prefs.GetInt(X_PREFERENCE_KEY, 0), prefs.GetInt(Y_PREFERENCE_KEY, 0), prefs.GetInt(WIDTH_PREFERENCE_KEY, 0),
        prefs.GetInt(HEIGHT_PREFERENCE_KEY, 0) };
    if (rect.w <= 0 || rect.h <= 0)
        return std::nullopt;
    return rect;
}

void WindowPlacement::Remember(Preferences& prefs, SDL_Window* window)
{
    if (!window || (SDL_GetWindowFlags(window) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED)))
        return;
    SDL_Rect rect {};
    SDL_GetWindowPosition(window, &rect.x, &rect.y);
    SDL_GetWindowSize(window, &rect.w, &rect.h);
    if (rect.w <= 0 || rect.h <= 0)
        return;
    prefs.SetInt(X_PREFERENCE_KEY, rect.x);
    prefs.SetInt(Y_PREFERENCE_KEY, rect.y);
    prefs.SetInt(WIDTH_PREFERENCE_KEY, rect.w);
    prefs.SetInt(HEIGHT_PREFERENCE_KEY, rect.h);
}

bool WindowPlacement::SwitchFullscreen(Preferences& prefs, SDL_Window* window, bool on)
{
    // Remember ignores a window already in full screen, so the save has to come before the switch.
    if (on)
        Remember(prefs, window);
    if (SDL_SetWindowFullscreen(window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
        return false;
    // A maximised window keeps the size it has; the stored one belongs to its normal state.
    if (on || (SDL_GetWindowFlags(window) & SDL_WINDOW_MAXIMIZED))
        return true;
    if (const std::optional<SDL_Rect> rect = Remembered(prefs)) {
        SDL_SetWindowSize(window, rect->w, rect->h);
        SDL_SetWindowPosition(window, rect->x, rect->y);
    }
    return true;
}

} // namespace Velto::Platform
