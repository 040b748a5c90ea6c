#pragma once
// The ChooseLanguagePopUp pop-up, opened from the settings screen: one item per language of the
// localization table, each named in its own script, the current one marked. A click selects the
// language and announces it on the bus; the announcement picks the font of the language's
// script and marks the items again. Destroyed by the kit when it closes.

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/scenestack/SceneController.h"
#include "progression/bus/Message.h"

#include <string>
#include <vector>

namespace Velto::Platform {
class Button;
class Engine;
class GameObject;
class Label;
} // namespace Velto::Platform

namespace Velto::Pellora {

// One language of the pop-up. `language` is the name the localization table gives it.
class ChooseLanguageItemView final : public Platform::Component {
public:
    Platform::Handle<Platform::Label> lbLanguage;
    Platform::Handle<Platform::GameObject> selected;
    Platform::Handle<Platform::GameObject> chooseLanuage;
    Platform::Handle<Platform::Button> btnChoose;
    std::string language;
    std::string nativeName; // what the item reads: the language's name in its own script

    // Shows the name, and the mark when `current` names this language in any letter case.
    void Mark(const std::string& current);

    const char* TypeName() const override { return "ChooseLanguageItemView"; }
};

class ChooseLanguagePopUp final : public Platform::SceneController {
public:
    struct LanguageName {
        const char* language;
        const char* nativeName;
    };
    static const std::vector<LanguageName>& Languages();

    static void BuildScene(Platform::Engine& engine, Platform::GameObject& root);

    std::vector<Platform::Handle<ChooseLanguageItemView>> listLanguage;

    void OnEnable() override;
    void OnDisable() override;
    void ChooseLanguageClick(ChooseLanguageItemView& item);
    void OnLanguageChanged(const Utils::MessageBus::Message& message);
    void ClosePopUp();

    const char* TypeName() const override { return "ChooseLanguagePopUp"; }

private:
    void MarkItems(const std::string& current);
};

} // namespace Velto::Pellora
