/*
 * Brings up the game's single instances in one fixed sequence, with local files read before the
 * managers that work from them. Lives, high scores and achievement progress need the profile
 * record, so they start inside the callback of InitializeUserData, which ProfileHelper runs before
 * that call returns. The options leave out only the piano samples and the localization table.
 */
#include "progression/GameServices.h"

#include "content/GameManager.h"
#include "content/MidiPlayer.h"
#include "content/SessionDataModel.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Singleton.h"
#include "platform/ui/Localization.h"
#include "progression/AchievementHelper.h"
#include "progression/HighScoreManager.h"
#include "progression/LivesManager.h"
#include "progression/bus/MessageBus.h"
#include "progression/ProfileHelper.h"

#include <memory>

namespace Velto::Pellora {

void StartGameServices(Platform::Engine& engine, const GameServicesOptions& options)
{
    Utils::MessageBus::MessageBus::Instance().Initialize();
    GameManager& game = GameManager::Instance();
    game.LoadLocalGameData();
    game.SaveGameData();
    game.Initialize();
    if (options.loadPianoSamples)
        Platform::Singleton<MidiPlayer>::Instance().Initialize();
    game.LoadLocalGameVersions();
    game.LoadGameConfigDataFromLocal();
    game.LoadStoreDataFromLocal();
    game.LoadLocalAchievementData();
    // The achievement engine registers as the owner of its files as it wakes.
    AchievementHelper::Instance();
    game.RefreshAchievementData({});
    ProfileHelper& profile = ProfileHelper::Instance();
    profile.Initialize();
    profile.InitializeUserData([&profile](bool) {
        Utils::LivesManager::Instance().Initialize();
        HighScoreManager::Instance().Initialize();
        // The achievement progress kept in the profile, over the definitions just loaded.
        AchievementHelper& achievements = AchievementHelper::Instance();
        // Restored before the day check, so that the daily reset works on the saved progress and
        // is not overwritten by it.
        achievements.RestoreAchievementDataFromDump(profile.AchievementPropertiesCSV(), profile.AchievementUnlockedAndClaimedCSV());
        achievements.ResetDailyOnNewDay();
    });
    game.SetSessionData(std::make_unique<SessionDataModel>());
    if (options.loadLocalization)
        Platform::Localization::Of(engine).LoadShipped();
    // Not tied to loadPianoSamples: the tune is asked for even when Initialize was skipped above.
    Platform::Singleton<MidiPlayer>::Instance().LoadBackgroundTune();
}

} // namespace Velto::Pellora
