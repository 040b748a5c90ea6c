#pragma once
// The single owner of the tile game's game-wide data: the version list, the configuration, the
// song catalog, the localization table, the game-state record, the running-app record and the
// paths of its files in the writable folder. It also reads and writes the profile and
// achievement files on their owners' behalf and picks the font set for a language.
// A process-wide single instance (Singleton<GameManager>) on a persistent object; start-up
// calls its loads in order, and afterwards saving is driven by the message bus and app pauses.

#include "content/GameConfigModel.h"
#include "content/GameDataModel.h"
#include "content/GameFont.h"
#include "content/GameVersionModel.h"
#include "content/PlayerDataOwners.h"
#include "content/SessionDataModel.h"
#include "content/StoreDataModel.h"
#include "content/files/FileUtilities.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "progression/bus/Message.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Velto::Pellora {

class GameManager final : public Platform::Component {
public:
    using Message = Utils::MessageBus::Message;

    // Names of the copies shipped with the app.
    static constexpr const char* GAME_CONFIG_FILE = "config";
    static constexpr const char* STORE_DATA_FILE = "store";
    static constexpr const char* LOCALIZATION_DATA_FILE = "Localization";
    static constexpr const char* GAME_VERSION_DATA_FILE = "version";
    static constexpr const char* ACHIEVEMENT_FILE = "achievement";
    static constexpr const char* ACHIEVEMENT_PROPERTY_FILE = "achievementProperties";
    static constexpr const char* FONT_RESOURCE_DEFAULT = "Fonts/fontLatin";
    static constexpr const char* FONT_RESOURCE_JAPANESE = "Fonts/fontJapanese";
    static constexpr const char* FONT_RESOURCE_KOREAN = "Fonts/fontKorean";

    // Names of the files in the writable folder.
    static constexpr const char* GAME_STATE_FILE_NAME = "hd1hi8t2";
    static constexpr const char* USER_DATA_FILE_NAME = "sne635";
    static constexpr const char* ACHIEVEMENT_PROPERTIES_FILE_NAME = "kjh34jh5";
    static constexpr const char* ACHIEVEMENT_DATA_FILE_NAME = "544jk6kh7";
    static constexpr const char* ACHIEVEMENT_PROPERTIES_DUMP_FILE_NAME = "654gfh324dg";
    static constexpr const char* ACHIEVEMENT_DATA_DUMP_FILE_NAME = "k5h46kj56";

    static GameManager& Instance();

    // Writes information lines that only help while developing (the debug log).
    bool printDebug { false };

    // Computes the writable paths and asks for 60 frames a second.
    void Awake() override;
    // Saves the profile on pause and on resume, when one is loaded.
    void OnApplicationPause(bool paused) override;
    // A desktop game is closed without a pause, so quitting saves the same way.
    void OnApplicationQuit() override;

    // Subscribes the data writers to the bus and lets the "SolidCamera" draw over what is below.
    void Initialize();

    // The shipped copies; each falls back to an initial record when its copy is missing.
    void LoadLocalGameVersions();
    void LoadGameConfigDataFromLocal();
    void LoadStoreDataFromLocal();
    bool ParseStoreData(std::string_view csv, StoreDataModel& storeData) const { return Pellora::ParseStoreData(csv, storeData); }
    void RefreshLocalizationData(const std::function<void()>& onComplete, const std::function<void(const std::string&)>& onError = {});

    // The game-state record: loading raises its start counter; start-up writes it back at once.
    void LoadLocalGameData();
    void SaveGameData();
    // Remembers the current level as the last one played and has the game state written.
    void StoreLastPlayLevel();

    // The owners of the profile and of the achievement progress, each a component that
    // registers itself as it wakes; a registration ends with the component.
    void RegisterUserDataOwner(Platform::Component& component, UserDataOwner& owner) { userDataOwner = { &component, &owner }; }
    void RegisterAchievementDataOwner(Platform::Component& component, AchievementDataOwner& owner) { achievementDataOwner = { &component, &owner }; }

    // The profile file, read and written for its owner.
    void LoadLocalUserData();
    void SaveUserData(bool alsoSaveToParse = false);

    // The achievement files.
    void LoadLocalAchievementData();
    void LoadLocalAchievementValue();
    void RefreshAchievementData(const std::function<void()>& onComplete, const std::function<void(const std::string&)>& onError = {});
    void SaveAchievementData();
    void SaveAchievementValue();
    void OnAchievementDataChanged();

    // Picks the font of a language's group and makes it the reference font of every label.
    void SetupGameFont(const std::string& language);
    const GameFont* ReferenceFont() const { return referenceFontAtlas; }
    // The text layer's seams: how a font is loaded, and who redraws labels when the reference
    // font changes. By default fonts are found in the assets or among the system fonts.
    void SetFontLoader(std::function<std::optional<GameFont>(const std::string& resourceName)> loader) { fontLoader = std::move(loader); }
    void SetReferenceFontListener(std::function<void(const GameFont&)> listener) { onReferenceFontChanged = std::move(listener); }

    // This installation's identifier, fetched once.
    const std::string& DeviceID();

    GameConfigModel& GameConfigs() { return configs; }
    SessionDataModel* SessionData() { return sessionData.get(); }
    void SetSessionData(std::unique_ptr<SessionDataModel> data) { sessionData = std::move(data); }
    StoreDataModel& StoreData() { return storeData; }
    GameVersionModel& VersionsData() { return versionsData; }
    GameDataModel* GameData() { return gameData ? &*gameData : nullptr; }
    const std::optional<std::vector<std::uint8_t>>& LocalizationData() const { return localizationData; }

    const std::string& GamestateWritePath() const { return gamestateWritePath; }
    const std::string& UserdataWritePath() const { return userdataWritePath; }
    const std::string& RawPropertiesData() const { return rawPropertiesData; }
    const std::string& RawAchievementData() const { return rawAchievementData; }
    const std::string& RawPropertyDump() const { return rawPropertyDump; }
    const std::string& RawAchievementDump() const { return rawAchievementDump; }

    const char* TypeName() const override { return "GameManager"; }

private:
    template<typename Owner>
    struct Registered {
        Platform::Handle<Platform::Component> component;
        Owner* owner { nullptr };
        Owner* Get() const { return component ? owner : nullptr; }
    };

    void OnUserDataChanged(const Message& message);
    void OnUserDataConflictSolved(const Message& message);
    void OnGameDataChanged(const Message& message);
    void OnSuceedFB(const Message& message);
    void OnVideoRewardEvent(const Message& message);

    FileUtilities Files() const;
    void DebugLog(const std::string& text) const;
    // Empty text when the file is missing or cannot be read.
    std::string ReadWritableText(const std::string& path) const;
    // Logs and answers false when the file cannot be written; the old file is then intact.
    bool WriteWritableText(const std::string& path, std::string_view text) const;
    // Puts a damaged profile beside the real one under a new name, never over an earlier one.
    void KeepDamagedUserData(bool moveAway) const;

    const GameFont* referenceFontAtlas { nullptr };
    std::optional<GameFont> defaultFont;
    std::optional<GameFont> japaneseFont;
    std::optional<GameFont> koreanFont;
    std::function<std::optional<GameFont>(const std::string&)> fontLoader;
    std::function<void(const GameFont&)> onReferenceFontChanged;

    GameConfigModel configs;
    std::unique_ptr<SessionDataModel> sessionData;
    StoreDataModel storeData;
    GameVersionModel versionsData;
    std::string deviceID;
    bool deviceIDFetched { false };
    std::optional<GameDataModel> gameData;
    std::optional<std::vector<std::uint8_t>> localizationData;

    std::string gamestateWritePath;
    std::string userdataWritePath;
    std::string achievementPropertiesWritePath;
    std::string achievementDataWritePath;
    std::string achievementPropertiesDumpWritePath;
    std::string achievementDataDumpWritePath;
    std::string rawPropertiesData;
    std::string rawAchievementData;
    std::string rawPropertyDump;
    std::string rawAchievementDump;

    std::shared_ptr<Message> msgGameDataChanged;
    Registered<UserDataOwner> userDataOwner;
    Registered<AchievementDataOwner> achievementDataOwner;
};

} // namespace Velto::Pellora
