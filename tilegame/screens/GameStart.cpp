#include "tilegame/screens/GameStart.h"

#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioLibrary.h"
#include "platform/engine/Engine.h"
#include "progression/ProjectConstants.h"
#include "tilegame/screens/PelloraSceneManager.h"
#include "tilegame/screens/menus/GameInitializer.h"

namespace Velto::Pellora {

void BuildGame(Platform::Engine& e)
{
    if (!e.GetService<Platform::AudioDevice>())
        Platform::AttachAudio(e, {});
    // The kit is made first, so its first frame shows the splash before start-up drives it.
    e.CreateObject(GetName(Scenes::ScenesManager)).AddComponent<PelloraSceneManager>();
    e.CreateObject("GameInitializer").AddComponent<GameInitializer>();
}

void RegisterGame(Platform::Engine& engine) { engine.RegisterScene(GAME_SCENE, BuildGame); }

} // namespace Velto::Pellora
