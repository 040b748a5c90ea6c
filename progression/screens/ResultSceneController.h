#pragma once
// The ResultUI screen, shown after every run: it takes score, stars and crowns from the run's
// tally, counts the score up, records best results, feeds the achievements, saves the profile,
// offers the songs the new star total unlocks, and brings in the replay and menu buttons.
// Built once by the scene stack and kept; every showing runs one whole result.

#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/scenestack/SceneController.h"
#include "platform/tween/Tween.h"

#include <cstdint>
#include <memory>
#include <string>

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

    Platform::Handle<Platform::GameObject> animatorBestScoreEffect; // the new-best effect, hidden until used
    Platform::Handle<SongItemView> songInfo;
    Platform::Handle<Platform::Label> lbScore;
    Platform::Handle<Platform::Label> lbHighScore;
    Platform::Handle<Platform::GameObject> controlButtons; // replay and menu, moved in by the scene animation

    std::int32_t score { 0 };
    std::int32_t star { 0 };
    std::int32_t crown { 0 };
    bool isNavigatingAway { false };
    bool hasNewSongsUnlocked { false };

    void OnEnable() override;
    void OnDisable() override;
    void OnKeyBack() override { Menu(); }

    void DisplaySongResult();
    void Replay();
    void Menu();
    static bool IsBought(const std::string& storeID);

    Platform::Routine C_ShowUnlockedSongs(float delay);
    Platform::Routine C_ShowNewBest(float delay);
    Platform::Routine C_ShowSceneAnimation(float delay);

    const char* TypeName() const override { return "ResultSceneController"; }

private:
    void ResetScreen();
    void AnimateMarks();

    Platform::Tween scoreCount;
    Platform::Tween buttonsIn;
};

} // namespace Velto::Pellora
