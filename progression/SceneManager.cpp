/*
 * Takes a screen request through OpenScene, lets it wait out an animation in a routine, and hands
 * it to the scene stack in OnProgressChangeScene, which also updates CurrentScene and BeforeScene.
 * The stack reports the shown name back to OnSceneOpened, which adjusts the menu bar. Initialize
 * must run first, since it fills the menu state table and registers that listener. The flags
 * canChangeScene and mainGamePending each keep a second waiting change of their kind from
 * starting.
 */
#include "progression/SceneManager.h"

#include "content/GameManager.h"
#include "content/MidiPlayer.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Singleton.h"
#include "platform/scenestack/SceneStack.h"
#include "platform/ui/Localization.h"
#include "progression/bus/Message.h"
#include "progression/MessageBoxDataModel.h"
#include "progression/bus/MessageBus.h"
#include "progression/FullscreenAds.h"
#include "progression/ProfileHelper.h"

namespace Velto::Pellora {

using Platform::Log;

SceneManager& SceneManager::Instance() { return Platform::Singleton<SceneManager>::Instance(); }

// Answers the cached stack while its handle still resolves; otherwise looks for the engine's stack
// and creates one only when none is found.
Platform::SceneStack& SceneManager::Kit()
{
    if (Platform::SceneStack* found = kit.Get())
        return *found;
    Platform::Engine& engine = GetEngine();
    Platform::SceneStack* found = Platform::SceneStack::Find(engine);
    if (!found)
        found = &engine.CreateObject(GetName(Scenes::ScenesManager)).AddComponent<Platform::SceneStack>();
    kit = found;
    return *found;
}

void SceneManager::Initialize()
{
    menuStateByScene = {
        { GetName(Scenes::HomeUI), MainMenuState::ShowAll },
        { GetName(Scenes::SettingUI), MainMenuState::ShowAll },
        { GetName(Scenes::SongList), MainMenuState::ShowAll },
        { GetName(Scenes::AchievementListUI), MainMenuState::ShowAll },
        { GetName(Scenes::ResultUI), MainMenuState::ShowTopBar },
        { GetName(Scenes::MainGame), MainMenuState::HideAll },
        { GetName(Scenes::JoinRoom), MainMenuState::HideAll },
    };
    Platform::SceneStack& stack = Kit();
    // Dropping the previous registration first keeps a repeated Initialize from handling each
    // shown scene twice.
    stack.RemoveSceneShownListener(sceneShownListener);
    // The callbacks hold a handle, so one that runs after this object is gone does nothing or
    // answers false.
    const Platform::Handle<SceneManager> self(this);
    sceneShownListener = stack.AddSceneShownListener([self](const std::string& name) {
        if (SceneManager* manager = self.Get())
            manager->OnSceneOpened(name);
    });
    isShow = GetEngine().Prefs().GetInt(PLAYERPREF_SHOWRATING, 0) == 1;
    // Diamond changes during a run are saved with the run's result, not one by one.
    ProfileHelper::Instance().SetPlayScreenQuery([self] {
        const SceneManager* manager = self.Get();
        return manager && manager->CurrentScene == Scenes::MainGame;
    });
}

void SceneManager::OnDestroy()
{
    // Uses the cached handle, because Kit() could create a new stack during teardown.
    if (Platform::SceneStack* stack = kit.Get())
        stack->RemoveSceneShownListener(sceneShownListener);
}

void SceneManager::RegisterMenu(Platform::Component& menu)
{
    if (!dynamic_cast<MainMenuBar*>(&menu)) {
        Log::Error(std::string("Cannot register ") + menu.TypeName() + " as the main menu: it is no menu bar");
        return;
    }
    mainMenu = &menu;
    isMenuReady = true;
}

MainMenuBar* SceneManager::Menu() const { return dynamic_cast<MainMenuBar*>(mainMenu.Get()); }

int SceneManager::AddSceneChangeListener(std::function<void(Scenes)> listener)
{
    onSceneChange.push_back({ nextChangeListenerId, std::move(listener) });
    return nextChangeListenerId++;
}

void SceneManager::RemoveSceneChangeListener(int id)
{
    std::erase_if(onSceneChange, [id](const ChangeListener& listener) { return listener.id == id; });
}

// MainGame takes its own delayed path whatever `change` says. An Instant change ignores
// canChangeScene, while an animated one is dropped, not queued, when another is still waiting.
// Asking for the current screen starts no change.
void SceneManager::OpenScene(Scenes scene, std::any data, SceneChange change)
{
    if (scene != CurrentScene) {
        if (scene == Scenes::MainGame) {
            // A second request while the first waits out the menu's animation would open the
            // game screen over itself and lose the screen it came from.
            if (mainGamePending)
                return;
            StartRoutine(IEOpenMainGame(scene, std::move(data)));
        } else if (change == SceneChange::Instant) {
            OnProgressChangeScene(scene, std::move(data));
        } else {
            if (!canChangeScene)
                return;
            StartRoutine(IEOpenScene(scene, std::move(data)));
        }
    }
    // The background piano plays on every screen but the game.
    if (MidiPlayer* piano = Platform::Singleton<MidiPlayer>::Existing())
        piano->SetShouldPlay(scene != Scenes::MainGame);
}

Platform::Routine SceneManager::IEOpenScene(Scenes scene, std::any data)
{
    canChangeScene = false;
    // Iterating a copy lets a listener add or remove listeners without invalidating the loop; one
    // removed meanwhile still runs this time.
    const auto listeners = onSceneChange;
    for (const ChangeListener& listener : listeners)
        listener.run(scene);
    // Real seconds: navigation goes on while the game's clock is stopped.
    co_await Platform::WaitForRealSeconds { SCENE_CHANGE_SECONDS };
    OnProgressChangeScene(scene, std::move(data));
    canChangeScene = true;
}

Platform::Routine SceneManager::IEOpenMainGame(Scenes scene, std::any data)
{
    // CurrentScene keeps the old screen during the wait, so OpenScene needs this flag to recognise
    // a repeated request.
    mainGamePending = true;
    Utils::MessageBus::MessageBus::Annouce(Utils::MessageBus::MakeMessage(Utils::MessageBus::MessageBusType::PlaySongAction));
    co_await Platform::WaitForRealSeconds { MAIN_GAME_DELAY_SECONDS };
    mainGamePending = false;
    OnProgressChangeScene(scene, std::move(data));
}

void SceneManager::OnProgressChangeScene(Scenes scene, std::any data)
{
    // BeforeScene must take the old value before it is overwritten, and CurrentScene is set before
    // the stack is called because OnSceneOpened passes it to the menu. Going from MainGame to
    // ResultUI brings the advert and the rating check; coming from OnlineMainGame skips both.
    BeforeScene = CurrentScene;
    CurrentScene = scene;
    Kit().Screen(GetSceneName(scene), std::move(data));
    if (scene == Scenes::ResultUI && BeforeScene != Scenes::JoinRoom && BeforeScene != Scenes::OnlineMainGame) {
        ShowFullscreenAd(GetEngine(), "RESULT");
        StartRoutine(C_CheckRatingLater());
    }
}

Platform::Routine SceneManager::C_CheckRatingLater()
{
    co_await Platform::WaitForRealSeconds { RATING_CHECK_DELAY_SECONDS };
    CheckShowRatingInGame();
}

// Each call counts one result: with a condition of 5, the first four calls only count and the
// fifth opens the prompt. The count is kept in memory and restarts with the program, while the
// stored preference keeps the prompt from returning in later runs.
void SceneManager::CheckShowRatingInGame()
{
    if (isShow)
        return;
    // Zero means not chosen yet; a configured value below 1 falls back to the default.
    if (ratingCondition == 0) {
        const int configured = GameManager::Instance().GameConfigs().ratingCondition;
        ratingCondition = configured >= 1 ? configured : defaultRatingCondition;
    }
    ++countingEndGame;
    if (countingEndGame < ratingCondition)
        return;
    OpenPopup(Scenes::RatePopUp);
    isShow = true;
    Platform::Preferences& prefs = GetEngine().Prefs();
    prefs.SetInt(PLAYERPREF_SHOWRATING, 1);
    prefs.Save();
}

// A popup leaves CurrentScene alone, so one opened over MainGame still counts as play when diamond
// changes are saved.
void SceneManager::OpenPopup(Scenes popup, std::any data) { Kit().Popup(GetSceneName(popup), std::move(data)); }

void SceneManager::CloseScene() { Kit().Close(); }

void SceneManager::LoadMenu() { Kit().LoadMenu(GetSceneName(Scenes::MainMenu)); }

void SceneManager::SetLoadingVisible(bool isActive) { Kit().ShowLoading(isActive); }

void SceneManager::OpenExitConfirmation()
{
    const Platform::Localization& text = Platform::Localization::Of(GetEngine());
    MessageBoxDataModel box;
    box.message = text.Get("pu_exit_title");
    // The first button says "no" and only closes the box; the second says "yes" and quits.
    box.messageYes = text.Get("pu_exit_btn_no");
    box.OnYesButtonClicked = [] {};
    box.messageNo = text.Get("pu_exit_btn_yes");
    box.OnNoButtonClicked = [] {
        // The player's data is written before the game ends, whatever the quit itself saves.
        GameManager::Instance().SaveUserData();
        if (Platform::Engine* engine = Platform::Engine::Current())
            engine->Quit();
    };
    OpenPopup(Scenes::MessageBoxPopup, std::move(box));
}

namespace {

// Position among the menu tabs, or -1 for a screen that has no tab.
int TabOrder(Scenes scene)
{
    switch (scene) {
    case Scenes::HomeUI: return 0;
    case Scenes::SongList: return 1;
    case Scenes::AchievementListUI: return 2;
    case Scenes::SettingUI: return 3;
    default: return -1;
    }
}

} // namespace

// Compares tab positions: SongList (1) after HomeUI (0) gives "showtoleft", after
// AchievementListUI (2) "showtoright". HomeUI and SettingUI answer before `previous` is looked at,
// so they give a trigger even after a screen without a tab.
std::string SceneManager::ShowTrigger(Scenes screen, Scenes previous)
{
    // The outermost tabs always slide in from the inside.
    if (screen == Scenes::HomeUI)
        return "showtoright";
    if (screen == Scenes::SettingUI)
        return "showtoleft";
    const int self = TabOrder(screen);
    const int from = TabOrder(previous);
    if (self < 0 || from < 0 || from == self)
        return {};
    return from < self ? "showtoleft" : "showtoright";
}

// Pairs with ShowTrigger so both screens move the same way: leaving SongList (1) for
// AchievementListUI (2) gives "hidetoleft" while the new screen gets "showtoleft".
std::string SceneManager::HideTrigger(Scenes screen, Scenes target)
{
    if (screen == Scenes::HomeUI)
        return "hidetoleft";
    if (screen == Scenes::SettingUI)
        return "hidetoright";
    const int self = TabOrder(screen);
    const int to = TabOrder(target);
    if (self < 0 || to < 0 || to == self)
        return {};
    return to > self ? "hidetoleft" : "hidetoright";
}

// The name is recorded in every case, but the bar changes only when a menu is registered and the
// table lists the name.
void SceneManager::OnSceneOpened(const std::string& name)
{
    LastOpenSceneName = name;
    MainMenuBar* menu = Menu();
    if (!menu)
        return;
    auto it = menuStateByScene.find(name);
    if (it == menuStateByScene.end())
        return;
    menu->SetMenuState(it->second);
    menu->ResetToggleMainMenu(CurrentScene);
}

} // namespace Velto::Pellora
