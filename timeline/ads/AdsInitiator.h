#pragma once
// The advert initiators: put one of each in the first scene. Each survives scene loads (a later
// duplicate is destroyed as it is created), initialises its provider when made, and at the end
// of its first frame initialises the facade, which sets up every provider registered by then.

#include "platform/engine/Routine.h"
#include "timeline/ads/AdMob.h"
#include "timeline/ads/Monetization.h"
#include "timeline/ads/PavixAds.h"
#include "timeline/framework/Singleton.h"

namespace Ovo {

template<typename T>
class AdsInitiator : public ManagerSingleton<T> {
public:
    void Start() override { this->StartRoutine(InitFacade()); }

protected:
    void OnSingletonAwake() override { Init(); }
    virtual void Init() = 0;

private:
    static Velto::Platform::Routine InitFacade()
    {
        co_await Velto::Platform::WaitForEndOfFrame {};
        if (Monetization::instance())
            Monetization::Init();
    }
};

class AdMobInitiator final : public AdsInitiator<AdMobInitiator> {
protected:
    void Init() override
    {
        if (AdMob::instance())
            AdMob::Init();
    }
};

class PavixAdsInitiator final : public AdsInitiator<PavixAdsInitiator> {
protected:
    void Init() override
    {
        if (PavixAds::instance())
            PavixAds::Init();
    }
};

} // namespace Ovo
