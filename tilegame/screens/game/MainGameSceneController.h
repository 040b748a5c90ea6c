#pragma once
// The controller of the MainGame screen: when the screen is entered it brings the chosen song
// to a playable state the quickest way there is (the tiles the run controller still holds, tiles
// shipped with the app, or a download, parse and tile preparation), showing progress and a
// message meanwhile and an error with back and retry buttons on failure; then it starts a run,
// and when the run ends it offers a continue or goes to the result screen.
// Lives with the screen, which the scene stack keeps while other screens are shown.

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/scenestack/SceneController.h"
#include "tilegame/model/LevelDataModel.h"

#include <string>
#include <vector>

namespace Velto::Platform {
class Button;
class Engine;
class GameObject;
class Label;
class ProgressBar;
} // namespace Velto::Platform

namespace Velto::Pellora {

class InGameUIController;
class LevelLoader;
class PelloraGamePlay;

class MainGameSceneController final : public Platform::SceneController {
public:
    enum class UIState { Initialized = 0, Downloading = 1, DownloadError = 2, ParsingLevelData = 3, ParseError = 4, TransitioningToGamePlay = 5 };

    static constexpr float LIST_TO_DISABLE_DELAY = 0.1f;
    static constexpr float START_DELAY = 0.1f;
    static constexpr float SHIPPED_TILES_DELAY = 0.25f;

    // Builds the screen: the game screen's track and HUD, the progress panel with its loader,
    // and this controller. Registered with the scene stack under "MainGame".
    static void BuildScene(Platform::Engine& engine, Platform::GameObject& root);

    UIState currentState { UIState::Initialized };
    Platform::Handle<LevelLoader> levelLoader;
    LevelDataModel levelData;
    Platform::Handle<PelloraGamePlay> gamelogic;
    Platform::Handle<Platform::ProgressBar> progressbar;
    Platform::Handle<Platform::Label> lbMessage;
    Platform::Handle<Platform::Button> backButton;
    Platform::Handle<Platform::Button> retryButton;
    std::vector<Platform::Handle<Platform::GameObject>> listToDisable;
    std::string command;
    Platform::Handle<InGameUIController> uiController;

    void OnSet(const std::any& data) override;
    void OnEnable() override;
    void OnDisable() override;

    void LoadLevel();
    void StartNewGame();
    void ContinueGame(bool afterPause);
    void EndGame();
    // Leaves for the song list; a download under way is abandoned and nothing of it kept.
    void OnHomeButtonClicked();
    // The back key leaves the same way while the song is being brought in or failed to come;
    // during a run it does nothing.
    void OnKeyBack() override;
    // Retry after an error: the level is loaded again from the start.
    void OnRetryButtonClicked() { LoadLevel(); }

    void ChangeState(UIState state);
    void RefreshUI(UIState state);

    // The run goes on: the track and its counters follow the window themselves.
    Platform::SceneRebuild RebuildForNewShape() const override { return Platform::SceneRebuild::LaysOutItself; }

    const char* TypeName() const override { return "MainGameSceneController"; }

private:
    Platform::Routine C_StartGame();
    Platform::Routine C_DisableListLater();
    void OnDownloadSongProgress(float progress);
    void OnDownloadSongError(const std::string& error);
    void OnSongParsed(bool success, const LevelDataModel* parsed);
    void OnGameOver();
    void SetProgress(float value);

    int progressSubscription { 0 };
    int errorSubscription { 0 };
    int parsedSubscription { 0 };
    int gameOverSubscription { 0 };
    Platform::RoutineHandle startRoutine;
};

} // namespace Velto::Pellora
