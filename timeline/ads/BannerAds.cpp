/*
 * Asks for one banner and takes it down with the component. Start initialises the service before
 * it starts the polling routine, and that routine sets `shown` for OnDestroy to read.
 */
#include "timeline/ads/BannerAds.h"

#include "platform/ads/AdService.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"

namespace Ovo {

using namespace Velto::Platform;

void BannerAds::Start()
{
    AdService* service = AdService::Of(GetEngine());
    if (!service) {
        Log::Warning("BannerAds: the app has no advertising service");
        return;
    }
    service->Initialize(gameID, testMode);
    Log::Info("Request banner");
    StartRoutine(ShowWhenReady());
}

Routine BannerAds::ShowWhenReady()
{
    // The wait is logged once: with promotions turned off it may last the whole scene.
    bool waitLogged = false;
    for (;;) {
        // Looked up afresh on each pass, not held across the wait, so the routine ends quietly
        // once there is no service.
        AdService* service = AdService::Of(GetEngine());
        if (!service)
            co_return;
        if (service->IsReady(BANNER_PLACEMENT)) {
            Log::Info("Show banner");
            service->ShowBanner(bannerPlacement);
            shown = true;
            co_return;
        }
        if (!waitLogged)
            Log::Info("Banner not ready yet.");
        waitLogged = true;
        co_await WaitForSeconds { 0.5f };
    }
}

void BannerAds::OnDestroy()
{
    // A component destroyed while still waiting has `shown` false and leaves the service's banner
    // alone.
    if (AdService* service = AdService::Of(GetEngine()); service && shown)
        service->HideBanner();
}

} // namespace Ovo
