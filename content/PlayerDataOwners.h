#pragma once
// What GameManager needs of the owners of the player's profile and achievement progress to read
// and write their files. The progression services above the data layer implement these
// (ProfileHelper, AchievementHelper) and register with GameManager as they wake, so this layer
// never includes them. Until an owner has registered, its file is neither read nor written.

#include <string>
#include <string_view>

namespace Velto::Pellora {

class UserDataOwner {
public:
    // What reading a profile text came to.
    enum class LoadOutcome {
        Created,          // no text: a new profile
        Loaded,           // read in full
        LoadedWithLosses, // read, but some members were unusable and kept their defaults
        Unparsable,       // not a profile at all: nothing changed
    };

    virtual bool IsUserDataInitialized() const = 0;
    // Whether there is a record to write.
    virtual bool HasUserData() const = 0;
    virtual LoadOutcome DeserializeUserData(std::string_view json) = 0;
    virtual std::string SerializedUserData() const = 0;
    virtual void IncreaseDataVersion() = 0;
    virtual void PushUserData(bool force = false) = 0;

    // The achievement snapshots kept in the profile.
    virtual std::string AchievementPropertiesCSV() const = 0;
    virtual void SetAchievementPropertiesCSV(std::string csv) = 0;
    virtual std::string AchievementUnlockedAndClaimedCSV() const = 0;
    virtual void SetAchievementUnlockedAndClaimedCSV(std::string csv) = 0;

protected:
    ~UserDataOwner() = default;
};

class AchievementDataOwner {
public:
    virtual void InitializeWithCSV(std::string_view propertiesCsv, std::string_view achievementsCsv) = 0;
    virtual void RestoreAchievementDataFromDump(std::string_view propertiesDump, std::string_view unlockedAndClaimedDump) = 0;
    virtual std::string DumpCurrentProperties() const = 0;
    virtual std::string DumpUnlockedAndClaimedAchievements() const = 0;
    // Set by unlocks and claims; GameManager saves the snapshots while it is set.
    virtual bool IsDataChanged() const = 0;
    virtual void SetDataChanged(bool changed) = 0;

protected:
    ~AchievementDataOwner() = default;
};

} // namespace Velto::Pellora
