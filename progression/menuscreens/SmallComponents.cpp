/*
 * The button components pass their click on to the scene manager as a pop-up, and the version
 * label writes its text when it starts.
 */
#include "progression/menuscreens/SmallComponents.h"

#include "platform/render/Label.h"
#include "progression/SceneManager.h"

#ifndef PELLORA_VERSION
// Used when the build defines no version; the label then reads v0.0.0.
#define PELLORA_VERSION "0.0.0"
#endif

namespace Velto::Pellora {

void PopupButton::OpenSpecifiedPopup() { SceneManager::Instance().OpenPopup(popupScene); }

} // namespace Velto::Pellora

namespace Velto {

void RateButton::OpenExternalRatingUI() { Pellora::SceneManager::Instance().OpenPopup(Pellora::Scenes::RatePopUp); }

const char* VersionLabel::ApplicationVersion() { return PELLORA_VERSION; }

void VersionLabel::Start()
{
    if (Platform::Label* label = lbVersion.Get())
        label->text = std::string("v") + ApplicationVersion();
}

} // namespace Velto
