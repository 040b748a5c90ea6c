#pragma once
// The MessageBoxPopup pop-up: a message and up to two buttons, each showing only when its text
// is given, laid out side by side (one alone stands centred). A click runs that button's action
// and closes the box. Opened with a MessageBoxDataModel (the exit question, short notices);
// destroyed by the kit when it closes.

#include "platform/engine/Object.h"
#include "platform/scenestack/SceneController.h"
#include "progression/MessageBoxDataModel.h"

#include <optional>

namespace Velto::Platform {
class Button;
class Engine;
class GameObject;
class GridLayout;
class Label;
} // namespace Velto::Platform

namespace Velto::Pellora {

class MessageBoxController final : public Platform::SceneController {
public:
    static void BuildScene(Platform::Engine& engine, Platform::GameObject& root);

    Platform::Handle<Platform::Label> lbMessage;
    Platform::Handle<Platform::Button> btnYes;
    Platform::Handle<Platform::Label> lbYesButton;
    Platform::Handle<Platform::Button> btnNo;
    Platform::Handle<Platform::Label> lbNoButton;
    Platform::Handle<Platform::GridLayout> buttonContainer;
    Platform::Handle<Platform::GameObject> tf; // where hidden buttons are parked
    std::optional<MessageBoxDataModel> data;

    void OnSet(const std::any& data) override;
    void RefreshUI();
    void OnYesButtonClicked();
    void OnNoButtonClicked();

    const char* TypeName() const override { return "MessageBoxController"; }

private:
    void ShowButton(Platform::Button* button, Platform::Label* label, const std::string& text);
    // Runs the action, then closes the top pop-up.
    void Run(const std::function<void()>& action);
};

} // namespace Velto::Pellora
