#pragma once
// Shows the advertising service's banner while its scene lives: initialises the service with
// the game id, then asks every half second until the banner placement is ready and shows it.
// The banner goes when the component does, so it never covers the next scene.

#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"

#include <string>

namespace Ovo {

class BannerAds final : public Velto::Platform::Component {
public:
    std::string bannerPlacement { "banner" };
    bool testMode { false };
    std::string gameID { "house-game" };

    void Start() override;
    void OnDestroy() override;
    const char* TypeName() const override { return "BannerAds"; }

private:
    Velto::Platform::Routine ShowWhenReady();
    bool shown { false };
};

} // namespace Ovo
