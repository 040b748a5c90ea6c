#pragma once
// The menu bar over the main screens, in the kit's menu layer: a top bar with lives, the life
// countdown, diamonds, stars and crowns, and a bottom bar with the tabs Home, (online room),
// Song list, Achievements and Settings. Screen navigation sets its state for each screen and
// the bars slide in and out to match. The labels follow the bus; the tab badges follow the
// session's attention flags, looked at every fifth frame. Built when start-up loads the menu,
// and again, with its bars as they stood, when the window takes another shape.

#include "platform/engine/Object.h"
#include "platform/scenestack/SceneController.h"
#include "progression/MainMenuState.h"
#include "progression/bus/Message.h"

#include <any>
#include <array>
#include <string>
#include <vector>

namespace Velto::Platform {
class Engine;
class GameObject;
class GridLayout;
class Label;
class Toggle;
class TweenPlayer;
} // namespace Velto::Platform

namespace Velto::Pellora {

class MainMenuController final : public Platform::SceneController, public MainMenuBar {
public:
    static constexpr const char* WARNING_ANIMATION_NAME = "PulsingAnimation";
    static constexpr const char* ADD_ANIMATION_NAME = "DiamondEffectInMainMenu";
    static constexpr int IndexAnimationAdd = 0;
    static constexpr int IndexAnimationWarning = 1;
    static constexpr int BADGE_FRAME_INTERVAL = 5;
    static constexpr float HIDE_DELAY_SECONDS = 1.0f;

    static void BuildScene(Platform::Engine& engine, Platform::GameObject& root);

    Platform::Handle<Platform::GameObject> liveBG;
    Platform::Handle<Platform::GameObject> topBar;
    Platform::Handle<Platform::TweenPlayer> tweenTopBar;
    Platform::Handle<Platform::GameObject> bottomBar;
    Platform::Handle<Platform::TweenPlayer> tweenBottomBar;
    float menubarFloatDistance { 250.0f };
    Platform::Handle<Platform::Label> lbLife;
    Platform::Handle<Platform::Label> lbLifeCountdown;
    Platform::Handle<Platform::GameObject> goLifeCountdown;
    Platform::Handle<Platform::Label> lbDiamond;
    Platform::Handle<Platform::Label> lbStar;
    Platform::Handle<Platform::Label> lbCrown;
    std::vector<Platform::Handle<Platform::Toggle>> btns; // 0 home, 1 online room, 2 song list, 3 achievements, 4 settings
    Platform::Handle<Platform::GameObject> onlineObj;
    Platform::Handle<Platform::GridLayout> gridToggle;
    int minMetricDiamonds { 3 };
    int minMetricLife { 3 };
    std::array<Platform::Handle<Platform::TweenPlayer>, 2> diamondAnims;
    std::array<Platform::Handle<Platform::TweenPlayer>, 2> lifeAnims;
    MainMenuState currentState { MainMenuState::HideAll };
    std::array<std::string, 60> int2string;
    Platform::Handle<Platform::TweenPlayer> animAchievementTab;
    Platform::Handle<Platform::TweenPlayer> animSonglistTab;
    int _ccount { 0 };

    void OnShown() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // Built again for a new window shape, the bars take the state the earlier build had.
    std::any Keep() const override;

    void SetMenuState(MainMenuState state) override;
    void ResetToggleMainMenu(Scenes scene) override;

    void OnLifeGenerateTimeCountdown(const Utils::MessageBus::Message& message);
    void OnUserLifeChanged(const Utils::MessageBus::Message& message);
    void OnDiamondChanged(const Utils::MessageBus::Message& message);
    void OnUserPlayRecordChanged(const Utils::MessageBus::Message& message);
    void PlayAnmMinusLifeWhenPlaySong(const Utils::MessageBus::Message& message);

    // The tab toggle of a main screen, -1 for any other scene.
    static int TabIndex(Scenes scene);
    bool WarningPlaying(bool life) const;

    const char* TypeName() const override { return "MainMenuController"; }

private:
    Platform::Routine RefreshUserView();
    Platform::Routine C_RefreshRecords();
    Platform::Routine C_DeactivateLater();
    void UpdateWarning(int value, int threshold, Platform::TweenPlayer* warning);
    void CheckBadge(bool needed, Platform::TweenPlayer* badge);
    void SlideBar(bool wasVisible, bool visible, Platform::TweenPlayer* tween);
    void ShowStateAtOnce(MainMenuState state);
    Platform::GameObject* MenuObject() const;
};

} // namespace Velto::Pellora
