#pragma once
// The FeedbackPopup pop-up, a song-request form: a message of at least 8 characters and an
// optional e-mail address (checked once it has 4 characters or more). A valid request thanks
// the player and closes; nothing is sent anywhere. Opened from the settings screen, with a
// FeedbackDataModel to change its texts or without one; destroyed when it closes.

#include "platform/engine/Object.h"
#include "platform/scenestack/SceneController.h"

#include <string>
#include <string_view>

namespace Velto::Platform {
class Button;
class Engine;
class GameObject;
class Label;
class TextInput;
} // namespace Velto::Platform

namespace Velto::Pellora {

struct FeedbackDataModel {
    std::string title;
    std::string subtitle;
    std::string buttonLabel;
    std::string type;
};

class FeedbackPopupController final : public Platform::SceneController {
public:
    static constexpr std::size_t MIN_MESSAGE_LENGTH = 8;
    static constexpr std::size_t EMAIL_CHECK_LENGTH = 4;

    struct Validation {
        bool messageValid;
        bool emailValid;
        bool Valid() const { return messageValid && emailValid; }
    };
    // Lengths count characters, not bytes.
    static Validation Validate(std::string_view message, std::string_view email);

    static void BuildScene(Platform::Engine& engine, Platform::GameObject& root);

    Platform::Handle<Platform::Label> title;
    Platform::Handle<Platform::Label> subTitle;
    Platform::Handle<Platform::TextInput> txtMessage;
    Platform::Handle<Platform::TextInput> txtEmail;
    Platform::Handle<Platform::Label> lbSubmitButton;
    Platform::Handle<Platform::Button> btnSubmit;
    float waitBeforeDone { 1.0f };
    float waitBeforeClose { 0.25f };

    void OnSet(const std::any& data) override;
    void OnSubmitButtonClicked();
    void OnCloseButtonClicked();

    // The text being typed stays, and its centred box fits any window.
    Platform::SceneRebuild RebuildForNewShape() const override { return Platform::SceneRebuild::KeepWhileShown; }

    const char* TypeName() const override { return "FeedbackPopupController"; }

private:
    Platform::Routine C_Close();
    static void MarkInvalid(Platform::TextInput* input, const std::string& placeholder);
};

} // namespace Velto::Pellora
