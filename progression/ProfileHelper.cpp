/*
 * Keeps the player's record in memory and is the way other services read and change it.
 * DeserializeUserData fills the record from saved text, and SaveLocalUserData completes it with
 * the achievement dumps before GameManager writes it. Setters for lives and diamonds change the
 * record first and then announce the change on the message bus, while isUserDatachanged remembers
 * that a save is due. Initialize has to run before the first save, because it reads the device ID
 * that saves stamp into the record. Most accessors answer a neutral value, and setters do nothing,
 * until a record is loaded.
 */
#include "progression/ProfileHelper.h"

#include "content/GameManager.h"
#include "content/files/FileUtilities.h"
#include "platform/core/Log.h"
#include "platform/engine/Singleton.h"
#include "progression/AchievementHelper.h"
#include "progression/HighScoreManager.h"
#include "progression/bus/MessageBus.h"

#include <limits>

namespace Velto::Pellora {

using Platform::Log;
using Utils::MessageBus::MessageBus;
using Utils::MessageBus::MessageBusType;

namespace {
// What a profile holds before start-up has read the configuration, and what a new player gets.
constexpr std::int32_t LIVES_BEFORE_LOAD = 20;
constexpr std::int32_t NEW_PLAYER_DIAMONDS = 20;
} // namespace

// Both messages are created once and reused for every announcement. No value is put into them
// here, so listeners read the current count back from the profile.
ProfileHelper::ProfileHelper()
    : MSG_DIAMOND_CHANGED(std::make_shared<Message>(MessageBusType::DiamondChanged))
    , MSG_LIFE_CHANGED(std::make_shared<Message>(MessageBusType::LifeChanged))
{
}

ProfileHelper& ProfileHelper::Instance() { return Platform::Singleton<ProfileHelper>::Instance(); }

void ProfileHelper::Awake() { GameManager::Instance().RegisterUserDataOwner(*this, *this); }

void ProfileHelper::OnApplicationQuit()
{
    if (!isInit || !rawUserData)
        return;
    // Runs before the flags are tested, so the decision to save rests on their state after
    // GameManager has dealt with the achievement data.
    GameManager::Instance().OnAchievementDataChanged();
    if (isUserDatachanged || AchievementHelper::Instance().IsDataChanged())
        PushUserData();
}

void ProfileHelper::Initialize(const std::function<void(bool)>& callback)
{
    currentDevice = GameManager::Instance().DeviceID();
    MessageBus::Instance().Subscribe(MessageBusType::AchievementDataChanged, { *this, &ProfileHelper::OnAchivementDataChanged });
    if (callback)
        callback(true);
}

void ProfileHelper::InitializeUserData(const std::function<void(bool)>& callback)
{
    GameManager::Instance().LoadLocalUserData();
    // Raised only after the load has returned, and whatever the load brought. That is why
    // accessors test rawUserData as well as isInit.
    isInit = true;
    if (callback)
        callback(true);
}

std::int32_t ProfileHelper::CurrentLife() const { return isInit && rawUserData ? rawUserData->life : 0; }

// Stores any value, even one above MaxLife or below 0. The record and the flag are updated before
// the announcement, so a listener that reads CurrentLife sees the new count. The change is only
// flagged here, not written.
void ProfileHelper::SetCurrentLife(std::int32_t value)
{
    if (!isInit || !rawUserData)
        return;
    oldLife = rawUserData->life;
    rawUserData->life = value;
    if (value != oldLife) {
        isUserDatachanged = true;
        MessageBus::Annouce(MSG_LIFE_CHANGED);
    }
}

std::int32_t ProfileHelper::MaxLife() const
{
    if (!isInit)
        return LIVES_BEFORE_LOAD;
    const GameConfigModel& config = GameManager::Instance().GameConfigs();
    return HasConnectedFacebook() ? config.maxLifeLinkedUser : config.maxLifeGuestUser;
}

std::int32_t ProfileHelper::CurrentDiamond() const { return isInit && rawUserData ? rawUserData->diamond : 0; }

// The balance is not checked, so a caller that spends must make sure there is enough. With no
// playScreenQuery set, the change is saved at once as if no run were on.
void ProfileHelper::SetCurrentDiamond(std::int32_t value)
{
    if (!isInit || !rawUserData)
        return;
    oldDiamond = rawUserData->diamond;
    rawUserData->diamond = value;
    if (value == oldDiamond)
        return;
    // Diamonds are bought and spent through pop-ups, so they are saved at once; during a run
    // the save waits for the result screen instead of costing a write in the middle of play.
    if (!(playScreenQuery && playScreenQuery()))
        SaveLocalUserData();
    // During a run this flag is what carries the change to a later save.
    isUserDatachanged = true;
    MessageBus::Annouce(MSG_DIAMOND_CHANGED);
}

// Gives a pointer into the record, not a copy. Edits through it change the profile directly but do
// not raise isUserDatachanged.
std::vector<ScoreItemModel>* ProfileHelper::ListHighScore() { return isInit && rawUserData ? &rawUserData->listHighscore : nullptr; }

void ProfileHelper::SetListHighScore(std::vector<ScoreItemModel> list)
{
    if (isInit && rawUserData)
        rawUserData->listHighscore = std::move(list);
}

// Needs only a record, not isInit, so the list can be reached before InitializeUserData has
// finished.
std::vector<std::string>* ProfileHelper::ListBoughtSongs() { return rawUserData ? &rawUserData->listBoughtSongs : nullptr; }

std::string ProfileHelper::AchievementPropertiesCSV() const
{
    return isInit && rawUserData ? rawUserData->achievementPropertiesValueCSV : std::string();
}

// The text lasts until the next SaveLocalUserData, which replaces it with the engine's own dump.
void ProfileHelper::SetAchievementPropertiesCSV(std::string csv)
{
    if (isInit && rawUserData)
        rawUserData->achievementPropertiesValueCSV = std::move(csv);
}

std::string ProfileHelper::AchievementUnlockedAndClaimedCSV() const
{
    return isInit && rawUserData ? rawUserData->achievementUnlockedAndClaimedCSV : std::string();
}

void ProfileHelper::SetAchievementUnlockedAndClaimedCSV(std::string csv)
{
    if (isInit && rawUserData)
        rawUserData->achievementUnlockedAndClaimedCSV = std::move(csv);
}

double ProfileHelper::LastLifeCountdownUnixTimeStamp() const { return isInit && rawUserData ? rawUserData->timeStartCountdown : 0.0; }

void ProfileHelper::SetLastLifeCountdownUnixTimeStamp(double unixSeconds)
{
    // An unchanged start time leaves the flag alone, so it causes no extra save.
    if (!isInit || !rawUserData || rawUserData->timeStartCountdown == unixSeconds)
        return;
    rawUserData->timeStartCountdown = unixSeconds;
    isUserDatachanged = true;
}

std::int64_t ProfileHelper::TimeToResumeAds() const { return rawUserData ? rawUserData->timeToResumeAds : 0; }

void ProfileHelper::SetTimeToResumeAds(std::int64_t unixSeconds)
{
    if (!rawUserData)
        return;
    rawUserData->timeToResumeAds = unixSeconds;
    isUserDatachanged = true;
}

std::int32_t ProfileHelper::TotalStars() const { return HighScoreManager::Instance().TotalStars(); }

std::int32_t ProfileHelper::TotalCrowns() const { return HighScoreManager::Instance().TotalCrowns(); }

// Only changes the record in memory; it neither saves nor raises the flag, so the caller has to
// save afterwards.
void ProfileHelper::IncreaseDataVersion()
{
    if (!rawUserData)
        return;
    rawUserData->lastsyncDevice = currentDevice;
    // Saturates: a version that wrapped round would look older than every copy before it.
    if (rawUserData->dataVersion < std::numeric_limits<std::int32_t>::max())
        ++rawUserData->dataVersion;
}

// The achievement texts are always taken fresh from the engine. Saved progress must therefore be
// restored into it before the first save, since an engine that holds nothing dumps empty text over
// the stored one. The changed flag is not cleared here; PushUserData does that.
void ProfileHelper::SaveLocalUserData()
{
    if (!rawUserData)
        return;
    rawUserData->lastsyncDevice = currentDevice;
    AchievementHelper& achievements = AchievementHelper::Instance();
    rawUserData->achievementPropertiesValueCSV = achievements.DumpCurrentProperties();
    rawUserData->achievementUnlockedAndClaimedCSV = achievements.DumpUnlockedAndClaimedAchievements();
    GameManager::Instance().SaveUserData();
}

void ProfileHelper::PushUserData(bool /*force*/)
{
    if (!rawUserData) {
        Log::Warning("Trying to push null data. No-go.");
        return;
    }
    // Cleared before the save, so a change flagged while saving is kept for the next one.
    isUserDatachanged = false;
    SaveLocalUserData();
}

UserDataModel ProfileHelper::PrepareNewUserData() const
{
    UserDataModel record;
    // MaxLife answers its pre-load 20 here, so a new player starts with 20 whatever the cap.
    record.life = MaxLife();
    record.diamond = NEW_PLAYER_DIAMONDS;
    record.lastsyncDevice = currentDevice;
    return record;
}

// A null record gives empty text, which DeserializeUserData in turn takes as a new player.
std::string ProfileHelper::GetJSONString(const UserDataModel* record) const
{
    return record ? FileUtilities::ToJsonText(Json(*record)) : std::string();
}

std::optional<UserDataModel> ProfileHelper::ParseUserDataModel(std::string_view json, int* rejected) const
{
    int ignored = 0;
    int& count = rejected ? *rejected : ignored;
    // Empty text gives a record with the model's defaults, not the new player's lives and
    // diamonds, and leaves the rejected count untouched.
    if (json.empty())
        return UserDataModel {};
    return UserDataModel::FromJsonText(json, count);
}

// Empty text creates a new player. Unparsable text returns early and leaves the earlier record and
// isUserDataInitialized as they were, so the caller can tell a failed load from a new start by the
// outcome. If 2 entries are rejected, the rest is still loaded and the answer is LoadedWithLosses.
ProfileHelper::LoadOutcome ProfileHelper::DeserializeUserData(std::string_view json)
{
    if (json.empty()) {
        rawUserData = PrepareNewUserData();
        isUserDataInitialized = true;
        return LoadOutcome::Created;
    }
    int rejected = 0;
    std::optional<UserDataModel> record = ParseUserDataModel(json, &rejected);
    if (!record) {
        Log::Error("Could not de-serialize user data...");
        return LoadOutcome::Unparsable;
    }
    rawUserData = std::move(record);
    isUserDataInitialized = true;
    return rejected > 0 ? LoadOutcome::LoadedWithLosses : LoadOutcome::Loaded;
}

void ProfileHelper::OnAchivementDataChanged(const Message&)
{
    // Only marks the record as changed; the dumps are taken when it is next saved.
    if (rawUserData)
        isUserDatachanged = true;
}

} // namespace Velto::Pellora
