#pragma once
// The game's single entry point to the achievement engine: gameplay and screens report events
// here, the profile asks it for snapshots, and the list screen reads and claims through it.
// A process-wide single instance (Singleton<AchievementHelper>) that owns the engine.
//
// Start-up hands it the shipped definitions (InitializeWithCSV) and then the progress saved in
// the profile (RestoreAchievementDataFromDump); every event the game reports (LogAchievement)
// counts towards the property of that name and towards its daily twin "daily.<name>", which
// the daily reset sets back. Unlocks and claims are announced here.

#include "content/PlayerDataOwners.h"
#include "platform/engine/Component.h"
#include "progression/bus/Message.h"
#include "progression/achievement/AchievementManager.h"
#include "progression/achievement/AchievementType.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Velto::Pellora {

class AchievementHelper final : public Platform::Component, public AchievementDataOwner {
public:
    using Rewards = std::vector<Achievement::AchievementRewardModel>;
    // Shown instead of the description of a hidden achievement.
    static constexpr const char* MESSAGE_HIDDEN_ACHIEVEMENT = "Hidden. Continue playing, and maybe, with some luck, you can unlock it";

    AchievementHelper();
    static AchievementHelper& Instance();

    // Registers with GameManager as the owner of the achievement files.
    void Awake() override;

    Achievement::AchievementManager& AchievementManager() { return *ach; }

    // The property's daily twin counts the same reports and is tagged "daily".
    static constexpr const char* DAILY_PROPERTY_PREFIX = "daily.";

    void InitializeWithCSV(std::string_view propertiesCsv, std::string_view achievementsCsv) override;
    void LogAchievement(const std::string& propertyID, int value = 1);
    void ResetAchievementsWithTag(const std::string& tag);
    // The daily goals start again on the first start of each local day (the day is kept in the
    // preferences under DAILY_RESET_PREFERENCE). Start-up calls it once progress is restored.
    static constexpr const char* DAILY_RESET_PREFERENCE = "achievement.dailyDay";
    void ResetDailyOnNewDay();
    void RestoreAchievementDataFromDump(std::string_view propertiesDump, std::string_view unlockedAndClaimedDump) override;
    // Empty text while the engine holds nothing.
    std::string DumpCurrentProperties() const override;
    std::string DumpUnlockedAndClaimedAchievements() const override;

    // Every achievement's record, in the order they were added.
    std::vector<const Achievement::AchievementModel*> GetListAchievements() const;
    // The daily tab: tags containing "daily"; any other tab: achievements without a tag.
    std::vector<const Achievement::AchievementModel*> GetListAchievements(Achievement::AchievementType type) const;
    float GetAchievementProgress(const std::string& achievementID) const;

    // Marks the achievement claimed and hands its rewards to `callback`; nothing for one that is
    // already claimed or that the engine does not know.
    void ClaimAchievement(const Achievement::AchievementModel& record, const std::function<void(const Rewards&)>& callback);
    // What the list screen's claim callback does: diamonds and lives go to the profile.
    static void PayRewards(const Rewards& rewards);

    // Diagnostic entries.
    void GMIncreaseAchievementProperty(const std::string& achievementID);
    void GMUnlockAchievement(const std::string& achievementID);

    // Set by unlocks and claims; GameManager saves the snapshots while it is set.
    bool IsDataChanged() const override { return isDataChanged; }
    void SetDataChanged(bool changed) override { isDataChanged = changed; }

    const char* TypeName() const override { return "AchievementHelper"; }

private:
    void OnAchievementUnlocked(Achievement::Achievement& unlocked);

    std::shared_ptr<Utils::MessageBus::Message> msgAchievementDataChanged;
    std::unique_ptr<Achievement::AchievementManager> ach;
    bool isDataChanged { false };
};

} // namespace Velto::Pellora
