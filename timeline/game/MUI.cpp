/*
 * Moves between the engine scenes and keeps the scene-stack kit, once it exists, switched on only
 * for the tile game.
 */
#include "timeline/game/MUI.h"

#include "platform/ads/AdService.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/scenestack/SceneStack.h"
#include "timeline/framework/Pool.h"
#include "timeline/game/Audio.h"

using namespace Velto::Platform;

namespace {

void SetKitActive(Engine& engine, bool active)
{
    // Before the tile game's first visit there is no kit, and this does nothing.
    if (SceneStack* kit = SceneStack::Find(engine))
        kit->GetGameObject().SetActive(active);
}

} // namespace

void MUI::LoadHome(Engine& engine)
{
    // The pool exists once the timeline game has been opened.
    if (Ovo::PoolInitiator::instance())
        Ovo::Pool::DisableAll();
    SetKitActive(engine, false);
    engine.LoadScene(HOME_SCENE);
}

void MUI::LoadMTV(Engine& engine)
{
    Ovo::Audio::StopBackgroundMusic();
    // Find must also return a kit that SetKitActive has switched off; otherwise a later visit
    // would run the start-up scene again instead of resuming.
    if (!SceneStack::Find(engine)) {
        engine.LoadScene(TILE_GAME_START_SCENE);
        return;
    }
    engine.LoadScene(TILE_GAME_RETURN_SCENE);
    SetKitActive(engine, true);
}

void MUI::LoadMAH(Engine& engine)
{
    Ovo::Audio::StopBackgroundMusic();
    SetKitActive(engine, false);
    engine.LoadScene(TIMELINE_SCENE);
}

void MUI::ShowAds(Engine& engine)
{
    if (AdService* service = AdService::Of(engine))
        service->Show(VIDEO_PLACEMENT);
    else
        Log::Warning("No advertising service: no video advert");
}
