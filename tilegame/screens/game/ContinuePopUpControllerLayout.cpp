// The layout of the ContinuePopup pop-up: a box with the countdown, the star or crown strip, the
// two messages, the price and the two choices.

#include "platform/engine/Engine.h"
#include "platform/render/Image.h"
#include "platform/render/Label.h"
#include "platform/ui/Button.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Theme.h"
#include "platform/ui/Widgets.h"
#include "tilegame/play/RecordView.h"
#include "tilegame/screens/game/ContinuePopUpController.h"
#include "tilegame/screens/game/CountdownView.h"

namespace Velto::Pellora {

using namespace Platform;

namespace {

// Lays three marks in a row around the strip's centre, at x -60, 0 and 60 for i = 0, 1 and 2. They
// enter items from left to right, and the strip is hidden only after all three are in.
RecordView& BuildStrip(GameObject& parent, const char* name, const char* mark, Vec2 position)
{
    GameObject& object = Ui::CreateNode(parent, name, position);
    RecordView& strip = object.AddComponent<RecordView>();
    for (int i = 0; i < 3; ++i)
        strip.items.push_back(
            &Ui::CreateLabel(object, "mark", mark, Theme::TYPE_MARK_LARGE, Theme::STAR_ON, { (static_cast<float>(i) - 1) * 60.0f, 0 }));
    strip.HideImmediately();
    return strip;
}

// Both messages sit at the same place, which works because OnSet shows at most one of them. The
// text stays empty until then, and lines wrap at 420, inside the box's width of 480.
Label& BuildMessage(GameObject& parent, const char* name)
{
    Label& label = Ui::CreateLabel(parent, name, std::string(), Theme::TYPE_BODY, Theme::TEXT_MUTED, { 0, -20 });
    label.wrapWidth = 420;
    return label;
}

} // namespace

// Builds the visible parts first, then the controller, and joins them through handles. OnSet later
// fills in the price and message, so the texts given to those labels here are only starting
// values.
void ContinuePopUpController::BuildScene(Engine&, GameObject& root)
{
    Panel& box = Ui::CreatePanel(root, "Box", { 480, 640 }, Theme::POPUP_BOX, Theme::RADIUS_POPUP, { 0, 10 });
    GameObject& content = box.GetGameObject();
    Ui::CreateLabel(content, "Title", Ui::Key { "pu_continue_title" }, Theme::TYPE_TITLE, Theme::TEXT, { 0, 260 });

    GameObject& timer = Ui::CreateNode(content, "Countdown", { 0, 150 });
    CountdownView& countdown = timer.AddComponent<CountdownView>();
    countdown.lbCountdown = &Ui::CreateLabel(timer, "Seconds", "8", Theme::TYPE_DISPLAY, Theme::TEXT, { 0, 20 });
    Ui::CreateImage(timer, "Track", { 300, 14 }, Theme::PROGRESS_TRACK, { 0, -48 });
    // Same size and place as the track, so the bar covers it as it fills. It starts empty, and
    // CountdownView moves the fill amount from 0 to 1.
    Image& elapsed = Ui::CreateImage(timer, "Elapsed", { 300, 14 }, Theme::PLAY_SCORE, { 0, -48 });
    elapsed.fillMethod = FillMethod::Horizontal;
    elapsed.fillAmount = 0;
    countdown.spriteCountdown = &elapsed;

    // Stars and crowns share one position; OnSet switches on only the strip that holds the next
    // goal.
    RecordView& stars = BuildStrip(content, "Stars", "\u2605", { 0, 50 });
    RecordView& crowns = BuildStrip(content, "Crowns", "\u265B", { 0, 50 });
    Label& supportive = BuildMessage(content, "Supportive");
    Label& encourage = BuildMessage(content, "Encourage");

    GameObject& price = Ui::CreateNode(content, "Price", { 0, -95 });
    Ui::CreateLabel(price, "Gem", "\u25C6", Theme::TYPE_MARK, Theme::DIAMOND, { -40, 0 });
    // Left alignment lets a longer price grow away from the gem instead of over it.
    Label& amount = Ui::CreateLabel(price, "Amount", "x 0", Theme::TYPE_MARK, Theme::TEXT, { -10, 0 }, HorizontalAlignment::Left);

    Ui::ButtonStyle style;
    style.size = { 320, 84 };
    Button& proceed = Ui::CreateButton(content, "Continue", style, Ui::Key { "btn_continue" }, { 0, -180 });
    // The style object is reused, so the continue button must be created before its size and
    // colour are changed for the finish button.
    style.size = { 320, 70 };
    style.color = Theme::BUTTON_SECONDARY;
    Button& finish = Ui::CreateButton(content, "Finish", style, Ui::Key { "btn_no_thanks" }, { 0, -270 });

    // Made last, so its countdown and labels are switched on before it is enabled.
    ContinuePopUpController& controller = Ui::CreateNode(root, "Controller").AddComponent<ContinuePopUpController>();
    // The controller tests these handles before using them, so a part left unset here would simply
    // stay unfilled, with no error to show for it.
    controller.countdown = &countdown;
    controller.starView = &stars;
    controller.crownView = &crowns;
    controller.lbSupportiveMessage = &supportive;
    controller.lbEncourageMessage = &encourage;
    controller.lbPriceToContinue = &amount;

    // The click handlers belong to the buttons, not to the controller, so they hold a handle and
    // do nothing once it is gone.
    const Handle<ContinuePopUpController> self(&controller);
    proceed.AddClickHandler([self] {
        if (ContinuePopUpController* popup = self.Get())
            popup->ContinueGame();
    });
    finish.AddClickHandler([self] {
        if (ContinuePopUpController* popup = self.Get())
            popup->FinishGame();
    });
}

} // namespace Velto::Pellora
