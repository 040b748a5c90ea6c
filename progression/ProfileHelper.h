#pragma once
// Holds the one player profile of the tile game (UserDataModel) for the whole run, and is the
// way every other part reads and changes it: lives, diamonds, best results, bought songs, the
// achievement snapshots and the recharge and advert clocks. Changes of lives and diamonds are
// announced on the bus. GameManager reads and writes the file ("sne635") on its behalf.
// A process-wide single instance (Singleton<ProfileHelper>) on a persistent object.
//
// Until start-up has loaded the profile (isInit), most properties answer defaults and ignore
// writes, as listed with each one.

#include "content/PlayerDataOwners.h"
#include "platform/engine/Component.h"
#include "progression/bus/Message.h"
#include "progression/UserDataModel.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Velto::Pellora {

// The Preferences key of diamonds earned outside the tile game (at the hub) while its profile
// was not loaded; the profile pays them in whenever it loads, however the tile game was started.
inline constexpr const char* PREF_PENDING_DIAMONDS = "hubPendingDiamonds";

class ProfileHelper final : public Platform::Component, public UserDataOwner {
public:
    using Message = Utils::MessageBus::Message;

    ProfileHelper();
    static ProfileHelper& Instance();

    // Registers with GameManager as the owner of the profile file.
    void Awake() override;
    // Saves what changed since the last save (a life spent on a run still under way, progress
    // towards an achievement), so quitting loses nothing.
    void OnApplicationQuit() override;

    // Start-up, in this order: Initialize, then (0.25 s later) InitializeUserData.
    void Initialize(const std::function<void(bool)>& callback = {});
    void InitializeUserData(const std::function<void(bool)>& callback = {});

    // Before the profile is loaded: 0, and writes are ignored. A real change is announced
    // (LifeChanged) but not written to the file by itself.
    std::int32_t CurrentLife() const;
    void SetCurrentLife(std::int32_t value);
    // 20 before the profile is loaded; then the configured cap of a linked or guest player.
    std::int32_t MaxLife() const;
    // Before the profile is loaded: 0, and writes are ignored. A real change is written at once
    // (except during play) and announced (DiamondChanged). Values are not clamped.
    std::int32_t CurrentDiamond() const;
    void SetCurrentDiamond(std::int32_t value);
    // Moves the diamonds waiting under PREF_PENDING_DIAMONDS into the loaded profile and saves
    // it; nothing before the profile is loaded.
    void PayPendingDiamonds();

    // Null before the profile is loaded.
    std::vector<ScoreItemModel>* ListHighScore();
    void SetListHighScore(std::vector<ScoreItemModel> list);
    // The record's own list (callers add storeIDs to it); null without a record.
    std::vector<std::string>* ListBoughtSongs();
    std::string AchievementPropertiesCSV() const override;
    void SetAchievementPropertiesCSV(std::string csv) override;
    std::string AchievementUnlockedAndClaimedCSV() const override;
    void SetAchievementUnlockedAndClaimedCSV(std::string csv) override;
    double LastLifeCountdownUnixTimeStamp() const;
    void SetLastLifeCountdownUnixTimeStamp(double unixSeconds);
    // Readable and writable before load too, as long as a record exists.
    std::int64_t TimeToResumeAds() const;
    void SetTimeToResumeAds(std::int64_t unixSeconds);
    std::int32_t TotalStars() const;
    std::int32_t TotalCrowns() const;

    UserDataModel* RawUserData() { return rawUserData ? &*rawUserData : nullptr; }
    void SetRawUserData(std::optional<UserDataModel> record) { rawUserData = std::move(record); }
    bool HasUserData() const override { return rawUserData.has_value(); }
    bool IsUserDataInitialized() const override { return isUserDataInitialized; }
    bool IsInit() const { return isInit; }
    bool IsUserDataChanged() const { return isUserDatachanged; }
    // Social accounts are not part of this game.
    bool IsLoggedInFacebook() const { return false; }
    bool HasConnectedFacebook() const { return rawUserData && rawUserData->isLoggedInFacebook; }
    const std::string& CurrentDevice() const { return currentDevice; }

    void IncreaseDataVersion() override;
    // Refreshes the device and achievement snapshots, then has GameManager write the file.
    void SaveLocalUserData();
    // Clears the changed flag and saves (`force` changes nothing: there is no server copy).
    void PushUserData(bool force = false) override;

    // A new player's profile: 20 lives (whatever the cap), 20 diamonds, empty lists.
    UserDataModel PrepareNewUserData() const;
    std::string GetJSONString(const UserDataModel* record) const;
    std::string SerializedUserData() const override { return GetJSONString(rawUserData ? &*rawUserData : nullptr); }
    // The record in non-empty text (none when it is not a profile); for empty text a fresh
    // record. `rejected`, when given, counts members that were unusable.
    std::optional<UserDataModel> ParseUserDataModel(std::string_view json, int* rejected = nullptr) const;
    // Adopts the profile in the text, or a new one for empty text; unparsable text is logged
    // and leaves everything as it was.
    LoadOutcome DeserializeUserData(std::string_view json) override;

    // Whether the run screen is showing, when diamond changes wait for a later save. Screen
    // navigation installs it; without it every diamond change is saved at once.
    void SetPlayScreenQuery(std::function<bool()> isOnPlayScreen) { playScreenQuery = std::move(isOnPlayScreen); }

    const char* TypeName() const override { return "ProfileHelper"; }

private:
    void OnAchivementDataChanged(const Message& message);

    std::shared_ptr<Message> MSG_DIAMOND_CHANGED;
    std::shared_ptr<Message> MSG_LIFE_CHANGED;
    std::string currentDevice;
    std::optional<UserDataModel> rawUserData;
    bool isInit { false };
    bool isUserDataInitialized { false };
    bool isUserDatachanged { false };
    std::int32_t oldLife { 0 };
    std::int32_t oldDiamond { 0 };
    std::function<bool()> playScreenQuery;
};

} // namespace Velto::Pellora
