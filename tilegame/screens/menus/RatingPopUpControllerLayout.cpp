// The layout of the RatePopUp pop-up: a box with the title, the five stars (each an unlit star
// under a lit one), the line under them, the feedback options, the rate, send and close buttons;
// and where they stand in the compact box and in the taller one that shows the options.

#include "platform/engine/GameObject.h"
#include "platform/render/Label.h"
#include "platform/ui/Button.h"
#include "platform/ui/LocalizedLabel.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Theme.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/Widgets.h"
#include "tilegame/screens/menus/RatingPopUpController.h"

using namespace Velto::Platform;

namespace {

// The width is the same in both layouts and only the height changes. The title's wrap width and
// the close button's x are derived from it too.
constexpr float BOX_WIDTH = 500;
constexpr float CLOSE_SIZE = 64;
constexpr float EDGE = 18; // from the box's edge to the close button
// Where the parts stand, from the box's centre, in the compact box and in the one with options.
struct Places {
    // Offsets count upward from the box's centre, so a change of height needs new offsets for the
    // parts to keep their distance from the edges: the title is 85 below the top edge in both
    // layouts (220 - 135 and 330 - 245).
    float height, title, stars, label, options, buttons;
};
constexpr Places COMPACT { 440, 135, 35, -40, 0, -145 };
// With the options centred at -68, their three rows reach from 40 down to -176. That clears the
// line at 75 and the buttons, whose top edge is at -250 + 36 = -214.
constexpr Places WITH_OPTIONS { 660, 245, 145, 75, -68, -250 };
constexpr float BUTTON_GAP = 20;

// Keeps the object's x and sets z to 0. Null is passed over, so LayOut can hand in whatever its
// handles give.
void PlaceY(GameObject* object, float y)
{
    if (object)
        object->GetTransform().SetLocalPosition({ object->GetTransform().LocalPosition().x, y, 0 });
}

} // namespace

// Builds the box and its contents, gives the controller a handle to each part it works with, and
// ends in LayOut, which reads those handles and so has to come last. The controller sits on its
// own node beside the box. The click handlers hold a handle to it and do nothing when that gives
// null, as the pop-up is destroyed on closing.
void RatingPopUpController::BuildScene(Engine&, GameObject& root)
{
    Panel& frame = Ui::CreatePanel(root, "Box", { BOX_WIDTH, COMPACT.height }, Theme::POPUP_BOX, Theme::RADIUS_POPUP);
    GameObject& content = frame.GetGameObject();
    // Two lines rather than under the close button.
    GameObject& heading = Ui::CreateLabel(content, "Title", Velto::Platform::Ui::Key { "pu_rate_title" }, Theme::TYPE_POPUP_TITLE, Theme::TEXT,
        { 0, COMPACT.title })
                              .GetGameObject();
    // The close button's room is taken off both sides so the title stays centred: 500 - 2 * (18 +
    // 64 + 18) leaves 300, which ends 150 from the centre, short of the button's left edge at 168.
    if (Label* text = heading.GetComponent<Label>())
        text->wrapWidth = BOX_WIDTH - 2 * (EDGE + CLOSE_SIZE + EDGE);
    RatingPopUpController& controller = Ui::CreateNode(root, "Controller").AddComponent<RatingPopUpController>();
    const Handle<RatingPopUpController> self(&controller);
    controller.box = &frame;
    controller.title = &heading;

    GameObject& starRow = Ui::CreateNode(content, "Stars", { 0, COMPACT.stars });
    controller.stars = &starRow;
    for (int i = 0; i < 5; ++i) {
        Ui::ButtonStyle style;
        style.size = { 76, 76 };
        // The unlit star, a little smaller than the lit one laid over it, so that one covers it whole.
        style.fontSize = Theme::TYPE_MARK_LARGE * 0.85f;
        style.color = Theme::ROW;
        // Taking 2 from i centres the row: x runs -172, -86, 0, 86, 172, leaving 10 between stars
        // 76 wide.
        Button& star = Ui::CreateButton(starRow, "Star", style, "\u2606", { (static_cast<float>(i) - 2) * 86.0f, 0 });
        RateItemView& view = star.GetGameObject().AddComponent<RateItemView>();
        view.index = i + 1;
        view.starActive = &Ui::CreateLabel(star.GetGameObject(), "Lit", "\u2605", Theme::TYPE_MARK_LARGE, Theme::STAR_ON).GetGameObject();
        // The handler takes its own copy of the 1-based index, so the third star calls
        // OnStarClick(3).
        star.AddClickHandler([self, n = view.index] {
            if (RatingPopUpController* popup = self.Get())
                popup->OnStarClick(n);
        });
        controller.rateItem.emplace_back(&view);
    }
    controller.starLabel = &Ui::CreateLabel(content, "StarLabel", std::string(), Theme::TYPE_BODY, Theme::TEXT, { 0, COMPACT.label });

    // Placed once, for the tall box: LayOut uses that box whenever the options show, and never
    // moves this node.
    GameObject& options = Ui::CreateNode(content, "Options", { 0, WITH_OPTIONS.options });
    const char* optionKeys[] = { "pu_rate_option_songs", "pu_rate_option_hard", "pu_rate_option_sound" };
    // The row centres are 76, 0 and -76, with 12 between rows 64 high. A fourth row would run into
    // the buttons, so adding one means changing WITH_OPTIONS as well.
    float y = 76;
    for (const char* key : optionKeys) {
        Ui::ButtonStyle style;
        style.size = { 420, 64 };
        style.color = Theme::ROW;
        style.fontSize = Theme::TYPE_BODY;
        Toggle& toggle = Ui::CreateToggle(options, key, style, Velto::Platform::Ui::Key { key }, { 0, y });
        RatingOptionFeedbackItem& item = toggle.GetGameObject().AddComponent<RatingOptionFeedbackItem>();
        item.toggle = &toggle;
        // No inputText is set for these items, so Comment() answers with this label's text.
        item.lbOption = toggle.GetGameObject().Find("text")->GetComponent<Label>();
        // The new value is ignored, because the send button depends on all the options together
        // and not on the one just changed.
        toggle.AddValueChangedHandler([self](bool) {
            if (RatingPopUpController* popup = self.Get())
                popup->OnFeedbackOptionChanged();
        });
        controller.listRatingOption.emplace_back(&item);
        y -= 76;
    }
    controller.showFeedbackOption = &options;

    Ui::ButtonStyle action;
    action.size = { 200, 72 };
    Button& rate = Ui::CreateButton(content, "Rate", action, Velto::Platform::Ui::Key { "pu_rate_btn_rate" }, { 0, COMPACT.buttons });
    rate.AddClickHandler([self] {
        if (RatingPopUpController* popup = self.Get())
            popup->RatingClick();
    });
    controller.btnRate = &rate.GetGameObject();
    // Starts on the same spot as the rate button; LayOut moves them apart.
    Button& send = Ui::CreateButton(content, "Send", action, Velto::Platform::Ui::Key { "pu_rate_btn_send" }, { 0, COMPACT.buttons });
    send.AddClickHandler([self] {
        if (RatingPopUpController* popup = self.Get())
            popup->SendFeedbackClick();
    });
    controller.btnSendRating = &send.GetGameObject();
    Ui::ButtonStyle close;
    close.size = { CLOSE_SIZE, CLOSE_SIZE };
    close.color = Theme::BUTTON_SECONDARY;
    Button& closer = Ui::CreateButton(content, "Close", close, "\u2715", { 0, 0 });
    closer.AddClickHandler([self] {
        if (RatingPopUpController* popup = self.Get())
            popup->CloseScene();
    });
    controller.btnClose = &closer.GetGameObject();
    controller.LayOut();
}

// Works only from what is switched on at the moment of the call, so it has to run again after the
// options or the send button are shown or hidden.
void RatingPopUpController::LayOut()
{
    const Places& at = OptionsShown() ? WITH_OPTIONS : COMPACT;
    if (Panel* frame = box.Get())
        frame->SetSize({ BOX_WIDTH, at.height });
    PlaceY(title.Get(), at.title);
    PlaceY(stars.Get(), at.stars);
    PlaceY(starLabel ? &starLabel->GetGameObject() : nullptr, at.label);
    // Keeps the button in the top right corner as the box grows: x is 200 in both layouts, y is
    // 170 in the compact one and 280 in the tall one.
    if (GameObject* close = btnClose.Get())
        close->GetTransform().SetLocalPosition({ BOX_WIDTH / 2 - EDGE - CLOSE_SIZE / 2, at.height / 2 - EDGE - CLOSE_SIZE / 2, 0 });
    GameObject* rate = btnRate.Get();
    GameObject* send = btnSendRating.Get();
    const bool both = send && send->ActiveSelf();
    // The 200 repeats the width given to both buttons in BuildScene and must change with it. Half
    // of 200 + 20 is 110, so centres at -110 and 110 leave the gap of 20.
    const float half = (200 + BUTTON_GAP) / 2;
    if (rate)
        rate->GetTransform().SetLocalPosition({ both ? -half : 0, at.buttons, 0 });
    if (send)
        send->GetTransform().SetLocalPosition({ half, at.buttons, 0 });
}
