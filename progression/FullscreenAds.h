#pragma once
// A full-screen advert where the game asks for one (home a moment after it first shows, the
// result screen as it opens). The advertising service decides whether it has one: none while
// the player has turned promotions off, or when the configuration wants no full-screen ones.
// None either before the profile's timeToResumeAds.

namespace Velto::Platform {
class Engine;
}

namespace Velto::Pellora {

// True when one was shown; `where` names the screen in the log line.
bool ShowFullscreenAd(Platform::Engine& engine, const char* where);

} // namespace Velto::Pellora
