#pragma once
// The hub, the scene "MHome" built in code: the two games side by side (and the Learn mode, when
// the app gives it), each with a short
// animated preview and its play button, the player's diamonds, a rewarded promotion that pays
// diamonds, the promotions switch, the version label, a banner, and the offline reward panel
// when the player was away long enough.
//
// What a claim or a watched promotion pays belongs to the tile game's wallet, which this
// library does not see: the app attaches OfflineRewards::onOfflineRewardClaim and passes the
// rest through HubOptions.

#include <functional>
#include <string>

namespace Velto::Platform {
class Engine;
}

namespace Ovo::HubScene {

inline constexpr const char* NAME = "MHome";

struct HubOptions {
    int minimumOfflineMinutes { 30 };
    int maximumOfflineHours { 8 };
    // The panel's line on what the claim gives for these minutes (empty: none shown).
    std::function<std::string(double minutes)> claimText;
    // The wallet as the hub shows it (empty: not shown); asked twice a second.
    std::function<std::string()> walletText;
    // The rewarded promotion's button text and its payment once watched to the end (no button
    // without a payment).
    std::function<std::string()> rewardOffer;
    std::function<void()> onRewardVideoCompleted;
    // Opens the Learn mode; with it the hub shows a third card.
    std::function<void()> openLearn;
};

// Registers "MHome" and the empty scene the tile game comes back through.
void Register(Velto::Platform::Engine& engine, HubOptions options);
void Build(Velto::Platform::Engine& engine, const HubOptions& options);

} // namespace Ovo::HubScene
