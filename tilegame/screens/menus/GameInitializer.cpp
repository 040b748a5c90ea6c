/*
 * Runs the game's start-up as routines that meet in one array of flags. Start brings up the
 * services and the saved game data, clears the flags and starts two routines: IEInitializeSteps
 * launches the loading steps, while IEEnterGame counts the flags to drive the splash screen's bar.
 * Versions and configuration are awaited in turn, and the other steps are then launched without
 * waiting for one another. When the count reaches eight, the achievement snapshots are restored,
 * the piano is awaited and the splash screen is told to enter the game.
 */
#include "tilegame/screens/menus/GameInitializer.h"

#include "content/GameManager.h"
#include "content/MidiPlayer.h"
#include "content/SessionDataModel.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Singleton.h"
#include "platform/render/FontLibrary.h"
#include "platform/scenestack/SceneStack.h"
#include "platform/ui/Localization.h"
#include "progression/AchievementHelper.h"
#include "progression/HighScoreManager.h"
#include "progression/LivesManager.h"
#include "progression/ProfileHelper.h"
#include "progression/SceneManager.h"
#include "progression/bus/MessageBus.h"
#include "tilegame/screens/menus/SplashScreenController.h"

#include <algorithm>
#include <memory>

namespace Velto::Pellora {

using Platform::Log;
using Platform::WaitForSeconds;

// Looked up anew for each use, since the splash screen may not be there. The result is null
// without a scene stack, or when the controller found under that name is of another type.
SplashScreenController* GameInitializer::Splash() const
{
    Platform::SceneStack* kit = Platform::SceneStack::Find(GetEngine());
    return kit ? dynamic_cast<SplashScreenController*>(kit->Controller(GetName(Scenes::SplashScreen))) : nullptr;
}

void GameInitializer::Start()
{
    Utils::MessageBus::MessageBus::Instance().Initialize();
    if (SplashScreenController* splash = Splash())
        splash->Initialize();
    GameManager& game = GameManager::Instance();
    game.LoadLocalGameData();
    // The raised start counter is stored at once, so a start that crashes still counts.
    game.SaveGameData();
    game.Initialize();
    // The font the player's language asks for becomes the one every label draws with.
    game.SetReferenceFontListener(
        [&engine = GetEngine()](const GameFont& font) { Platform::FontLibrary::Of(engine).SetReference(font.resourceName); });
    SceneManager::Instance().Initialize();
    MidiPlayer& piano = Platform::Singleton<MidiPlayer>::Instance();
    piano.Initialize();
    piano.SetShouldPlay(true);
    if (SplashScreenController* splash = Splash())
        splash->ShowLoading();

    // The flags are cleared before either routine starts, as both read them. Begin has no work of
    // its own and counts as done from here, so the bar starts at 1 x 0.125.
    gamestepInitialized = {};
    gamestepInitialized[Step::Begin] = true;
    StartRoutine(IEInitializeSteps());
    StartRoutine(IEEnterGame());
    game.DeviceID();
}

int GameInitializer::StepsDone() const { return static_cast<int>(std::count(gamestepInitialized.begin(), gamestepInitialized.end(), true)); }

Platform::Routine GameInitializer::IEInitializeSteps()
{
    if (!gamestepInitialized[Step::Versions])
        StartRoutine(IELoadVersions());
    // The flag is set after a delay of 0.5 seconds and looked at every 0.3, so the configuration
    // step starts at about 0.6 seconds.
    while (!gamestepInitialized[Step::Versions])
        co_await WaitForSeconds { POLL_SECONDS };
    if (!gamestepInitialized[Step::Configuration])
        StartRoutine(IELoadConfiguration());
    while (!gamestepInitialized[Step::Configuration])
        co_await WaitForSeconds { POLL_SECONDS };
    if (!gamestepInitialized[Step::Catalog])
        StartRoutine(IELoadCatalog());
    if (!gamestepInitialized[Step::Achievements])
        StartRoutine(IELoadAchievements());
    if (!gamestepInitialized[Step::UserData])
        StartRoutine(IELoadUserData());
    if (!gamestepInitialized[Step::Localization])
        StartRoutine(IELoadLocalization());
    // This step runs to its end within the call, while the four launched above finish after their
    // own delays.
    if (!gamestepInitialized[Step::GameState])
        PrepareGameState();
}

Platform::Routine GameInitializer::IELoadVersions()
{
    co_await WaitForSeconds { VERSIONS_DELAY_SECONDS };
    GameManager::Instance().LoadLocalGameVersions();
    gamestepInitialized[Step::Versions] = true;
}

Platform::Routine GameInitializer::IELoadConfiguration()
{
    GameManager::Instance().LoadGameConfigDataFromLocal();
    co_await WaitForSeconds { STEP_DELAY_SECONDS };
    OnConfigurationDone();
}

void GameInitializer::OnConfigurationDone()
{
    // The advert and analytics services start here once the game has them; until then the
    // step only marks the configuration as loaded.
    gamestepInitialized[Step::Configuration] = true;
}

Platform::Routine GameInitializer::IELoadCatalog()
{
    GameManager::Instance().LoadStoreDataFromLocal();
    co_await WaitForSeconds { STEP_DELAY_SECONDS };
    gamestepInitialized[Step::Catalog] = true;
}

Platform::Routine GameInitializer::IELoadAchievements()
{
    GameManager& game = GameManager::Instance();
    game.LoadLocalAchievementData();
    co_await WaitForSeconds { STEP_DELAY_SECONDS };
    // The achievement engine registers as the owner of its files as it wakes.
    AchievementHelper::Instance();
    // The callback may run after this component has gone; the handle then gives null and no flag
    // is written.
    const Platform::Handle<GameInitializer> self(this);
    game.RefreshAchievementData([self] {
        if (GameInitializer* initializer = self.Get())
            initializer->gamestepInitialized[Step::Achievements] = true;
    });
}

Platform::Routine GameInitializer::IELoadUserData()
{
    ProfileHelper& profile = ProfileHelper::Instance();
    profile.Initialize();
    co_await WaitForSeconds { STEP_DELAY_SECONDS };
    const Platform::Handle<GameInitializer> self(this);
    profile.InitializeUserData([self](bool succeeded) {
        // Lives and high scores start only once the profile's data is in. Until this succeeds the
        // flag stays false and IEEnterGame goes on polling.
        if (!succeeded)
            return;
        Utils::LivesManager::Instance().Initialize();
        HighScoreManager::Instance().Initialize();
        if (GameInitializer* initializer = self.Get())
            initializer->gamestepInitialized[Step::UserData] = true;
    });
}

Platform::Routine GameInitializer::IELoadLocalization()
{
    co_await WaitForSeconds { LOCALIZATION_DELAY_SECONDS };
    const Platform::Handle<GameInitializer> self(this);
    GameManager::Instance().RefreshLocalizationData([self] {
        GameInitializer* initializer = self.Get();
        if (!initializer)
            return;
        const auto& table = GameManager::Instance().LocalizationData();
        // The step is marked done with or without a table, so a missing one does not hold up the
        // start.
        if (!table)
            Log::Warning("Can't load localization CSV");
        else
            // Loading selects the language remembered from the last run, else the default.
            Platform::Localization::Of(initializer->GetEngine()).LoadCsv(std::span<const std::uint8_t>(*table));
        initializer->gamestepInitialized[Step::Localization] = true;
    });
}

void GameInitializer::PrepareGameState()
{
    Platform::Singleton<MidiPlayer>::Instance().LoadBackgroundTune();
    GameManager::Instance().SetSessionData(std::make_unique<SessionDataModel>());
    gamestepInitialized[Step::GameState] = true;
}

// Called once all the flags are set, because it needs both the profile and the achievement data,
// which load side by side. The two snapshots belong together: if either is empty, neither is
// restored.
void GameInitializer::RestoreAchievementSnapshots()
{
    const ProfileHelper& profile = ProfileHelper::Instance();
    const std::string properties = profile.AchievementPropertiesCSV();
    const std::string unlocked = profile.AchievementUnlockedAndClaimedCSV();
    if (!properties.empty() && !unlocked.empty())
        AchievementHelper::Instance().RestoreAchievementDataFromDump(properties, unlocked);
    // The daily goals start again on the first start of a day, over whatever was restored.
    AchievementHelper::Instance().ResetDailyOnNewDay();
}

Platform::Routine GameInitializer::IEEnterGame()
{
    for (;;) {
        // The count is taken before the wait, so the full bar, 8 x 0.125 = 1, stays up for one
        // more poll before the loop ends. With only Begin and Versions done it shows 0.25.
        const int done = StepsDone();
        if (SplashScreenController* splash = Splash())
            splash->UpdateLoadProgress(static_cast<float>(done) * 0.125f);
        co_await WaitForSeconds { POLL_SECONDS };
        if (done == NUM_INITIALIZE_STEP)
            break;
    }
    RestoreAchievementSnapshots();
    // The piano's loading, begun in Start, is not one of the steps and has no share in the bar,
    // which may stand full while this waits.
    while (!Platform::Singleton<MidiPlayer>::Instance().IsInitialized())
        co_await WaitForSeconds { PIANO_POLL_SECONDS };
    enteredGame = true;
    if (SplashScreenController* splash = Splash())
        splash->EnterGame();
    else
        Log::Error("Start-up is done but there is no splash screen to leave");
}

} // namespace Velto::Pellora
