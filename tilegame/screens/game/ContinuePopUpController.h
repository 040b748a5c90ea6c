#pragma once
// The ContinuePopup pop-up: offered when a run ends and may go on, it shows the price of going
// on in diamonds, a word about the next star or the best score, and a countdown; the player
// continues (paying) or finishes, and the countdown finishes by itself. The track takes no
// touches while it is shown. Opened by the game screen with its controller as data; the scene
// stack destroys it when it closes.

#include "platform/engine/Object.h"
#include "platform/scenestack/SceneController.h"

#include <cstdint>

namespace Velto::Platform {
class Engine;
class GameObject;
class Label;
} // namespace Velto::Platform

namespace Velto::Pellora {

class CountdownView;
class MainGameSceneController;
class RecordView;

class ContinuePopUpController final : public Platform::SceneController {
public:
    static constexpr float COUNTDOWN_SECONDS = 8.0f;
    static constexpr float COUNTDOWN_STEP = 1.0f;

    // Builds the pop-up and this controller; registered under "ContinuePopup".
    static void BuildScene(Platform::Engine& engine, Platform::GameObject& root);

    Platform::Handle<CountdownView> countdown;
    Platform::Handle<RecordView> starView;
    Platform::Handle<RecordView> crownView;
    Platform::Handle<Platform::Label> lbSupportiveMessage;
    Platform::Handle<Platform::Label> lbEncourageMessage;
    Platform::Handle<Platform::Label> lbPriceToContinue;
    std::int32_t priceToContinue { 0 };
    Platform::Handle<MainGameSceneController> maingame;

    void OnSet(const std::any& data) override;
    void OnEnable() override;
    void OnDisable() override;
    void OnKeyBack() override { FinishGame(); }

    void StartCountDown();
    void ContinueGame();
    void FinishGame();

    // Its countdown runs on, and its centred box fits any window.
    Platform::SceneRebuild RebuildForNewShape() const override { return Platform::SceneRebuild::KeepWhileShown; }

    const char* TypeName() const override { return "ContinuePopUpController"; }

private:
    void SetTrackTouchable(bool touchable);
};

} // namespace Velto::Pellora
