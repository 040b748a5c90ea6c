/*
 * Takes a star rating and branches on it: one to three stars show the feedback options, four or
 * more open the store page and close the pop-up. currentRate keeps the choice for RatingClick,
 * which takes the same branch without the delay. Steps that show or hide the options or the send
 * button end in LayOut.
 */
#include "tilegame/screens/menus/RatingPopUpController.h"

#include "platform/engine/Device.h"
#include "platform/engine/Engine.h"
#include "platform/render/Label.h"
#include "platform/ui/Localization.h"
#include "platform/ui/TextInput.h"
#include "platform/ui/Toggle.h"
#include "progression/SceneManager.h"

#include <algorithm>

#ifndef PELLORA_STORE_PAGE
#define PELLORA_STORE_PAGE ""
#endif

using namespace Velto::Platform;

// A toggle that is missing or gone counts as unchecked.
bool RatingOptionFeedbackItem::IsChecked() const
{
    const Toggle* box = toggle.Get();
    return box && box->IsOn();
}

// An option with an input field yields what was typed, even if blank; the label's text serves only
// options without one.
std::string RatingOptionFeedbackItem::Comment() const
{
    if (const TextInput* input = inputText.Get())
        return input->Text();
    const Label* label = lbOption.Get();
    return label ? label->text : std::string();
}

const char* RatingPopUpController::StorePage() { return PELLORA_STORE_PAGE; }

// Each showing starts afresh. The toggles are cleared without notifying, so their change handlers
// stay out of the reset, and LayOut runs once everything is hidden.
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
    LayOut();
}

bool RatingPopUpController::OptionsShown() const
{
    const GameObject* options = showFeedbackOption.Get();
    return options && options->ActiveSelf();
}

void RatingPopUpController::Rating(int stars)
{
    for (const auto& handle : rateItem)
        if (RateItemView* star = handle.Get())
            if (GameObject* lit = star->starActive.Get()) {
                // With 3 stars, indices up to 3 are lit and index 4 keeps its outline.
                lit->SetActive(star->index <= stars);
                // The lit star takes the place of the outline, so one star shows (and is read).
                if (GameObject* outline = star->GetGameObject().Find("text"))
                    outline->SetActive(star->index > stars);
            }
    currentRate = stars;
    Label* label = starLabel.Get();
    // The reset from OnEnable passes 0 and stops here, before either branch can open anything.
    if (stars < 1) {
        if (label)
            label->text.clear();
        return;
    }
    if (stars <= 3)
        ShowOptions();
    else
        StartRoutine(C_OpenPageLater());
    // Four stars look up "pu_rate_star4", so each rating needs its own text key.
    if (label)
        label->text = Localization::Of(GetEngine()).Get("pu_rate_star" + std::to_string(stars));
}

Routine RatingPopUpController::C_OpenPageLater()
{
    // The pause leaves the chosen stars and their caption visible before the page opens.
    co_await WaitForRealSeconds { OPEN_PAGE_DELAY_SECONDS };
    OpenStorePage();
    CloseScene();
}

void RatingPopUpController::RatingClick()
{
    // An unrated 0 also lands here and shows the options.
    if (currentRate < 4) {
        ShowOptions();
        return;
    }
    OpenStorePage();
    CloseScene();
}

// With no address nothing is opened, and the callers still close the pop-up.
void RatingPopUpController::OpenStorePage()
{
    linkGame = StorePage();
    if (!linkGame.empty())
        GetEngine().GetDevice().OpenURL(linkGame);
}

void RatingPopUpController::ShowOptions()
{
    if (GameObject* options = showFeedbackOption.Get())
        options->SetActive(true);
    LayOut();
}

bool RatingPopUpController::AnyOptionChecked() const
{
    return std::any_of(listRatingOption.begin(), listRatingOption.end(), [](const auto& handle) {
        const RatingOptionFeedbackItem* option = handle.Get();
        return option && option->IsChecked();
    });
}

// Unchecking the last option hides the send button again.
void RatingPopUpController::OnFeedbackOptionChanged()
{
    if (GameObject* send = btnSendRating.Get())
        send->SetActive(AnyOptionChecked());
    LayOut();
}

void RatingPopUpController::SendFeedbackClick()
{
    // Hidden first, so it can't be pressed again while the thanks are showing.
    if (GameObject* send = btnSendRating.Get())
        send->SetActive(false);
    LayOut();
    if (Label* label = starLabel.Get())
        label->text = Localization::Of(GetEngine()).Get("pu_rate_thanks");
    StartRoutine(C_CloseLater(SEND_CLOSE_DELAY_SECONDS));
}

Routine RatingPopUpController::C_CloseLater(float seconds)
{
    co_await WaitForRealSeconds { seconds };
    CloseScene();
}

// This class is outside Velto::Pellora, hence the full name.
void RatingPopUpController::CloseScene() { Velto::Pellora::SceneManager::Instance().CloseScene(); }
