#pragma once
// The harness set up as the game starts: the tile game, the hub and the timeline game all
// registered, opening on the hub; and a search of a scene's objects by name.

#include "app/hub/HubStart.h"
#include "platform/engine/GameObject.h"
#include "platform/host/Harness.h"
#include "tilegame/screens/GameStart.h"
#include "timeline/game/TimelineScene.h"

#include <string>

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

// The first object named `name` under `root` (or `root` itself), depth first.
inline Platform::GameObject* FindNamed(Platform::GameObject& root, const std::string& name)
{
    if (root.Name() == name)
        return &root;
    for (Platform::GameObject* child : root.Children())
        if (Platform::GameObject* found = FindNamed(*child, name))
            return found;
    return nullptr;
}

} // namespace Velto::Testing
