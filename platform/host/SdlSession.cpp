#include "platform/host/SdlSession.h"

#include "platform/core/Log.h"

#include <SDL.h>

#include <string>

namespace Velto::Platform {

SdlSession::SdlSession(Display display)
{
    if (display == Display::Headless) {
        // Over any SDL_VIDEODRIVER in the environment: headless must never open a window.
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    }
    // A phone's back button and a desktop's Escape both reach the game as the back key, and
    // the game hears the app going to the background through focus events.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    video = SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
    if (!video)
        Log::Error(std::string("Cannot start SDL video: ") + SDL_GetError());
    // A machine without sound still plays, silently.
    audio = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    if (!audio)
        Log::Warning(std::string("No audio device: ") + SDL_GetError());
}

SdlSession::~SdlSession()
{
    if (audio)
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    if (video)
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    // The last user gone: SDL_Quit also frees what SDL keeps beside its subsystems (its D-Bus
    // connection, hints), which SDL_QuitSubSystem leaves behind.
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0)
        SDL_Quit();
}

} // namespace Velto::Platform
