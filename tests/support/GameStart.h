#pragma once
// What the game's start-up does before its first screen, without its waits: the data services
// in their order, the localization table, the scene stack with every scene of the game, and
// screen navigation. For tests that run screens on a fresh engine. Header-only; the program
// links the content and progression libraries.

#include "content/GameManager.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Localization.h"
#include "progression/HighScoreManager.h"
#include "progression/LivesManager.h"
#include "progression/MessageBus.h"
#include "progression/PelloraSceneManager.h"
#include "progression/ProfileHelper.h"
#include "progression/SceneManager.h"

#include <memory>

namespace Velto::Testing {

inline void StartGameServices(Platform::Engine& engine)
{
    using namespace Velto::Pellora;
    Utils::MessageBus::MessageBus::Instance().Initialize();
    GameManager& game = GameManager::Instance();
    game.LoadLocalGameData();
    game.SaveGameData();
    game.Initialize();
    game.LoadLocalGameVersions();
    game.LoadGameConfigDataFromLocal();
    game.LoadStoreDataFromLocal();
    game.LoadLocalAchievementData();
    game.RefreshAchievementData({});
    ProfileHelper& profile = ProfileHelper::Instance();
    profile.Initialize();
    profile.InitializeUserData([](bool) {
        Utils::LivesManager::Instance().Initialize();
        HighScoreManager::Instance().Initialize();
    });
    game.SetSessionData(std::make_unique<SessionDataModel>());
    Platform::Localization::Of(engine).LoadShipped();
    engine.CreateObject(GetName(Scenes::ScenesManager)).AddComponent<PelloraSceneManager>();
    SceneManager::Instance().Initialize();
}

} // namespace Velto::Testing
