/*
 * Turns a finished run's tally into recorded results and a timed presentation of them. OnEnable
 * clears the state of a former showing, then DisplaySongResult records the run, starts the score
 * count and schedules the buttons, the new-best effect and the unlock pop-up as separate routines.
 * SkipToResult stops those routines and runs their final steps directly, so the steps keep flags
 * or empty their data to avoid showing something twice. Unlocked songs not yet shown move through
 * the session to a later screen when this one is left.
 */
#include "tilegame/screens/progress/ResultSceneController.h"

#include "content/GameManager.h"
#include "content/MidiPlayer.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Singleton.h"
#include "platform/render/Label.h"
#include "platform/tween/Tweening.h"
#include "platform/ui/Localization.h"
#include "platform/ui/Toggle.h"
#include "progression/AchievementHelper.h"
#include "progression/HighScoreManager.h"
#include "progression/LivesManager.h"
#include "progression/ProfileHelper.h"
#include "progression/SceneManager.h"
#include "progression/SongNames.h"
#include "progression/bus/MessageBus.h"
#include "tilegame/play/Counter.h"
#include "tilegame/screens/progress/RunResultRules.h"
#include "tilegame/screens/progress/ScreenParts.h"
#include "tilegame/screens/progress/SongItemView.h"
#include "tilegame/screens/progress/SongListView.h"
#include "tilegame/screens/progress/SongPlay.h"
#include "tilegame/screens/progress/UnlockSongPopupController.h"

#include <algorithm>

namespace Velto::Pellora {

using namespace Platform;
using Utils::MessageBus::MessageBus;
using Utils::MessageBus::MessageBusType;

namespace {

constexpr float BUTTONS_HIDDEN_Y = -760; // below any window
// The marks pop in one after another as the score counts up.
constexpr float MARK_POP_SECONDS = 0.35f;
constexpr float MARK_STAGGER_DELAY = 0.3f;
// The new-best effect settles in, then pulses.
constexpr float NEW_BEST_PULSE_DELAY = 0.5f;

std::shared_ptr<Utils::MessageBus::Message> SaveUserDataMessage()
{
    // One message is built on the first call and shared by later ones, so it should not be altered
    // after it is announced.
    static const auto message = std::make_shared<Utils::MessageBus::Message>(MessageBusType::UserDataChanged);
    return message;
}

std::shared_ptr<Utils::MessageBus::Message> GameDataChangedMessage()
{
    static const auto message = std::make_shared<Utils::MessageBus::Message>(MessageBusType::GameDataChanged);
    return message;
}

} // namespace

bool ResultSceneController::IsBought(const std::string& storeID) { return Pellora::IsBought(storeID); }

// Puts the members and the visible parts back to their state before a result, so nothing from a
// former run shows: the buttons drop below the window and the score reads 0.
void ResultSceneController::ResetScreen()
{
    isNavigatingAway = false;
    buttonsIn.Kill();
    buttonsShown = false;
    if (GameObject* buttons = controlButtons.Get())
        buttons->GetTransform().SetLocalPosition({ buttonsAt.x, BUTTONS_HIDDEN_Y, 0 });
    hasNewSongsUnlocked = false;
    unlockedToShow = {};
    newBestToShow = false;
    if (Label* label = lbScore.Get())
        label->text = "0";
}

void ResultSceneController::OnEnable()
{
    // Must come before DisplaySongResult, which fills unlockedToShow and newBestToShow; the other
    // way round would wipe this run's unlocks.
    ResetScreen();
    DisplaySongResult();
    AchievementHelper::Instance().LogAchievement("songFinish", 1);
}

void ResultSceneController::OnDisable()
{
    // Covers leaving by a way other than Replay or Menu. After those two it usually finds the list
    // already emptied and adds nothing.
    HandOnUnlockedSongs();
    buttonsIn.Kill();
    scoreCount.Kill();
}

void ResultSceneController::Update()
{
    // ShowButtons sets this flag, so the keys work only until the buttons come in, whether by
    // delay or by a skip.
    if (buttonsShown)
        return;
    // Enter or Space tells the result at once, as a tap does.
    for (const KeyEvent& key : GetEngine().GetInput().KeyEvents())
        if (key.pressed && (key.name == "Return" || key.name == "Space")) {
            SkipToResult();
            return;
        }
}

void ResultSceneController::DisplaySongResult()
{
    Singleton<MidiPlayer>::Instance().SetShouldPlay(true);
    if (GameObject* effect = animatorBestScoreEffect.Get())
        effect->SetActive(false);

    const RunMarks marks = RunMarks::FromTally(Counter::GetQuantity(Counter::KeyScore), Counter::GetQuantity(Counter::KeyStar));
    score = marks.score;
    star = marks.stars;
    crown = marks.crowns;

    GameManager& game = GameManager::Instance();
    SessionDataModel* session = game.SessionData();
    // Held as a copy, so later changes to the session's current level do not affect this result.
    // Without a session an empty model stands in.
    const SongDataModel song = session ? session->currentLevel.songData : SongDataModel {};
    SongItemView* panel = songInfo.Get();
    if (panel) {
        panel->SetModel(song);
        panel->RefreshView();
        panel->SetTitle(ShownTitle(GetEngine(), song));
    }

    // The tween outlives this call, so it captures a handle and checks the label at each step.
    const Handle<Label> scoreLabel = lbScore;
    scoreCount.Kill();
    scoreCount = Tweening::Int(0, score, SCORE_COUNT_SECONDS,
        [scoreLabel](int value) {
            if (Label* label = scoreLabel.Get())
                label->text = std::to_string(value);
        })
                     .SetDelay(SCORE_COUNT_DELAY)
                     .SetEase(Ease::OutCubic)
                     .SetTarget(GetGameObject());

    if (panel) {
        // Crowns take the place of stars: a run with at least one crown sets only the crown count.
        // AnimateMarks picks marks by their on state, so it has to follow.
        if (crown >= 1)
            panel->SetNumCrowns(crown);
        else
            panel->SetNumStars(star);
        AnimateMarks();
    }

    const std::string key = song.storeID;
    game.StoreLastPlayLevel();

    const RecordedRun recorded = RecordRun(marks, key);
    const bool newBest = recorded.newBest;
    // Runs before the carried songs are added below, because it counts the whole list for the
    // achievement; songs carried from an earlier result were counted then.
    FindUnlockedSongs(recorded.starsBefore, recorded.starsAfter);
    // Songs an earlier result unlocked while the player left it before they were shown.
    if (session && !session->unlockedSongsToShow.empty()) {
        auto& carried = session->unlockedSongsToShow;
        // Earlier unlocks go in front, so the songs appear in the order they were earned. Clearing
        // the session's list keeps them from being carried a second time.
        unlockedToShow.newlyUnlockedSongs.insert(unlockedToShow.newlyUnlockedSongs.begin(), carried.begin(), carried.end());
        carried.clear();
        hasNewSongsUnlocked = true;
    }
    if (hasNewSongsUnlocked)
        unlockRoutine = StartRoutine(C_ShowUnlockedSongs(UNLOCK_POPUP_DELAY));
    Log::Info(
        "Level finished: " + song.name + " score " + std::to_string(score) + " stars " + std::to_string(star) + " crowns " + std::to_string(crown));

    MessageBus::Annouce(SaveUserDataMessage());
    ProfileHelper::Instance().PushUserData();

    if (Label* best = lbHighScore.Get()) {
        if (newBest) {
            best->text.clear();
            // A new best of 0 gets no effect, and the best-score line stays blank.
            newBestToShow = score > 0;
            if (newBestToShow)
                newBestRoutine = StartRoutine(C_ShowNewBest(NEW_BEST_DELAY));
        } else {
            best->text = Localization::Of(GetEngine()).Get("maingame_highscore") + " "
                + std::to_string(HighScoreManager::Instance().GetHighScore(key, ScoreType::Score));
        }
    }

    game.SaveAchievementValue();
    MessageBus::Annouce(GameDataChangedMessage());
    // With the present constants the buttons come after 1.5 seconds (0.5 delay plus 1.0 count),
    // the new-best effect after 2.0 and the unlock pop-up after 2.5.
    buttonsRoutine = StartRoutine(C_ShowSceneAnimation(BUTTONS_DELAY));
}

// Collects the songs whose star requirement this run crossed. Going from 10 to 13 stars takes in
// songs needing 11, 12 or 13; one needing 10 was already open, and one needing 14 still is not.
// Bought songs are left out, and a run that adds no stars ends at once.
void ResultSceneController::FindUnlockedSongs(int starsBefore, int starsAfter)
{
    if (starsBefore >= starsAfter)
        return;
    for (const SongDataModel& song : SongListView::AllSongs(GameManager::Instance().StoreData()))
        if (starsBefore < song.starsToUnlock && song.starsToUnlock <= starsAfter && !IsBought(song.storeID))
            unlockedToShow.newlyUnlockedSongs.push_back(song);
    if (unlockedToShow.newlyUnlockedSongs.empty())
        return;
    hasNewSongsUnlocked = true;
    if (SessionDataModel* session = GameManager::Instance().SessionData())
        session->needAttentionSongList = true;
    // Counted as they are unlocked, whether or not the player stays to see them.
    AchievementHelper::Instance().LogAchievement("numSongPlayed", static_cast<int>(unlockedToShow.newlyUnlockedSongs.size()));
}

void ResultSceneController::AnimateMarks()
{
    // The earned marks pop in one after another as the score starts counting.
    SongItemView* panel = songInfo.Get();
    if (!panel)
        return;
    // Runs on across both rows, so the delays do not restart with the crowns. Three lit marks
    // start at 0.5, 0.8 and 1.1 seconds.
    int shown = 0;
    for (auto* marks : { &panel->starImages, &panel->crownImages })
        for (Handle<ToggleMark>& handle : *marks) {
            ToggleMark* mark = handle.Get();
            if (!mark || !mark->GetGameObject().ActiveSelf() || !mark->IsOn())
                continue;
            GameObject& object = mark->GetGameObject();
            // Shrunk to nothing now, so the mark stays unseen until its delayed tween begins.
            object.GetTransform().SetLocalScale({ 0, 0, 1 });
            Tweening::Scale(object, 1.0f, MARK_POP_SECONDS)
                .SetDelay(SCORE_COUNT_DELAY + MARK_STAGGER_DELAY * static_cast<float>(shown++))
                .SetEase(Ease::OutBack);
        }
}

// Only waits; the work sits in ShowUnlockedSongs so that a skip can call it without the delay. The
// other two routines are split the same way.
Routine ResultSceneController::C_ShowUnlockedSongs(float delay)
{
    co_await WaitForSeconds { delay };
    ShowUnlockedSongs();
}

void ResultSceneController::ShowUnlockedSongs()
{
    if (unlockedToShow.newlyUnlockedSongs.empty())
        return;
    NewlyUnlockedSongModel model = std::move(unlockedToShow);
    // A moved-from model has no guaranteed content, so it is reset explicitly. This happens before
    // the pop-up opens, so that a later skip or hand-over finds nothing left to show.
    unlockedToShow = {};
    SceneManager::Instance().OpenPopup(Scenes::SongUnlockedPopup, std::move(model));
}

void ResultSceneController::HandOnUnlockedSongs()
{
    // Stopped first, so the pop-up cannot open from the delay once the player is leaving.
    unlockRoutine.Stop();
    SessionDataModel* session = GameManager::Instance().SessionData();
    if (!session || unlockedToShow.newlyUnlockedSongs.empty())
        return;
    auto& songs = unlockedToShow.newlyUnlockedSongs;
    // Appended behind songs already waiting, which keeps the oldest first. Without a session the
    // function has returned above and the songs stay in this screen's list.
    session->unlockedSongsToShow.insert(session->unlockedSongsToShow.end(), songs.begin(), songs.end());
    unlockedToShow = {};
}

Routine ResultSceneController::C_ShowNewBest(float delay)
{
    co_await WaitForSeconds { delay };
    ShowNewBest();
}

void ResultSceneController::ShowNewBest()
{
    GameObject* effect = animatorBestScoreEffect.Get();
    if (!newBestToShow || !effect)
        return;
    // Makes the effect play once per result, whether the delay or a skip gets here first.
    newBestToShow = false;
    effect->SetActive(true);
    effect->GetTransform().SetLocalScale({ 0.2f, 0.2f, 1 });
    Tweening::Scale(*effect, 1.0f, 0.45f).SetEase(Ease::OutBack);
    // The settling tween lasts 0.45 seconds and the pulse waits 0.5, so the two do not set the
    // scale at the same time. The -1 makes the pulse repeat without end.
    Tweening::Scale(*effect, 1.08f, 0.6f).SetDelay(NEW_BEST_PULSE_DELAY).SetLoops(-1, LoopType::Yoyo).SetEase(Ease::InOutSine);
}

Routine ResultSceneController::C_ShowSceneAnimation(float delay)
{
    co_await WaitForSeconds { delay };
    ShowButtons(true);
}

void ResultSceneController::ShowButtons(bool slide)
{
    // Set as the slide begins, not when it ends, and even without a button node; SkipToResult
    // checks buttonsIn as well to tell whether the slide is still going.
    buttonsShown = true;
    GameObject* buttons = controlButtons.Get();
    if (!buttons)
        return;
    // A slide still running would go on moving the buttons after they are placed directly.
    buttonsIn.Kill();
    if (slide)
        buttonsIn = Tweening::MoveLocal(*buttons, { buttonsAt.x, buttonsAt.y, 0 }, 0.4f).SetEase(Ease::OutBack);
    else
        buttons->GetTransform().SetLocalPosition({ buttonsAt.x, buttonsAt.y, 0 });
}

void ResultSceneController::SkipToResult()
{
    // Visible buttons alone do not end the skip: it still acts while they slide or while unlocked
    // songs wait for their pop-up.
    if (buttonsShown && !buttonsIn.IsActive() && unlockedToShow.newlyUnlockedSongs.empty())
        return;
    // The count has to stop before the final score is written, or its next step would overwrite
    // the label.
    scoreCount.Kill();
    if (Label* label = lbScore.Get())
        label->text = std::to_string(score);
    if (SongItemView* panel = songInfo.Get())
        for (auto* marks : { &panel->starImages, &panel->crownImages })
            for (Handle<ToggleMark>& handle : *marks)
                if (ToggleMark* mark = handle.Get()) {
                    // A mark whose turn has not come is still at scale 0, so dropping its tween
                    // alone would leave it invisible; the full scale is set by hand.
                    Tweening::KillTweensOf(mark->GetGameObject());
                    mark->GetTransform().SetLocalScale({ 1, 1, 1 });
                }
    newBestRoutine.Stop();
    ShowNewBest();
    buttonsRoutine.Stop();
    ShowButtons(false);
    unlockRoutine.Stop();
    // Comes last, so the score, marks and buttons are already in their final state when the pop-up
    // opens.
    ShowUnlockedSongs();
}

void ResultSceneController::Replay()
{
    Utils::LivesManager& lives = Utils::LivesManager::Instance();
    // Checked before anything is changed, so a refused replay leaves the result and its pending
    // unlocks in place.
    if (!lives.CanPlaySong()) {
        lives.SuggestRechargeLives();
        return;
    }
    isNavigatingAway = true;
    HandOnUnlockedSongs(); // shown on the result of the run that follows
    SceneManager::Instance().OpenScene(Scenes::MainGame, std::string("replay"), SceneChange::Instant);
}

// Also reached by the back key through OnKeyBack. Unlike Replay it needs no life.
void ResultSceneController::Menu()
{
    isNavigatingAway = true;
    HandOnUnlockedSongs(); // shown over the song list
    SceneManager::Instance().OpenScene(Scenes::SongList, {}, SceneChange::Instant);
}

} // namespace Velto::Pellora
