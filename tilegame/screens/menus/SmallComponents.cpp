/*
 * Both methods hand over to the SceneManager: one opens whichever pop-up popupScene holds, the
 * other always the rating pop-up.
 */
#include "tilegame/screens/menus/SmallComponents.h"

#include "progression/SceneManager.h"

namespace Velto::Pellora {

void PopupButton::OpenSpecifiedPopup() { SceneManager::Instance().OpenPopup(popupScene); }

} // namespace Velto::Pellora

namespace Velto {

void RateButton::OpenExternalRatingUI() { Pellora::SceneManager::Instance().OpenPopup(Pellora::Scenes::RatePopUp); }

} // namespace Velto
