#include "app/pellora/GameStart.h"

#include "app/pellora/HomeSongList.h"
#include "app/pellora/SplashWait.h"
#include "progression/GameServices.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioLibrary.h"
#include "platform/engine/Engine.h"
#include "app/pellora/PelloraSceneManager.h"
#include "progression/SceneManager.h"

namespace Velto::Pellora {

void RegisterGame(Platform::Engine& engine)
{
    engine.RegisterScene(GAME_SCENE, [](Platform::Engine& e) {
        if (!e.GetService<Platform::AudioDevice>())
            Platform::AttachAudio(e, {});
        StartGameServices(e);
        // The kit registers every scene as it wakes; the stand-ins replace two of them before its
        // first frame shows the splash screen.
        PelloraSceneManager& kit = e.CreateObject(GetName(Scenes::ScenesManager)).AddComponent<PelloraSceneManager>();
        kit.Register(GetName(Scenes::SplashScreen), SplashWait::BuildScene);
        kit.Register(GetName(Scenes::HomeUI), HomeSongList::BuildScene);
        SceneManager::Instance().Initialize();
    });
}

} // namespace Velto::Pellora
