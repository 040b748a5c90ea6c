#pragma once
// The tile game's one front for the scene-stack kit: it maps Scenes to scene names, keeps the
// current and previous screen, sets the menu bar for each screen, animates screen changes, and
// runs the rating prompt and the exit question. A process-wide single instance on a persistent
// object, initialized by start-up; the kit it drives is the engine's SceneStack (made here as a
// plain one when the game made none).

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "progression/MainMenuState.h"
#include "progression/ProjectConstants.h"
#include "progression/Scenes.h"

#include <any>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace Velto::Platform {
class SceneStack;
}

namespace Velto::Pellora {

// How OpenScene moves to a screen: after the leaving screen's animation, or at once.
enum class SceneChange { Animated, Instant };

class SceneManager final : public Platform::Component {
public:
    static constexpr const char* PLAYERPREF_SHOWRATING = "showRatingInGame";
    static constexpr float SCENE_CHANGE_SECONDS = 0.12f;   // the leaving screen's hide animation
    static constexpr float MAIN_GAME_DELAY_SECONDS = 0.3f; // the menu's life-spent animation
    static constexpr float RATING_CHECK_DELAY_SECONDS = 1.5f;

    static SceneManager& Instance();

    Scenes CurrentScene { Scenes::ScenesManager };
    Scenes BeforeScene { Scenes::ScenesManager };
    bool isMenuReady { false };
    int countingEndGame { 0 };
    int ratingCondition { 0 };
    int defaultRatingCondition { 5 };
    bool isShow { false };
    bool canChangeScene { true };
    std::string LastOpenSceneName;
    // The menu bar state of each main screen; screens not listed leave the bar as it is.
    std::map<std::string, MainMenuState> menuStateByScene;

    // Raised with the target before an animated change, so the leaving screen can hide.
    int AddSceneChangeListener(std::function<void(Scenes)> listener);
    void RemoveSceneChangeListener(int id);

    void Initialize();
    // The menu's controller registers itself once shown. The component must be a MainMenuBar.
    void RegisterMenu(Platform::Component& menu);

    void OpenScene(Scenes scene, std::any data = {}, SceneChange change = SceneChange::Animated);
    void OnProgressChangeScene(Scenes scene, std::any data);
    void OpenPopup(Scenes popup, std::any data = {});
    void CloseScene();
    void LoadMenu();
    void OpenExitConfirmation();
    void SetLoadingVisible(bool isActive);
    void CheckShowRatingInGame();
    static std::string GetSceneName(Scenes scene) { return ProjectConstants::SceneNames::GetSceneName(scene); }

    // The animator triggers a main screen fires on itself: the tabs order the main screens left
    // to right (home, song list, achievements, settings), and a screen slides in from the side
    // of the screen it came from and out towards the side of the one it goes to. Empty when
    // either screen is not a main screen.
    static std::string ShowTrigger(Scenes screen, Scenes previous);
    static std::string HideTrigger(Scenes screen, Scenes target);

    // The kit shown scenes go through.
    Platform::SceneStack& Kit();

    void OnDestroy() override;
    const char* TypeName() const override { return "SceneManager"; }

private:
    Platform::Routine IEOpenScene(Scenes scene, std::any data);
    Platform::Routine IEOpenMainGame(Scenes scene, std::any data);
    Platform::Routine C_CheckRatingLater();
    void OnSceneOpened(const std::string& name);
    MainMenuBar* Menu() const;

    Platform::Handle<Platform::Component> mainMenu;
    Platform::Handle<Platform::SceneStack> kit;
    int sceneShownListener { 0 };
    bool mainGamePending { false };
    struct ChangeListener {
        int id;
        std::function<void(Scenes)> run;
    };
    std::vector<ChangeListener> onSceneChange;
    int nextChangeListenerId { 1 };
};

} // namespace Velto::Pellora
