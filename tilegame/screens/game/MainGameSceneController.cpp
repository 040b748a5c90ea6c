/*
 * Takes the game screen from entry to the end of a run. Enabling the controller hooks it to the
 * loader and the run controller, resets the state and starts loading; the ways of getting tiles
 * all meet in StartNewGame. levelData is the working copy they share: filled from the session,
 * completed by a parse, then handed to the run controller. ChangeState keeps the state and the
 * panel in step, while StartNewGame sets the state itself and hides the panel. Callbacks hold a
 * handle, not a plain pointer, so one that arrives after the controller is gone does nothing.
 */
#include "tilegame/screens/game/MainGameSceneController.h"

#include "content/GameManager.h"
#include "content/LevelLoader.h"
#include "content/LevelNotes.h"
#include "content/SaveBinarySongDataSystem.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Label.h"
#include "platform/ui/Button.h"
#include "platform/ui/Localization.h"
#include "platform/ui/LocalizedLabel.h"
#include "platform/ui/ProgressBar.h"
#include "progression/AchievementHelper.h"
#include "progression/LivesManager.h"
#include "progression/SceneManager.h"
#include "tilegame/play/InGameUIController.h"
#include "tilegame/play/NoteStart.h"
#include "tilegame/play/PelloraGamePlay.h"

#include <algorithm>

namespace Velto::Pellora {

using Platform::Log;

namespace {

// Accepts null, so callers can pass the result of a handle's Get() directly. It switches the
// component's whole object, children included, not the component alone.
void SetShown(Platform::Component* component, bool shown)
{
    if (component)
        component->GetGameObject().SetActive(shown);
}

} // namespace

void MainGameSceneController::OnSet(const std::any& data)
{
    // Entering without data leaves the stored command as it was.
    if (!data.has_value())
        return;
    // any_cast matches the exact stored type, and a literal put into std::any is held as const
    // char*, so both forms of text are tried. Data of another type counts as no command.
    if (const auto* text = std::any_cast<std::string>(&data))
        command = *text;
    else if (const auto* literal = std::any_cast<const char*>(&data))
        command = *literal ? *literal : "";
    else
        command.clear();
    // The words are searched for anywhere in the text, and a text holding both counts as a replay.
    // A replay is only logged here; starting the run is left to LoadLevel.
    if (command.find("replay") != std::string::npos) {
        AchievementHelper::Instance().LogAchievement("numTimeReplay", 1);
    } else if (command.find("continue") != std::string::npos) {
        AchievementHelper::Instance().LogAchievement("numTimeContinue", 1);
        // This resumes the run that is still held by the run controller, so no life is taken and
        // no tiles are prepared.
        ContinueGame(true);
    }
    // A command is used once; clearing it keeps it from acting again.
    command.clear();
}

void MainGameSceneController::OnEnable()
{
    // Each handler is removed before it is added, so entering the screen again never doubles it.
    const Platform::Handle<MainGameSceneController> self(this);
    // The ids returned by Subscribe are kept in fields because OnDisable and the next OnEnable
    // need them to remove these same handlers.
    if (LevelLoader* loader = levelLoader.Get()) {
        loader->OnSongParsed.Unsubscribe(parsedSubscription);
        parsedSubscription = loader->OnSongParsed.Subscribe([self](bool success, const LevelDataModel* parsed) {
            if (MainGameSceneController* controller = self.Get())
                controller->OnSongParsed(success, parsed);
        });
        loader->OnDownloadSongError.Unsubscribe(errorSubscription);
        errorSubscription = loader->OnDownloadSongError.Subscribe([self](const std::string& error) {
            if (MainGameSceneController* controller = self.Get())
                controller->OnDownloadSongError(error);
        });
        loader->OnDownloadSongProgress.Unsubscribe(progressSubscription);
        progressSubscription = loader->OnDownloadSongProgress.Subscribe([self](float progress) {
            if (MainGameSceneController* controller = self.Get())
                controller->OnDownloadSongProgress(progress);
        });
    }
    if (PelloraGamePlay* run = gamelogic.Get()) {
        run->OnGameOver.Unsubscribe(gameOverSubscription);
        gameOverSubscription = run->OnGameOver.Subscribe([self] {
            if (MainGameSceneController* controller = self.Get())
                controller->OnGameOver();
        });
    }
    // This must come before LoadLevel. The last run left the state at TransitioningToGamePlay, and
    // StartNewGame returns at once in that state, so without the reset a replay would never start.
    ChangeState(UIState::Initialized);
    // The loader sits on the progress panel's object, which StartNewGame switched off; this brings
    // the panel back.
    SetShown(levelLoader.Get(), true);
    LoadLevel();
    StartRoutine(C_DisableListLater());
}

void MainGameSceneController::OnDisable()
{
    // The download-error handler stays: the next enabling replaces it.
    if (LevelLoader* loader = levelLoader.Get()) {
        loader->OnDownloadSongProgress.Unsubscribe(progressSubscription);
        loader->OnSongParsed.Unsubscribe(parsedSubscription);
    }
    if (PelloraGamePlay* run = gamelogic.Get())
        run->OnGameOver.Unsubscribe(gameOverSubscription);
}

// Hides the listed objects, such as the entry curtain, shortly after the screen is enabled. The
// handles are resolved after the wait, so an object destroyed meanwhile is skipped.
Platform::Routine MainGameSceneController::C_DisableListLater()
{
    co_await Platform::WaitForRealSeconds { LIST_TO_DISABLE_DELAY };
    for (const auto& handle : listToDisable)
        if (Platform::GameObject* object = handle.Get())
            object->SetActive(false);
}

// Chooses between playing the held tiles at once and a full load. Both entering the screen and the
// retry button come through here, so a retry also reads the level from the session again.
void MainGameSceneController::LoadLevel()
{
    if (SessionDataModel* session = GameManager::Instance().SessionData())
        levelData = session->currentLevel;
    // The song just played: its tiles are still in the run controller, so nothing is loaded.
    // A level whose tiles were never made (its preparation failed) is loaded again instead.
    const PelloraGamePlay* run = gamelogic.Get();
    // The held tiles are reused only when there is a run controller with level data, at least one
    // tile and the same song name. With 0 tiles, even the same song goes on to the load below.
    if (run && run->HasLevelData() && run->GetTotalTitles() > 0 && run->CachedLevelData().songData.name == levelData.songData.name) {
        StartNewGame();
        return;
    }
    // A start that is still waiting is stopped first, so two loads never run side by side.
    startRoutine.Stop();
    startRoutine = StartRoutine(C_StartGame());
}

// Tries the shipped tiles first and falls back to the download. The run controller's handle is
// resolved again after each wait, because the object may be gone by the time the routine resumes.
Platform::Routine MainGameSceneController::C_StartGame()
{
    ChangeState(UIState::Downloading);
    co_await Platform::WaitForRealSeconds { START_DELAY };
    Platform::Engine& engine = GetEngine();
    const SaveBinarySongDataSystem tileFiles(engine.DataPath(), engine.GetResources().Root());
    const std::optional<SongTileData> shipped = tileFiles.LoadTileDataFromResource(levelData.songData.storeID);
    // Shipped tiles count only for the exact version of the song: tiles of version 2 for a song at
    // version 3 are passed over and the song is downloaded.
    if (shipped && shipped->songDataModel.version == levelData.songData.version) {
        co_await Platform::WaitForRealSeconds { SHIPPED_TILES_DELAY };
        // Initialize, SetLevelData and SetTilesData keep this order, with a frame between them so
        // that the work is not all done in one.
        if (PelloraGamePlay* run = gamelogic.Get())
            run->Initialize();
        co_await Platform::NextFrame {};
        if (PelloraGamePlay* run = gamelogic.Get())
            run->SetLevelData(levelData);
        co_await Platform::NextFrame {};
        // The pointer leads into this routine's own local, which stays alive across the waits
        // until the routine ends.
        if (PelloraGamePlay* run = gamelogic.Get())
            run->SetTilesData(&*shipped);
        co_await Platform::NextFrame {};
        StartNewGame();
        co_return;
    }
    co_await Platform::NextFrame {};
    // The routine ends here; the outcome arrives later through OnSongParsed or
    // OnDownloadSongError.
    if (LevelLoader* loader = levelLoader.Get())
        loader->DownLoadAndCacheSongData(levelData.songData);
}

void MainGameSceneController::OnDownloadSongProgress(float progress) { SetProgress(progress); }

void MainGameSceneController::OnDownloadSongError(const std::string& error)
{
    Log::Warning("Song download failed with error: " + error);
    ChangeState(UIState::DownloadError);
}

void MainGameSceneController::OnSongParsed(bool success, const LevelDataModel* parsed)
{
    // A success without data is treated like a failure, so parsed can be read freely below.
    if (!success || !parsed) {
        ChangeState(UIState::ParseError);
        return;
    }
    // The same order as every other build of a song's tiles (the content tool, the shipped
    // tiles): stable, so notes at one onset keep the file's order.
    levelData.playbackData = parsed->playbackData;
    // Only the parsed parts are taken over; songData keeps the name, version and store ID that
    // came from the session.
    levelData.noteData = parsed->noteData;
    LevelNotes::SortByOnset(levelData);
    levelData.BPM = parsed->BPM;
    levelData.tickPerQuarterNote = parsed->tickPerQuarterNote;
    levelData.denominator = parsed->denominator;
    // Stored after sorting, so the session holds the completed level and the next LoadLevel reads
    // it from there.
    if (SessionDataModel* session = GameManager::Instance().SessionData())
        session->currentLevel = levelData;

    PelloraGamePlay* run = gamelogic.Get();
    if (!run)
        return;
    run->Initialize();
    run->SetLevelData(levelData);
    // Set before the preparation begins, so a state set by one of its callbacks is not
    // overwritten, however early it comes. The bar is not reset here and stays where the download
    // left it until the first progress report.
    ChangeState(UIState::ParsingLevelData);
    const Platform::Handle<MainGameSceneController> self(this);
    run->PrepareTileData(
        [self](float progress) {
            if (MainGameSceneController* controller = self.Get())
                controller->SetProgress(progress);
        },
        [self] {
            if (MainGameSceneController* controller = self.Get()) {
                controller->SetProgress(1);
                controller->StartNewGame();
            }
        },
        [self](const std::string& error) {
            Log::Error("Error trying to parse song data: " + error);
            if (MainGameSceneController* controller = self.Get())
                controller->ChangeState(UIState::ParseError);
        });
}

void MainGameSceneController::StartNewGame()
{
    // Guards against a second start of the same run, which would cost another life and count
    // another turn.
    if (currentState == UIState::TransitioningToGamePlay)
        return;
    Utils::LivesManager::Instance().ReduceLife();
    // RefreshUI draws nothing for this state, so it is set directly; the panel goes with the
    // loader's object below.
    currentState = UIState::TransitioningToGamePlay;
    if (PelloraGamePlay* run = gamelogic.Get())
        run->PrepareNewGame();
    if (InGameUIController* notes = uiController.Get())
        notes->gameStarted = true;
    AchievementHelper::Instance().LogAchievement("numTurnPlayed", 1);
    SetShown(levelLoader.Get(), false);
}

void MainGameSceneController::ContinueGame(bool afterPause)
{
    if (PelloraGamePlay* run = gamelogic.Get())
        run->ContinueGame(afterPause);
}

void MainGameSceneController::EndGame()
{
    // The result screen receives a handle to this controller as its data.
    SceneManager::Instance().OpenScene(Scenes::ResultUI, Platform::Handle<MainGameSceneController>(this), SceneChange::Instant);
}

void MainGameSceneController::OnHomeButtonClicked()
{
    // The routine is stopped before the download is cancelled, so a start still in its waits
    // cannot begin a download or a run after the player has left.
    startRoutine.Stop();
    if (LevelLoader* loader = levelLoader.Get())
        loader->CancelDownload();
    SceneManager::Instance().OpenScene(Scenes::SongList, {}, SceneChange::Instant);
}

void MainGameSceneController::OnKeyBack()
{
    // Tile preparation is not cancelled by leaving, and its completion starts a run, so the key is
    // ignored during it.
    if (currentState != UIState::TransitioningToGamePlay && currentState != UIState::ParsingLevelData)
        OnHomeButtonClicked();
}

void MainGameSceneController::OnGameOver()
{
    PelloraGamePlay* run = gamelogic.Get();
    // A continue is offered only for a real run that still allows one; a listened song goes
    // straight to the result. While the pop-up is open gameStarted stays true, and it is cleared
    // only when the run really ends.
    if (run && !run->isListenThisSong && run->CanContinue()) {
        // The game screen stays underneath the pop-up.
        SceneManager::Instance().OpenPopup(Scenes::ContinuePopup, Platform::Handle<MainGameSceneController>(this));
        return;
    }
    if (InGameUIController* notes = uiController.Get())
        notes->gameStarted = false;
    EndGame();
}

void MainGameSceneController::SetProgress(float value)
{
    // Values outside the range are cut to it: 1.2 shows as a full bar and -0.1 as an empty one.
    if (Platform::ProgressBar* bar = progressbar.Get())
        bar->SetValue(std::clamp(value, 0.0f, 1.0f));
}

void MainGameSceneController::ChangeState(UIState state)
{
    currentState = state;
    RefreshUI(state);
}

void MainGameSceneController::RefreshUI(UIState state)
{
    // The defaults describe plain progress, a bar and no buttons; each case changes only what
    // differs.
    const char* message = nullptr;
    bool errorButtons = false;
    bool back = false;
    bool bar = true;
    switch (state) {
    case UIState::Initialized:
    case UIState::Downloading:
        message = "maingame_downloading";
        // A download can take long on a poor connection; the player may always give up on it.
        back = true;
        SetProgress(0);
        break;
    case UIState::ParsingLevelData: message = "maingame_preparing"; break;
    case UIState::DownloadError:
        message = "er_download_song_failed";
        errorButtons = true;
        bar = false;
        break;
    case UIState::ParseError:
        message = "er_parse_song_failed";
        errorButtons = true;
        bar = false;
        break;
    // Returning here leaves the panel as it is, and also means message is set in every case that
    // reaches the code below.
    case UIState::TransitioningToGamePlay: return;
    }
    // Until a run is ready nothing on the track can be played: the start tile and the song's
    // card wait hidden under the panel (a new run shows them again).
    if (PelloraGamePlay* run = gamelogic.Get()) {
        SetShown(run->noteStart.Get(), false);
        if (Platform::GameObject* decorations = run->tilesContainer.Get())
            decorations->SetActive(false);
    }
    // Back shows during a download and after an error, Retry only after an error, and neither
    // while tiles are being prepared.
    SetShown(backButton.Get(), errorButtons || back);
    SetShown(retryButton.Get(), errorButtons);
    SetShown(progressbar.Get(), bar);
    if (Platform::Label* label = lbMessage.Get()) {
        label->GetGameObject().SetActive(true);
        // A localized label is given the key and looks up the text itself; a plain label gets the
        // text translated once, here.
        if (auto* localized = label->GetGameObject().GetComponent<Platform::LocalizedLabel>())
            localized->SetKey(message);
        else
            label->text = Platform::Localization::Of(GetEngine()).Get(message);
    }
}

} // namespace Velto::Pellora
