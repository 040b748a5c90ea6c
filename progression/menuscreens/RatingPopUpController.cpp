/*
 * Builds the rating pop-up and drives it from the chosen number of stars. A star click goes to
 * Rating, which lights the stars and then either reveals the feedback options or starts a routine
 * that opens the page and closes the pop-up. The option toggles decide whether the send button
 * shows, and sending swaps the star text for a thank-you before a delayed close. currentRate
 * carries the last choice over to the rate button, and OnEnable puts all of this back to its
 * starting state.
 */
#include "progression/menuscreens/RatingPopUpController.h"

#include "platform/engine/Device.h"
#include "platform/engine/Engine.h"
#include "platform/render/Label.h"
#include "platform/ui/Button.h"
#include "platform/ui/Localization.h"
#include "platform/ui/Panel.h"
#include "platform/ui/TextInput.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/Widgets.h"
#include "progression/SceneManager.h"
#include "progression/menuscreens/MenuLook.h"

#include <algorithm>

#ifndef PELLORA_STORE_PAGE
// Applies only when the build has not defined the macro itself.
#define PELLORA_STORE_PAGE ""
#endif

using namespace Velto::Platform;
namespace MenuLook = Velto::Pellora::MenuLook;

// An option whose toggle is gone counts as unchecked.
bool RatingOptionFeedbackItem::IsChecked() const
{
    const Toggle* box = toggle.Get();
    return box && box->IsOn();
}

std::string RatingOptionFeedbackItem::Comment() const
{
    if (const TextInput* input = inputText.Get())
        return input->Text();
    const Label* label = lbOption.Get();
    return label ? label->text : std::string();
}

const char* RatingPopUpController::StorePage() { return PELLORA_STORE_PAGE; }

void RatingPopUpController::BuildScene(Engine&, GameObject& root)
{
    Panel& box = Ui::CreatePanel(root, "Box", { 500, 700 }, MenuLook::BOX, 28);
    GameObject& content = box.GetGameObject();
    Ui::CreateLabel(content, "Title", Velto::Platform::Ui::Key { "pu_rate_title" }, 38, Color::White(), { 0, 290 });
    RatingPopUpController& controller = Ui::CreateNode(root, "Controller").AddComponent<RatingPopUpController>();
    const Handle<RatingPopUpController> self(&controller);

    for (int i = 0; i < 5; ++i) {
        Ui::ButtonStyle style;
        style.size = { 76, 76 };
        style.color = MenuLook::ROW;
        // Centred on the middle star: i = 0 gives (0 - 2) * 86 = -172, i = 2 gives 0 and i = 4
        // gives 172.
        Button& star = Ui::CreateButton(content, "Star", style, "\u2606", { (static_cast<float>(i) - 2) * 86.0f, 190 });
        RateItemView& view = star.GetGameObject().AddComponent<RateItemView>();
        // Counted from 1, so it can be compared directly with the number of stars in Rating.
        view.index = i + 1;
        view.starActive = &Ui::CreateLabel(star.GetGameObject(), "Lit", "\u2605", 52, MenuLook::GOLD).GetGameObject();
        // The number is captured by value, since the handler outlives this pass of the loop.
        star.AddClickHandler([self, n = view.index] {
            if (RatingPopUpController* popup = self.Get())
                popup->OnStarClick(n);
        });
        controller.rateItem.emplace_back(&view);
    }
    controller.starLabel = &Ui::CreateLabel(content, "StarLabel", std::string(), 28, MenuLook::TEXT, { 0, 115 });

    GameObject& options = Ui::CreateNode(content, "Options", { 0, -20 });
    const char* optionKeys[] = { "pu_rate_option_songs", "pu_rate_option_hard", "pu_rate_option_sound" };
    // The options go down in steps of 76, at 50, -26 and -102 within their node; with a height of
    // 64 that leaves a gap of 12.
    float y = 50;
    for (const char* key : optionKeys) {
        Ui::ButtonStyle style;
        style.size = { 420, 64 };
        style.color = MenuLook::ROW;
        style.fontSize = 24;
        Toggle& toggle = Ui::CreateToggle(options, key, style, Velto::Platform::Ui::Key { key }, { 0, y });
        RatingOptionFeedbackItem& item = toggle.GetGameObject().AddComponent<RatingOptionFeedbackItem>();
        item.toggle = &toggle;
        item.lbOption = toggle.GetGameObject().Find("text")->GetComponent<Label>();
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
    Button& rate = Ui::CreateButton(content, "Rate", action, Velto::Platform::Ui::Key { "pu_rate_btn_rate" }, { -110, -280 });
    rate.AddClickHandler([self] {
        if (RatingPopUpController* popup = self.Get())
            popup->RatingClick();
    });
    Button& send = Ui::CreateButton(content, "Send", action, Velto::Platform::Ui::Key { "pu_rate_btn_send" }, { 110, -280 });
    send.AddClickHandler([self] {
        if (RatingPopUpController* popup = self.Get())
            popup->SendFeedbackClick();
    });
    controller.btnSendRating = &send.GetGameObject();
    Ui::ButtonStyle close;
    close.size = { 64, 64 };
    close.color = MenuLook::QUIET;
    Ui::CreateButton(content, "Close", close, "\u2715", { 205, 300 }).AddClickHandler([self] {
        if (RatingPopUpController* popup = self.Get())
            popup->CloseScene();
    });
}

// Clears the toggles without notifying, so OnFeedbackOptionChanged does not run and the send
// button has to be hidden here by hand. Rating(0) only puts out the stars and empties the text; it
// returns before it could show options or open the page.
void RatingPopUpController::OnEnable()
{
    for (const auto& handle : listRatingOption)
        if (RatingOptionFeedbackItem* option = handle.Get())
            if (Toggle* toggle = option->toggle.Get())
                toggle->SetIsOn(false, ToggleNotify::No);
    Rating(0);
    if (GameObject* options = showFeedbackOption.Get())
        options->SetActive(false);
    if (GameObject* send = btnSendRating.Get())
        send->SetActive(false);
}

bool RatingPopUpController::OptionsShown() const
{
    const GameObject* options = showFeedbackOption.Get();
    return options && options->ActiveSelf();
}

// With 3 stars, the views with index 1 to 3 are lit and 4 and 5 are put out, so a lower choice
// also undoes a higher one. Below 1 the text is cleared and nothing else follows.
void RatingPopUpController::Rating(int stars)
{
    for (const auto& handle : rateItem)
        if (RateItemView* star = handle.Get())
            if (GameObject* lit = star->starActive.Get())
                lit->SetActive(star->index <= stars);
    currentRate = stars;
    Label* label = starLabel.Get();
    if (stars < 1) {
        if (label)
            label->text.clear();
        return;
    }
    if (stars <= 3)
        ShowOptions();
    else
        StartRoutine(C_OpenPageLater());
    // The key is made from the number: 4 stars look up "pu_rate_star4".
    if (label)
        label->text = Localization::Of(GetEngine()).Get("pu_rate_star" + std::to_string(stars));
}

Routine RatingPopUpController::C_OpenPageLater()
{
    // The wait leaves the lit stars and their text on screen before the page opens.
    co_await WaitForRealSeconds { OPEN_PAGE_DELAY_SECONDS };
    OpenStorePage();
    CloseScene();
}

// Uses the last star choice without the delay. No choice yet is 0, which is below 4 and so shows
// the options like a low rating.
void RatingPopUpController::RatingClick()
{
    if (currentRate < 4) {
        ShowOptions();
        return;
    }
    OpenStorePage();
    CloseScene();
}

void RatingPopUpController::OpenStorePage()
{
    linkGame = StorePage();
    // An empty address is not passed to the device; the callers close the pop-up either way.
    if (!linkGame.empty())
        GetEngine().GetDevice().OpenURL(linkGame);
}

void RatingPopUpController::ShowOptions()
{
    if (GameObject* options = showFeedbackOption.Get())
        options->SetActive(true);
}

// An empty list or expired handles give false.
bool RatingPopUpController::AnyOptionChecked() const
{
    return std::any_of(listRatingOption.begin(), listRatingOption.end(), [](const auto& handle) {
        const RatingOptionFeedbackItem* option = handle.Get();
        return option && option->IsChecked();
    });
}

// Looks at all the options, not just the changed one: with two checked, unchecking one keeps the
// send button.
void RatingPopUpController::OnFeedbackOptionChanged()
{
    if (GameObject* send = btnSendRating.Get())
        send->SetActive(AnyOptionChecked());
}

void RatingPopUpController::SendFeedbackClick()
{
    if (GameObject* send = btnSendRating.Get())
        send->SetActive(false);
    if (Label* label = starLabel.Get())
        label->text = Localization::Of(GetEngine()).Get("pu_rate_thanks");
    StartRoutine(C_CloseLater(SEND_CLOSE_DELAY_SECONDS));
}

// The seconds are taken by value, so the routine keeps its own copy across the wait; a reference
// could dangle by then.
Routine RatingPopUpController::C_CloseLater(float seconds)
{
    co_await WaitForRealSeconds { seconds };
    CloseScene();
}

void RatingPopUpController::CloseScene() { Velto::Pellora::SceneManager::Instance().CloseScene(); }
