#pragma once
// What the game's start-up does before its first screen, without its waits: the data services
// in their order, the localization table, the scene stack with every scene of the game, and
// screen navigation. For tests that run screens on a fresh engine. Header-only; the program
// links the app's scene registry (pellora_scenes), which brings the rest.

#include "content/GameManager.h"
#include "platform/engine/Engine.h"
#include "progression/GameServices.h"
#include "progression/SceneManager.h"
#include "tilegame/screens/PelloraSceneManager.h"

namespace Velto::Testing {

inline void StartGameServices(Platform::Engine& engine)
{
    using namespace Velto::Pellora;
    Pellora::StartGameServices(engine, { .loadPianoSamples = false });
    engine.CreateObject(GetName(Scenes::ScenesManager)).AddComponent<PelloraSceneManager>();
    SceneManager::Instance().Initialize();
}

} // namespace Velto::Testing
