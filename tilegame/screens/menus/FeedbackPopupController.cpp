/*
 * Checks a form with a message and an optional e-mail address, and closes its scene once both are
 * accepted. OnSet first puts the caller's texts over the localized ones. A click on submit passes
 * both fields through Validate; a field that fails is emptied and shows its error as the
 * placeholder, and when both pass, C_Close shows two captions in turn on the button and then
 * closes. The close button leaves at once, also during the waits of C_Close.
 */
#include "tilegame/screens/menus/FeedbackPopupController.h"

#include "platform/engine/Engine.h"
#include "platform/render/Label.h"
#include "platform/ui/Button.h"
#include "platform/ui/Localization.h"
#include "platform/ui/LocalizedLabel.h"
#include "platform/ui/TextInput.h"
#include "platform/ui/Theme.h"
#include "progression/SceneManager.h"

#include <algorithm>

namespace Velto::Pellora {

using namespace Platform;

namespace {

// Counts the UTF-8 bytes that do not continue a character, which are those whose top two bits are
// not 10. "né" is the bytes 6E C3 A9; A9 & C0 gives 80 and is skipped, so the count is 2.
std::size_t CodePoints(std::string_view text)
{
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

} // namespace

FeedbackPopupController::Validation FeedbackPopupController::Validate(std::string_view message, std::string_view email)
{
    Validation result { CodePoints(message) >= MIN_MESSAGE_LENGTH, true };
    if (CodePoints(email) >= EMAIL_CHECK_LENGTH)
        result.emailValid = email.find('@') != std::string_view::npos && email.find('.') != std::string_view::npos;
    return result;
}

void FeedbackPopupController::OnSet(const std::any& data)
{
    // Data of another type, or none, gives null here, and the localized texts stay.
    const auto* model = std::any_cast<FeedbackDataModel>(&data);
    if (!model)
        return;
    if (Button* submit = btnSubmit.Get())
        submit->SetInteractable(true);
    // A label given a text of its own stops following its localization key.
    const auto show = [](Label* label, const std::string& text) {
        if (!label)
            return;
        if (auto* localized = label->GetGameObject().GetComponent<LocalizedLabel>())
            localized->SetEnabled(false);
        label->text = text;
    };
    show(title.Get(), model->title);
    show(subTitle.Get(), model->subtitle);
    show(lbSubmitButton.Get(), model->buttonLabel);
    if (TextInput* message = txtMessage.Get())
        message->SetText("");
}

void FeedbackPopupController::MarkInvalid(TextInput* input, const std::string& placeholder)
{
    if (!input)
        return;
    input->SetPlaceholder(placeholder);
    input->placeholderColor = Theme::WARNING;
}

void FeedbackPopupController::OnSubmitButtonClicked()
{
    TextInput* message = txtMessage.Get();
    TextInput* email = txtEmail.Get();
    const Validation check = Validate(message ? message->Text() : std::string(), email ? email->Text() : std::string());
    const Localization& text = Localization::Of(GetEngine());
    if (!check.messageValid) {
        MarkInvalid(message, text.Get("pu_requestsong_megss"));
        if (message)
            message->SetText("");
    }
    if (!check.emailValid) {
        MarkInvalid(email, text.Get("pu_requestsong_email_megss"));
        if (email)
            email->SetText("");
    }
    if (check.Valid())
        StartRoutine(C_Close());
}

Routine FeedbackPopupController::C_Close()
{
    const Localization& text = Localization::Of(GetEngine());
    // Keeps a second click from starting another C_Close during the waits, which take 1 + 0.25
    // seconds by default.
    if (Button* submit = btnSubmit.Get())
        submit->SetInteractable(false);
    if (auto* localized = lbSubmitButton ? lbSubmitButton->GetGameObject().GetComponent<LocalizedLabel>() : nullptr)
        localized->SetEnabled(false);
    if (Label* label = lbSubmitButton.Get())
        label->text = text.Get("pu_requestsong_btn_submit");
    co_await WaitForRealSeconds { waitBeforeDone };
    if (Label* label = lbSubmitButton.Get())
        label->text = text.Get("pu_requestsong_btn_done");
    co_await WaitForRealSeconds { waitBeforeClose };
    SceneManager::Instance().CloseScene();
}

void FeedbackPopupController::OnCloseButtonClicked()
{
    // Ends a C_Close that is still waiting, so that it does not go on to call CloseScene as well.
    StopAllRoutines();
    SceneManager::Instance().CloseScene();
}

} // namespace Velto::Pellora
