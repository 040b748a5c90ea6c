/*
 * Joins the achievement engine to the rest of the game. Reported events raise the engine's
 * properties; when that completes an achievement, the engine calls back into
 * OnAchievementUnlocked. Unlocking, claiming and resetting by tag end the same way: isDataChanged
 * is set and one shared message is announced. The dump methods and RestoreAchievementDataFromDump
 * carry progress out and back in as text. InitializeWithCSV has to run before events are logged or
 * progress is restored, because IDs the engine does not know are dropped.
 */
#include "progression/AchievementHelper.h"

#include "content/GameManager.h"
#include "platform/core/LocalCalendar.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Preferences.h"
#include "progression/AchievementDefinitions.h"
#include "progression/TimeHelper.h"

#include "platform/core/Log.h"
#include "platform/engine/Singleton.h"
#include "progression/bus/MessageBus.h"
#include "progression/ProfileHelper.h"

namespace Velto::Pellora {

using Achievement::AchievementModel;
using Platform::Log;
using Utils::MessageBus::MessageBus;
using Utils::MessageBus::MessageBusType;

// The message is created once and announced again for each change. The listener is added before
// any definitions are loaded, so no unlock can come before it.
AchievementHelper::AchievementHelper()
    : msgAchievementDataChanged(std::make_shared<Utils::MessageBus::Message>(MessageBusType::AchievementDataChanged))
    , ach(std::make_unique<Achievement::AchievementManager>())
{
    // The engine belongs to this component and dies with it, so `this` outlives the listener.
    ach->OnAchievementUnlocked.Add([this](Achievement::Achievement& unlocked) { OnAchievementUnlocked(unlocked); });
}

AchievementHelper& AchievementHelper::Instance() { return Platform::Singleton<AchievementHelper>::Instance(); }

// This one object fills both roles that the registration asks for, so it is passed twice.
void AchievementHelper::Awake() { GameManager::Instance().RegisterAchievementDataOwner(*this, *this); }

void AchievementHelper::InitializeWithCSV(std::string_view propertiesCsv, std::string_view achievementsCsv)
{
    // Rows the readers skipped never reach the engine, so later lookups of their IDs find nothing.
    ach->Initialize(ReadPropertyDefinitions(propertiesCsv), ReadAchievementDefinitions(achievementsCsv));
}

// One report can feed two counters, the property itself and its daily twin, whose ID is the prefix
// followed by the same ID. Each is looked up separately, so either may exist without the other.
void AchievementHelper::LogAchievement(const std::string& propertyID, int value)
{
    // Reports of a property the definitions do not use are expected (not every event has an
    // achievement), so they are dropped without the engine's warning.
    if (ach->GetProperty(propertyID))
        ach->IncreaseAchievementProperty(propertyID, value);
    if (const std::string today = DAILY_PROPERTY_PREFIX + propertyID; ach->GetProperty(today))
        ach->IncreaseAchievementProperty(today, value);
}

// Achievements and properties are reset as a pair, so that cleared achievements do not stand
// beside counters from the period before.
void AchievementHelper::ResetAchievementsWithTag(const std::string& tag)
{
    ach->ResetAchievementsByTag(tag);
    ach->ResetPropertiesByTag(tag);
    isDataChanged = true;
    MessageBus::Annouce(msgAchievementDataChanged);
}

void AchievementHelper::ResetDailyOnNewDay()
{
    // The clock is read as UTC, but the key is that of the local calendar day, so the change comes
    // at the player's midnight.
    const std::string day = Platform::LocalDayKey(static_cast<double>(Utils::TimeHelper::UtcNowUnixTimeStamp()));
    Platform::Preferences& prefs = GetEngine().Prefs();
    // Makes repeated calls cheap: the reset runs once for each new key. Any difference counts, so
    // a clock set back to an earlier day resets as well.
    if (prefs.GetString(DAILY_RESET_PREFERENCE) == day)
        return;
    ResetAchievementsWithTag(Achievement::ACHIEVEMENT_TAG_DAILY);
    // Stored only after the reset. If the reset were cut short, the old key would remain and the
    // next call would try again.
    prefs.SetString(DAILY_RESET_PREFERENCE, day);
    prefs.Save();
}

void AchievementHelper::RestoreAchievementDataFromDump(std::string_view propertiesDump, std::string_view unlockedAndClaimedDump)
{
    // The flags go first, so values that complete an achievement already unlocked announce
    // nothing again.
    for (const AchievementStateSnapshot& state : ReadAchievementStateSnapshot(unlockedAndClaimedDump)) {
        // A dump may name an achievement that the loaded definitions lack; its state is ignored.
        Achievement::Achievement* achievement = ach->GetAchievement(state.ID);
        if (!achievement)
            continue;
        // Written straight into the engine's record, which sets the flag without calling the
        // unlock listener.
        achievement->Data().isUnlocked = state.unlocked;
        achievement->Data().isClaimed = state.claimed;
    }
    // Properties that the dump does not name keep the value they have.
    for (const PropertySnapshot& property : ReadPropertySnapshot(propertiesDump))
        if (ach->GetProperty(property.ID))
            ach->SetPropertyValue(property.ID, property.value);
}

std::string AchievementHelper::DumpCurrentProperties() const
{
    std::vector<PropertySnapshot> properties;
    for (const Achievement::PropertyModel* property : ach->GetAllPropertiesData())
        properties.push_back({ property->ID, property->currentValue });
    // With no properties the result is an empty string, not a lone header, so a caller can tell
    // that there was nothing to dump.
    return properties.empty() ? std::string() : WritePropertySnapshot(properties);
}

std::string AchievementHelper::DumpUnlockedAndClaimedAchievements() const
{
    std::vector<AchievementStateSnapshot> states;
    for (const AchievementModel* record : ach->GetAllAchievementsData())
        states.push_back({ record->ID, record->isUnlocked, record->isClaimed });
    return states.empty() ? std::string() : WriteAchievementStateSnapshot(states);
}

// The pointers lead to the engine's own records, not to copies, so they show later changes and
// must not outlive the engine.
std::vector<const AchievementModel*> AchievementHelper::GetListAchievements() const { return ach->GetAllAchievementsData(); }

std::vector<const AchievementModel*> AchievementHelper::GetListAchievements(Achievement::AchievementType type) const
{
    std::vector<const AchievementModel*> list;
    for (const AchievementModel* record : ach->GetAllAchievementsData()) {
        // The daily tag may be just a part of the record's tag.
        const bool daily = record->tag.find(Achievement::ACHIEVEMENT_TAG_DAILY) != std::string::npos;
        // RepeatDaily selects the daily records; any other type selects those without a tag. A
        // record with some different tag therefore appears in neither list.
        if (type == Achievement::AchievementType::RepeatDaily ? daily : record->tag.empty())
            list.push_back(record);
    }
    return list;
}

float AchievementHelper::GetAchievementProgress(const std::string& achievementID) const { return ach->GetAchievementProgress(achievementID); }

void AchievementHelper::ClaimAchievement(const AchievementModel& record, const std::function<void(const Rewards&)>& callback)
{
    // The engine's record is the truth: a stale copy shown on screen must not pay twice.
    Achievement::Achievement* achievement = ach->GetAchievement(record.ID);
    // Both flags are tested: the caller's copy and the engine's record. An ID the engine does not
    // know also ends here, before anything is marked.
    if (record.isClaimed || !achievement || achievement->Data().isClaimed)
        return;
    // Marked before the callback runs, so a callback that claims the same achievement again gets
    // nothing.
    ach->MarkAchievementAsClaimed(record.ID);
    // This method pays nothing itself; the callback receives the rewards and must hand them out.
    // Without one, the achievement is still marked as claimed.
    if (callback)
        callback(achievement->Data().listReward);
    isDataChanged = true;
    MessageBus::Annouce(msgAchievementDataChanged);
}

// Types are matched by substring, "diamond" before "life", so a type containing both pays diamonds
// only and one containing neither pays nothing. The balance is read afresh for each reward, so
// several of one kind build on each other.
void AchievementHelper::PayRewards(const Rewards& rewards)
{
    ProfileHelper& profile = ProfileHelper::Instance();
    for (const Achievement::AchievementRewardModel& reward : rewards) {
        if (reward.type.find("diamond") != std::string::npos)
            profile.SetCurrentDiamond(profile.CurrentDiamond() + reward.value);
        else if (reward.type.find("life") != std::string::npos)
            profile.SetCurrentLife(profile.CurrentLife() + reward.value);
    }
}

void AchievementHelper::GMIncreaseAchievementProperty(const std::string&) { Log::Info("Achievement increased"); }

void AchievementHelper::GMUnlockAchievement(const std::string& achievementID)
{
    ach->MarkAchievementAsUnlocked(achievementID);
    Log::Info("Achievement unlocked");
}

void AchievementHelper::OnAchievementUnlocked(Achievement::Achievement&)
{
    // There may be no session data; then only the attention flag is left out, and the change is
    // still recorded and announced.
    if (SessionDataModel* session = GameManager::Instance().SessionData())
        session->needAttentionAchievement = true;
    Log::Info("OnAchievementUnlocked");
    isDataChanged = true;
    MessageBus::Annouce(msgAchievementDataChanged);
}

} // namespace Velto::Pellora
