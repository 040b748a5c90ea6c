#pragma once
// The ResultUI screen, shown after every run: it takes score, stars and crowns from the run's
// tally, counts the score up, records best results, feeds the achievements, saves the profile,
// offers the songs the new star total unlocks, and brings in the replay and menu buttons as
// the count ends. A tap (or Enter or Space) tells the whole result at once. Songs it unlocks
// are counted at once and, when the player leaves before their pop-up, shown on the next
// screen. Built once by the scene stack and kept; every showing runs one whole result.

#include "platform/core/Math.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/scenestack/SceneController.h"
#include "platform/tween/Tween.h"
#include "tilegame/screens/progress/UnlockSongPopupController.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Velto::Platform {
class Engine;
class GameObject;
class Label;
} // namespace Velto::Platform

namespace Velto::Utils::MessageBus {
struct Message;
} // namespace Velto::Utils::MessageBus

namespace Velto::Pellora {

class SongItemView;

class ResultSceneController final : public Platform::SceneController {
public:
    static void BuildScene(Platform::Engine& engine, Platform::GameObject& root);

    static constexpr float SCORE_COUNT_DELAY = 0.5f;
    static constexpr float SCORE_COUNT_SECONDS = 1.0f;
    // The buttons rise in as the count ends, whatever else is still to come.
    static constexpr float BUTTONS_DELAY = SCORE_COUNT_DELAY + SCORE_COUNT_SECONDS;
    static constexpr float UNLOCK_POPUP_DELAY = 2.5f;
    static constexpr float NEW_BEST_DELAY = 2.0f;

    Platform::Handle<Platform::GameObject> animatorBestScoreEffect; // the new-best effect, hidden until used
    Platform::Handle<SongItemView> songInfo;
    Platform::Handle<Platform::Label> lbScore;
    Platform::Handle<Platform::Label> lbHighScore;
    Platform::Handle<Platform::GameObject> controlButtons; // replay and menu, moved in by the scene animation
    // Where the buttons stand once moved in; LayOut sets it for the window's shape.
    Platform::Vec2 buttonsAt { 0, -360 };

    std::int32_t score { 0 };
    std::int32_t star { 0 };
    std::int32_t crown { 0 };
    bool isNavigatingAway { false };
    bool hasNewSongsUnlocked { false };

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    // One column on a narrow window; on a wide one the song, its marks and the score at the left,
    // the best score and the buttons at the right (ResultSceneControllerLayout.cpp).
    void LayOut();
    void OnScreenSizeChanged(Platform::Vec2) override { LayOut(); }
    void OnKeyBack() override { Menu(); }

    void DisplaySongResult();
    void Replay();
    void Menu();
    // Ends the count-up and shows at once what it was leading to: the score, the marks, the
    // new-best effect, the buttons and the unlocked songs. Nothing once all is shown.
    void SkipToResult();
    bool ButtonsShown() const { return buttonsShown; }
    static bool IsBought(const std::string& storeID);

    // The songs this result unlocks, not yet shown.
    const std::vector<SongDataModel>& UnlockedSongsToShow() const { return unlockedToShow.newlyUnlockedSongs; }

    Platform::Routine C_ShowUnlockedSongs(float delay);
    Platform::Routine C_ShowNewBest(float delay);
    Platform::Routine C_ShowSceneAnimation(float delay);

    // Its showing records the run (best score, stars, achievements) and counts the score up; its
    // centred column stays whole in any window, and it is built afresh for the next run.
    Platform::SceneRebuild RebuildForNewShape() const override { return Platform::SceneRebuild::KeepWhileShown; }

    const char* TypeName() const override { return "ResultSceneController"; }

private:
    void ResetScreen();
    void AnimateMarks();
    void FindUnlockedSongs(int starsBefore, int starsAfter);
    void ShowUnlockedSongs();
    void ShowNewBest();
    void ShowButtons(bool slide);
    // Leaving before the unlock pop-up showed: the next screen shows the songs.
    void HandOnUnlockedSongs();

    NewlyUnlockedSongModel unlockedToShow;
    bool newBestToShow { false };
    bool buttonsShown { false };
    Platform::Tween scoreCount;
    Platform::Tween buttonsIn;
    Platform::RoutineHandle unlockRoutine;
    Platform::RoutineHandle newBestRoutine;
    Platform::RoutineHandle buttonsRoutine;
};

} // namespace Velto::Pellora
