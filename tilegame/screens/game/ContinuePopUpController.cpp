/*
 * Drives the pop-up that offers to carry on an ended run. OnSet takes the game screen from the
 * opener's data, stores the price and picks at most one message; OnEnable blocks the track's
 * touches and starts the countdown, and OnDisable undoes both. ContinueGame and FinishGame are the
 * ways out, and both stop the countdown, copy the screen's handle, close the scene and only then
 * call the screen.
 */
#include "tilegame/screens/game/ContinuePopUpController.h"

#include "content/GameManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Label.h"
#include "platform/ui/Localization.h"
#include "progression/HighScoreManager.h"
#include "progression/ProfileHelper.h"
#include "progression/SceneManager.h"
#include "tilegame/play/Counter.h"
#include "tilegame/play/InGameUIController.h"
#include "tilegame/play/PelloraGamePlay.h"
#include "tilegame/play/RecordView.h"
#include "tilegame/screens/game/CountdownView.h"
#include "tilegame/screens/game/MainGameSceneController.h"

namespace Velto::Pellora {

namespace {

// Switches the label's object on as well as setting its text, because OnSet hides both messages
// before it chooses one.
void Show(Platform::Label* label, const std::string& text)
{
    if (!label)
        return;
    label->text = text;
    label->GetGameObject().SetActive(true);
}

void Hide(Platform::Component* component)
{
    if (component)
        component->GetGameObject().SetActive(false);
}

} // namespace

// Data of another type leaves the handle empty. The run is then null, the price 0 and the tile
// count -1, which also stands for no next star.
void ContinuePopUpController::OnSet(const std::any& data)
{
    const auto* opener = std::any_cast<Platform::Handle<MainGameSceneController>>(&data);
    maingame = opener ? *opener : Platform::Handle<MainGameSceneController>();
    Hide(starView.Get());
    Hide(crownView.Get());
    Hide(lbEncourageMessage.Get());
    Hide(lbSupportiveMessage.Get());

    const int star = Counter::GetQuantity(Counter::KeyStar);
    const int score = Counter::GetQuantity(Counter::KeyScore);
    std::string storeID;
    if (SessionDataModel* session = GameManager::Instance().SessionData())
        storeID = session->currentLevel.songData.storeID;
    const int best = HighScoreManager::Instance().GetHighScore(storeID, ScoreType::Score);
    const MainGameSceneController* screen = maingame.Get();
    const PelloraGamePlay* run = screen ? screen->gamelogic.Get() : nullptr;
    const int tilesToStar = run ? run->GetNumTileTillNextStar(star) : -1;
    // Points still missing to the best score, negative once it is passed. With best 100 and score
    // 70 the gap is 30: 12 tiles to the next star names the star, 45 tiles names the 30 points.
    const int gap = best - score;

    // Kept in the field so that ContinueGame charges the same amount the label shows.
    priceToContinue = run ? run->GetPriceForContinuePlaying() : 0;
    if (Platform::Label* price = lbPriceToContinue.Get())
        price->text = "x " + std::to_string(priceToContinue);

    const Platform::Localization& text = Platform::Localization::Of(GetEngine());
    if (score > best && score > 0) {
        // A new best: the run has passed the old one, and nothing is no best.
        Show(lbEncourageMessage.Get(), text.Get("pu_continue_encourage3") + std::to_string(score) + text.Get("pu_continue_encourage4"));
    } else if (gap < 1 || tilesToStar <= gap) {
        // The next star is nearer than the best score, or the run only matches it (a run of 0
        // against no best among them): the star is the goal to name. After the last crown
        // there is none.
        if (star > 5 || tilesToStar < 0)
            return;
        Show(lbSupportiveMessage.Get(), text.Get("pu_continue_supportive1") + std::to_string(tilesToStar) + text.Get("pu_continue_supportive2"));
        // Goals 1 to 3 use the star strip and 4 to 6 the crown strip, counted from 1 again. Star 2
        // passes 3 to the stars, star 3 passes 1 to the crowns, and star 5 passes 3 to the crowns.
        RecordView* strip = star + 1 > 3 ? crownView.Get() : starView.Get();
        if (strip) {
            strip->GetGameObject().SetActive(true);
            strip->FadeIn(0, star + 1 > 3 ? star - 2 : star + 1);
        }
    } else {
        Show(lbEncourageMessage.Get(), text.Get("pu_continue_encourage1") + std::to_string(gap) + text.Get("pu_continue_encourage2"));
    }
}

void ContinuePopUpController::OnEnable()
{
    SetTrackTouchable(false);
    StartCountDown();
}

// Touches come back here, whichever way the pop-up was closed. Stopping the countdown drops its
// completion call, so FinishGame cannot fire later from a hidden pop-up.
void ContinuePopUpController::OnDisable()
{
    SetTrackTouchable(true);
    if (CountdownView* view = countdown.Get())
        view->StopCountdown();
}

void ContinuePopUpController::SetTrackTouchable(bool touchable)
{
    // The pop-up is opened over the one game screen there is.
    if (InGameUIController* notes = GetEngine().FindObjectOfType<InGameUIController>())
        notes->canTouch = touchable;
}

void ContinuePopUpController::StartCountDown()
{
    // The callback holds a handle instead of this, so it finds null if the pop-up is gone when the
    // time runs out.
    const Platform::Handle<ContinuePopUpController> self(this);
    if (CountdownView* view = countdown.Get())
        view->DoCountdown(COUNTDOWN_SECONDS, COUNTDOWN_STEP, [self] {
            if (ContinuePopUpController* popup = self.Get())
                popup->FinishGame();
        });
}

void ContinuePopUpController::ContinueGame()
{
    if (CountdownView* view = countdown.Get())
        view->StopCountdown();
    ProfileHelper& profile = ProfileHelper::Instance();
    if (profile.CurrentDiamond() < priceToContinue)
        return;
    // Paid before the scene closes and the run goes on. A balance equal to the price is enough: 5
    // diamonds at a price of 5 leave 0.
    profile.SetCurrentDiamond(profile.CurrentDiamond() - priceToContinue);
    // Closing switches this pop-up off; what follows uses only what was taken from it first.
    const Platform::Handle<MainGameSceneController> screen = maingame;
    SceneManager::Instance().CloseScene();
    if (MainGameSceneController* game = screen.Get())
        game->ContinueGame(false);
}

// Reached from the finish button, the back key and the end of the countdown. The handle is copied
// first because closing the scene ends this controller's life.
void ContinuePopUpController::FinishGame()
{
    if (CountdownView* view = countdown.Get())
        view->StopCountdown();
    const Platform::Handle<MainGameSceneController> screen = maingame;
    SceneManager::Instance().CloseScene();
    if (MainGameSceneController* game = screen.Get())
        game->EndGame();
}

} // namespace Velto::Pellora
