// The layout of the FeedbackPopup pop-up: a box with the title and its line, the message and
// e-mail fields, the send button and the close button.

#include "platform/engine/GameObject.h"
#include "platform/render/Label.h"
#include "platform/ui/Button.h"
#include "platform/ui/Panel.h"
#include "platform/ui/TextInput.h"
#include "platform/ui/Theme.h"
#include "platform/ui/Widgets.h"
#include "tilegame/screens/menus/FeedbackPopupController.h"
#include "tilegame/screens/progress/ScreenParts.h"

namespace Velto::Pellora {

using namespace Platform;

namespace {

// Measured from the box's centre: in a box of 500 by 560 the button's centre lies 250 - 205 = 45
// from the right edge and 280 - 240 = 40 from the top. The title's width limit is worked out from
// it too, so moving the button also changes how wide a title may be.
constexpr Vec2 CLOSE_POSITION { 205, 240 };

} // namespace

void FeedbackPopupController::BuildScene(Engine&, GameObject& root)
{
    Panel& box = Ui::CreatePanel(root, "Box", { 500, 560 }, Theme::POPUP_BOX, Theme::RADIUS_POPUP);
    GameObject& content = box.GetGameObject();
    Label& heading = ScreenParts::KeyLabel(content, "Title", "pu_requestsong_title", Theme::TYPE_POPUP_TITLE, Theme::TEXT, { 0, 220 });
    Label& subheading = ScreenParts::KeyLabel(content, "Subtitle", "pu_requestsong_subtitle", Theme::TYPE_BODY, Theme::TEXT_MUTED, { 0, 160 });
    // A long title in some language is drawn smaller rather than under the close button.
    heading.maxWidth = 2 * (CLOSE_POSITION.x - Theme::MIN_TARGET / 2 - Theme::SPACE_S);
    subheading.wrapWidth = 440;
    // Both fields are 72 high: this one spans 106 down to 34 and the e-mail field 6 down to -66,
    // which leaves 28 between them.
    TextInput& message = Ui::CreateTextInput(content, "Message", { 440, 72 }, Ui::Key { "pu_requestsong_message_hint" }, Theme::TYPE_BODY, { 0, 70 });
    // Must stay at or above MIN_MESSAGE_LENGTH, or no typed message could pass Validate.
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
    // Needs the button to carry its caption on a child named "text"; OnSet and C_Close rewrite
    // this label.
    controller.lbSubmitButton = submit.GetGameObject().Find("text")->GetComponent<Label>();
    // The click handlers hold a handle, not a reference, so a click that arrives once the form is
    // gone does nothing.
    const Handle<FeedbackPopupController> self(&controller);
    submit.AddClickHandler([self] {
        if (FeedbackPopupController* form = self.Get())
            form->OnSubmitButtonClicked();
    });
    Ui::ButtonStyle close;
    close.size = { Theme::MIN_TARGET, Theme::MIN_TARGET };
    close.color = Theme::BUTTON_SECONDARY;
    Ui::CreateButton(content, "Close", close, "\u2715", CLOSE_POSITION).AddClickHandler([self] {
        if (FeedbackPopupController* form = self.Get())
            form->OnCloseButtonClicked();
    });
}

} // namespace Velto::Pellora
