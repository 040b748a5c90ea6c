#pragma once
// The harness set up as the game starts: the tile game, the hub and the timeline game all
// registered, opening on the hub.

#include "app/pellora/GameStart.h"
#include "app/pellora/HubStart.h"
#include "platform/host/Harness.h"
#include "timeline/game/TimelineScene.h"

namespace Velto::Testing {

inline Platform::HarnessOptions WholeAppOptions(bool renderer)
{
    Platform::HarnessOptions options;
    options.assetsPath = PELLORA_ASSETS_DIR;
    options.renderer = renderer;
    options.setup = [](Platform::Engine& engine) {
        Pellora::RegisterGame(engine);
        Pellora::RegisterHub(engine);
        Ovo::TimelineScene::Register(engine);
    };
    return options;
}

} // namespace Velto::Testing
