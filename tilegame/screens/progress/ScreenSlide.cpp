#include "tilegame/screens/progress/ScreenSlide.h"

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/scenestack/SceneStack.h"
#include "platform/tween/Tweening.h"
#include "progression/SceneManager.h"

namespace Velto::Pellora {

using namespace Platform;

void ScreenSlide::OnEnable()
{
    SceneManager& navigation = SceneManager::Instance();
    const std::string trigger = SceneManager::ShowTrigger(screen, navigation.BeforeScene);
    // Moving left, it starts on the right; a screen opened from outside the tabs does not move.
    // A screen built again for a new window shape is simply there, as it was.
    float from = 0;
    const SceneStack* kit = SceneStack::Find(GetEngine());
    if (!GetEngine().GetAccessibility().reducedMotion && !(kit && kit->RebuildingInPlace()))
        from = trigger == "showtoleft" ? DISTANCE : trigger == "showtoright" ? -DISTANCE : 0;
    GetGameObject().GetTransform().SetLocalPosition({ from, 0, 0 });
    if (from != 0)
        Tweening::MoveLocal(GetGameObject(), { 0, 0, 0 }, IN_SECONDS).SetEase(Ease::OutCubic);

    navigation.RemoveSceneChangeListener(sceneChangeListener);
    const Handle<ScreenSlide> self(this);
    sceneChangeListener = navigation.AddSceneChangeListener([self](Scenes target) {
        if (ScreenSlide* slide = self.Get())
            slide->SlideOut(target);
    });
}

void ScreenSlide::OnDisable() { SceneManager::Instance().RemoveSceneChangeListener(sceneChangeListener); }

void ScreenSlide::SlideOut(Scenes target)
{
    if (GetEngine().GetAccessibility().reducedMotion)
        return;
    const std::string trigger = SceneManager::HideTrigger(screen, target);
    if (trigger.empty())
        return;
    const float to = trigger == "hidetoleft" ? -DISTANCE : DISTANCE;
    Tweening::MoveLocal(GetGameObject(), { to, 0, 0 }, SceneManager::SCENE_CHANGE_SECONDS);
}

} // namespace Velto::Pellora
