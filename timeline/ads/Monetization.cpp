/*
 * Sends each advert request to the handlers that providers put in the shared event lists. Show and
 * ShowVideo pick one handler at random, Hide calls them all, and ShowRewardVideo asks them in turn
 * until one accepts. Providers fill the lists from their set-up callbacks, which OnInitialized
 * runs, so a request made before that finds only what was registered by other means.
 */
#include "timeline/ads/Monetization.h"

#include "platform/core/Log.h"

namespace Ovo {

using Velto::Platform::Log;

namespace {

// Null for an empty list. Otherwise the result points into the list itself, so it holds only until
// the list grows or shrinks.
template<typename List>
typename List::value_type* PickAtRandom(List& handlers, std::mt19937& random)
{
    if (handlers.empty())
        return nullptr;
    // Both bounds are inclusive: three handlers give 0 to 2. An empty list would wrap the upper
    // bound round, hence the check above.
    std::uniform_int_distribution<std::size_t> pick(0, handlers.size() - 1);
    return &handlers[pick(random)];
}

bool AnyTrue(const std::vector<std::function<bool()>>& validators)
{
    for (const auto& validate : validators)
        if (validate && validate())
            return true;
    return false;
}

} // namespace

// Made on first use and kept in the current engine's instances, so providers can register without
// the asset.
Monetization::Events& Monetization::events()
{
    Instances::Entry& entry = Instances::Current().For<Events>();
    if (!entry.object)
        entry.object = std::make_shared<Events>();
    return *static_cast<Events*>(entry.object.get());
}

void Monetization::Show(const AdTypes& types)
{
    Events& all = events();
    auto* handler = PickAtRandom(all.onShowingAds, all.random);
    if (!handler) {
        Log::Info("Ads Not Found!");
        return;
    }
    (*handler)(types);
}

void Monetization::Hide(const AdTypes& types)
{
    // A copy, so a handler that registers or removes handlers does not disturb the walk.
    const auto handlers = events().onHidingAds;
    for (const auto& handler : handlers)
        handler(types);
}

void Monetization::ShowVideo()
{
    Events& all = events();
    auto* handler = PickAtRandom(all.onVideoShowing, all.random);
    if (!handler) {
        Log::Info("Video Ads Not Found!");
        return;
    }
    (*handler)();
}

void Monetization::ShowRewardVideo(Callback completed, Callback skipped, Callback cancelled)
{
    const auto handlers = events().onRewardVideoShowing;
    if (handlers.empty()) {
        Log::Info("Video Reward Ads Not Found!");
        return;
    }
    // The order is that of registration, and the first true ends the search: answers of false,
    // true log index 1 and a third handler is not asked. When all decline, none of the three
    // callbacks is called from here.
    for (std::size_t i = 0; i < handlers.size(); ++i) {
        if (handlers[i](completed, skipped, cancelled)) {
            Log::Info("Show video reward, " + std::to_string(i));
            return;
        }
    }
    Log::Info("Video not found");
}

bool Monetization::isVideoAvaiable() { return AnyTrue(events().onVideoValidate); }
bool Monetization::isRewardVideoAvaiable() { return AnyTrue(events().onRewardVideoValidate); }

bool Monetization::LogsOn()
{
    const Monetization* asset = instance();
    return asset && asset->showOvoLog;
}

void Monetization::OnInitialized()
{
    ScriptableSingleton::OnInitialized();
    // Walks a copy, as set-ups write to the events; one added during the walk is not run by it.
    const auto handlers = events().onAdInitialize;
    for (const auto& setUp : handlers)
        if (setUp)
            setUp();
}

void Monetization::ReadAsset(const Json& asset)
{
    showOvoLog = asset.value("showOvoLog", showOvoLog);
    showDummyClient = asset.value("showDummyClient", showDummyClient);
}

} // namespace Ovo
