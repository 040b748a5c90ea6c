#pragma once
// The app's hub: the scene "MHome" that leads to both games, with what only the app can give
// it, since it sees both games. The house promotions become the advertising service (catalog
// songs and the timeline game, each with its preview); the hub's offline reward and its
// rewarded promotion pay the tile game's diamonds, one wallet for both games; the tile game's
// home screen gets its way back to the hub, and its result screen a rewarded promotion.

#include "platform/ads/HouseAds.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Velto::Platform {
class Engine;
}

namespace Velto::Pellora {

// The offline reward's worth: a diamond for every whole half hour away. The hub caps the
// minutes at OFFLINE_MAXIMUM_HOURS and pays nothing for OFFLINE_MINIMUM_MINUTES or less.
inline constexpr int OFFLINE_MINUTES_PER_DIAMOND = 30;
inline constexpr int OFFLINE_MINIMUM_MINUTES = 30;
inline constexpr int OFFLINE_MAXIMUM_HOURS = 8;
std::int32_t OfflineDiamonds(double minutes);

// The house promotions: every catalog song once the tile game has loaded the catalog (hot and
// new songs with the rest, in the catalog's order), then the timeline game's songs.
std::vector<Platform::Promotion> HousePromotions(Platform::Engine& engine);
// Registers the hub's scenes, the advertising service and the wallet's handlers.
void RegisterHub(Platform::Engine& engine);
// Shows a rewarded promotion; watched to its end it pays the configuration's videoAdsReward
// diamonds. `where` names the screen for the log ("HOME", "RESULT").
void ShowRewardVideo(Platform::Engine& engine, const std::string& where);
// Pays diamonds into the tile game's wallet (kept pending until its profile is loaded).
void PayDiamonds(Platform::Engine& engine, std::int32_t diamonds);

} // namespace Velto::Pellora
