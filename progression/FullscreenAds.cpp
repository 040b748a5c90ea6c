/*
 * Starts a full-screen video advert once the profile's advert pause is over and the service has
 * one ready, and tells the caller whether it did.
 */
#include "progression/FullscreenAds.h"

#include "platform/ads/AdService.h"
#include "platform/core/Log.h"
#include "platform/engine/WallClock.h"
#include "progression/ProfileHelper.h"

#include <string>

namespace Velto::Pellora {

bool ShowFullscreenAd(Platform::Engine& engine, const char* where)
{
    // Equal times let the advert through; without a profile record the pause time is 0.
    if (static_cast<double>(ProfileHelper::Instance().TimeToResumeAds()) > Utils::WallClock::Current().UnixNow())
        return false;
    Platform::AdService* ads = Platform::AdService::Of(engine);
    if (!ads || !ads->IsReady(Platform::VIDEO_PLACEMENT))
        return false;
    Platform::Log::Info(std::string("Full-screen advert in ") + where);
    ads->Show(Platform::VIDEO_PLACEMENT);
    return true;
}

} // namespace Velto::Pellora
