#include "tilegame/screens/menus/FeedbackPopupController.h"

#include "platform/engine/Engine.h"
#include "platform/render/Label.h"
#include "platform/ui/Button.h"
#include "platform/ui/Localization.h"
#include "platform/ui/LocalizedLabel.h"
#include "platform/ui/Panel.h"
#include "platform/ui/TextInput.h"
#include "platform/ui/Theme.h"
#include "platform/ui/Widgets.h"
#include "progression/SceneManager.h"
#include "tilegame/screens/progress/ScreenParts.h"

#include <algorithm>

namespace Velto::Pellora {

using namespace Platform;

namespace {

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

void FeedbackPopupController::BuildScene(Engine&, GameObject& root)
{
    Panel& box = Ui::CreatePanel(root, "Box", { 500, 560 }, Theme::POPUP_BOX, 28);
    GameObject& content = box.GetGameObject();
    Label& heading = ScreenParts::KeyLabel(content, "Title", "pu_requestsong_title", Theme::TYPE_TITLE, Color::White(), { 0, 220 });
    Label& subheading = ScreenParts::KeyLabel(content, "Subtitle", "pu_requestsong_subtitle", Theme::TYPE_BODY, Theme::TEXT_MUTED, { 0, 160 });
    subheading.wrapWidth = 440;
    TextInput& message = Ui::CreateTextInput(content, "Message", { 440, 72 }, Ui::Key { "pu_requestsong_message_hint" }, Theme::TYPE_BODY, { 0, 70 });
    message.maxLength = 200;
    TextInput& email = Ui::CreateTextInput(content, "Email", { 440, 72 }, Ui::Key { "pu_requestsong_email_hint" }, Theme::TYPE_BODY, { 0, -30 });
    email.maxLength = 120;
    Ui::ButtonStyle style;
    style.size = { 300, 76 };
    Button& submit = Ui::CreateButton(content, "Submit", style, Ui::Key { "pu_requestsong_btn_send" }, { 0, -170 });

    FeedbackPopupController& controller = Ui::CreateNode(root, "Controller").AddComponent<FeedbackPopupController>();
    controller.title = &heading;
    controller.subTitle = &subheading;
    controller.txtMessage = &message;
    controller.txtEmail = &email;
    controller.btnSubmit = &submit;
    controller.lbSubmitButton = submit.GetGameObject().Find("text")->GetComponent<Label>();
    const Handle<FeedbackPopupController> self(&controller);
    submit.AddClickHandler([self] {
        if (FeedbackPopupController* form = self.Get())
            form->OnSubmitButtonClicked();
    });
    Ui::ButtonStyle close;
    close.size = { Theme::MIN_TARGET, Theme::MIN_TARGET };
    close.color = Theme::BUTTON_SECONDARY;
    Ui::CreateButton(content, "Close", close, "\u2715", { 205, 240 }).AddClickHandler([self] {
        if (FeedbackPopupController* form = self.Get())
            form->OnCloseButtonClicked();
    });
}

void FeedbackPopupController::OnSet(const std::any& data)
{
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
    StopAllRoutines();
    SceneManager::Instance().CloseScene();
}

} // namespace Velto::Pellora
