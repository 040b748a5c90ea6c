#include "app/pellora/GameStart.h"

#include "app/pellora/HomeSongList.h"
#include "app/pellora/SplashWait.h"
#include "content/GameManager.h"
#include "content/MidiPlayer.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioLibrary.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Singleton.h"
#include "platform/ui/Localization.h"
#include "progression/HighScoreManager.h"
#include "progression/LivesManager.h"
#include "progression/MessageBus.h"
#include "progression/PelloraSceneManager.h"
#include "progression/ProfileHelper.h"
#include "progression/SceneManager.h"

#include <memory>

namespace Velto::Pellora {

namespace {

// The start-up calls in their order, without the splash screen's waits between them.
void StartServices(Platform::Engine& engine)
{
    Utils::MessageBus::MessageBus::Instance().Initialize();
    GameManager& game = GameManager::Instance();
    game.LoadLocalGameData();
    game.SaveGameData();
    game.Initialize();
    Platform::Singleton<MidiPlayer>::Instance().Initialize();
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
}

} // namespace

void RegisterGame(Platform::Engine& engine)
{
    engine.RegisterScene(GAME_SCENE, [](Platform::Engine& e) {
        if (!e.GetService<Platform::AudioDevice>())
            Platform::AttachAudio(e, {});
        StartServices(e);
        // The kit registers every scene as it wakes; the stand-ins replace two of them before its
        // first frame shows the splash screen.
        PelloraSceneManager& kit = e.CreateObject(GetName(Scenes::ScenesManager)).AddComponent<PelloraSceneManager>();
        kit.Register(GetName(Scenes::SplashScreen), SplashWait::BuildScene);
        kit.Register(GetName(Scenes::HomeUI), HomeSongList::BuildScene);
        SceneManager::Instance().Initialize();
    });
}

} // namespace Velto::Pellora
