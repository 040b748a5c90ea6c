/*
 * Chooses between two sources of names afresh on every call and keeps nothing in between.
 */
#include "platform/scenestack/TraceScenes.h"

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/scenestack/SceneStack.h"

namespace Velto::Platform {

UiTrace::Scenes TraceScenes(Engine& engine)
{
    UiTrace::Scenes scenes;
    if (const SceneStack* stack = SceneStack::Find(engine); stack && stack->GetGameObject().ActiveInHierarchy()) {
        scenes.screen = stack->CurrentScreen();
        scenes.popups = stack->OpenPopups();
    } else {
        // The pop-up list is left unfilled here, even if a switched-off stack still holds some.
        scenes.screen = engine.ActiveSceneName();
    }
    return scenes;
}

} // namespace Velto::Platform
