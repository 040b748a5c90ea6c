/*
 * Connects a button's click to SceneManager, checking the player's diamonds first when the target
 * is the online room.
 */
#include "progression/SceneNavigationButton.h"

#include "content/GameManager.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Localization.h"
#include "progression/MessageBoxDataModel.h"
#include "progression/ProfileHelper.h"
#include "progression/SceneManager.h"

namespace Velto::Pellora {

void SceneNavigationButton::Awake()
{
    Platform::Button* button = GetGameObject().GetComponent<Platform::Button>();
    if (!button) {
        Platform::Log::Warning("SceneNavigationButton on " + GetGameObject().Name() + " has no button to listen to");
        return;
    }
    // The handler is bound through a handle, and its id is kept so that OnDestroy can remove
    // exactly this one.
    const Platform::Handle<SceneNavigationButton> self(this);
    clickHandler = button->CallOnClick(self, &SceneNavigationButton::OnClick);
}

void SceneNavigationButton::OnDestroy()
{
    if (Platform::Button* button = GetGameObject().GetComponent<Platform::Button>())
        button->RemoveClickHandler(clickHandler);
}

void SceneNavigationButton::OnClick()
{
    // Having exactly the cost is enough: at a cost of 10, a player with 10 goes on and one with 9
    // gets the message box. Nothing is deducted here. Until the profile is loaded CurrentDiamond
    // answers 0, so a positive cost shows the box.
    if (navigateTo == Scenes::JoinRoom && ProfileHelper::Instance().CurrentDiamond() < GameManager::Instance().GameConfigs().rubyForOnline) {
        const Platform::Localization& text = Platform::Localization::Of(GetEngine());
        MessageBoxDataModel box(text.Get("pu_online_not_enough_diamonds"), [] {});
        box.messageYes = text.Get("btn_ok");
        SceneManager::Instance().OpenPopup(Scenes::MessageBoxPopup, std::move(box));
        return;
    }
    SceneManager::Instance().OpenScene(navigateTo, {}, SceneChange::Animated);
}

} // namespace Velto::Pellora
