/*
 * Holds the game's shared data and moves it between the shipped resources, the writable files and
 * memory. Awake works out the file paths, so it has to run before any load or save; Initialize
 * then subscribes the handlers through which changes announced on the message bus reach the disk.
 * The Load methods fall back to defaults or to what is already held when a source is missing or
 * damaged, so start-up can go on. The profile and achievement engine are reached through owner
 * references that may be empty, and their users check for that first. File access goes through
 * ReadWritableText and WriteWritableText, which log exceptions instead of passing them on.
 */
#include "content/GameManager.h"

#include "tilegame/model/LenientJson.h"
#include "content/files/SecretSettings.h"
#include "platform/core/Log.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Singleton.h"
#include "progression/bus/MessageBus.h"

#include <filesystem>
#include <limits>
#include <system_error>

namespace Velto::Pellora {

using Platform::Log;
using Utils::MessageBus::MessageBus;
using Utils::MessageBus::MessageBusType;

namespace {
constexpr int TARGET_FRAME_RATE = 60;
constexpr std::string_view KEY = SecretSettings::ENCRYPTION_KEY;

bool Contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }
} // namespace

GameManager& GameManager::Instance() { return Platform::Singleton<GameManager>::Instance(); }

// Made anew on each call from the engine's data path, so no copy of that path is kept here.
FileUtilities GameManager::Files() const { return FileUtilities(GetEngine().DataPath()); }

// The caller builds the text before the switch is tested, so an expensive message costs its time
// even with printing off.
void GameManager::DebugLog(const std::string& text) const
{
    if (printDebug)
        Log::Info(text);
}

void GameManager::Awake()
{
    // Created once and reused by StoreLastPlayLevel for each announcement; it carries no data of
    // its own.
    msgGameDataChanged = std::make_shared<Message>(MessageBusType::GameDataChanged);
    const FileUtilities files = Files();
    gamestateWritePath = files.GetWritablePath(GAME_STATE_FILE_NAME);
    userdataWritePath = files.GetWritablePath(USER_DATA_FILE_NAME);
    achievementPropertiesWritePath = files.GetWritablePath(ACHIEVEMENT_PROPERTIES_FILE_NAME);
    achievementDataWritePath = files.GetWritablePath(ACHIEVEMENT_DATA_FILE_NAME);
    achievementPropertiesDumpWritePath = files.GetWritablePath(ACHIEVEMENT_PROPERTIES_DUMP_FILE_NAME);
    achievementDataDumpWritePath = files.GetWritablePath(ACHIEVEMENT_DATA_DUMP_FILE_NAME);
    // A desktop never dims the screen on its own during play, so only the frame rate is asked for.
    GetEngine().SetTargetFrameRate(TARGET_FRAME_RATE);
}

// Until these subscriptions exist, announcing a change saves nothing: StoreLastPlayLevel, for one,
// relies on OnGameDataChanged to write the record.
void GameManager::Initialize()
{
    MessageBus& bus = MessageBus::Instance();
    bus.Subscribe(MessageBusType::UserDataChanged, { *this, &GameManager::OnUserDataChanged });
    bus.Subscribe(MessageBusType::UserDataConflictSolved, { *this, &GameManager::OnUserDataConflictSolved });
    bus.Subscribe(MessageBusType::GameDataChanged, { *this, &GameManager::OnGameDataChanged });
    bus.Subscribe(MessageBusType::OnUserDataInitialized, { *this, &GameManager::OnSuceedFB });
    bus.Subscribe(MessageBusType::RewardVideoDiamond, { *this, &GameManager::OnVideoRewardEvent });
    // Both the object and its camera component are optional here. Without clearing, the camera
    // draws over what is already in the frame.
    if (Platform::GameObject* solid = GetEngine().FindObject("SolidCamera"))
        if (auto* camera = solid->GetComponent<Platform::Camera>())
            camera->clearFlags = Platform::CameraClear::Nothing;
}

// The flag is ignored, so resuming saves just as pausing does. A profile that is not initialized
// yet is left alone.
void GameManager::OnApplicationPause(bool)
{
    UserDataOwner* profile = userDataOwner.Get();
    if (!profile || !profile->IsUserDataInitialized())
        return;
    // Written twice on purpose (the plain write, then the push with fresh snapshots), so the
    // data version rises by two.
    SaveUserData();
    profile->PushUserData();
}

void GameManager::OnApplicationQuit() { OnApplicationPause(true); }

// ---- shipped copies ----

void GameManager::LoadLocalGameVersions()
{
    // Reset first, so a missing or unreadable list leaves zeros and not the numbers of an earlier
    // load.
    versionsData = GameVersionModel {};
    auto text = GetEngine().GetResources().LoadText(GAME_VERSION_DATA_FILE);
    if (!text)
        return;
    const Json json = LenientJson::Parse(*text);
    if (!json.is_object()) {
        Log::Error("Could not read the shipped version list; every version is 0");
        return;
    }
    versionsData = GameVersionModel::FromJson(json);
}

void GameManager::LoadGameConfigDataFromLocal()
{
    // A reload starts from the initial values, which also drops anything other Parts have written
    // back into the configuration since the last load.
    configs = GameConfigModel {};
    auto text = GetEngine().GetResources().LoadText(GAME_CONFIG_FILE);
    if (!text)
        return;
    // Every Part that reads the configuration needs one, so an empty or damaged copy falls back
    // to the initial values instead of leaving none.
    const Json json = LenientJson::Parse(*text);
    if (!json.is_object()) {
        Log::Error("Could not read the shipped game configuration; using the initial values");
        return;
    }
    configs = GameConfigModel::FromJson(json);
}

// Needs LoadLocalGameVersions to have run, because the catalog takes its version number from
// versionsData. A missing resource empties the catalog, while one that fails to parse leaves the
// catalog already held.
void GameManager::LoadStoreDataFromLocal()
{
    auto text = GetEngine().GetResources().LoadText(STORE_DATA_FILE);
    if (!text) {
        storeData = StoreDataModel {};
        return;
    }
    // Parsed into a local first, so a failure halfway cannot leave storeData partly filled.
    StoreDataModel parsed;
    try {
        if (!ParseStoreData(*text, parsed)) {
            Log::Warning("Could not de-serialize store data");
            return;
        }
    } catch (const StoreDataError& error) {
        // The shipped catalog is part of the app; a broken one must not stop the start-up.
        Log::Error(std::string("Could not de-serialize store data: ") + error.what());
        return;
    }
    parsed.version = versionsData.store;
    storeData = std::move(parsed);
}

// A failed load is only logged: the bytes held before stay, and onComplete still runs so the
// caller can continue.
void GameManager::RefreshLocalizationData(const std::function<void()>& onComplete, const std::function<void(const std::string&)>&)
{
    if (auto bytes = GetEngine().GetResources().LoadBytes(LOCALIZATION_DATA_FILE))
        localizationData = std::move(*bytes);
    else
        Log::Warning("Could not load localization data");
    if (onComplete)
        onComplete();
}

// ---- game state ----

void GameManager::LoadLocalGameData()
{
    const std::string text = ReadWritableText(gamestateWritePath);
    // Empty text becomes a null Json, which is not an object, so a first start and a damaged file
    // both reach the branch that makes a new record.
    const Json json = text.empty() ? Json() : LenientJson::Parse(text);
    if (json.is_object()) {
        gameData = GameDataModel::FromJson(json);
    } else {
        if (text.empty())
            DebugLog("No local game data found, creating new one...");
        else
            Log::Error("Could not read the game data file; starting a new record");
        gameData = GameDataModel {};
    }
    // Counts this start in memory; the file changes at the next SaveGameData. A stored 4 becomes
    // 5, and a new record goes from 0 to 1. At the largest int the count stays put, since signed
    // overflow is undefined.
    if (gameData->numStart < std::numeric_limits<int>::max())
        ++gameData->numStart;
}

void GameManager::SaveGameData()
{
    if (gameData)
        WriteWritableText(gamestateWritePath, FileUtilities::ToJsonText(Json(*gameData)));
}

void GameManager::StoreLastPlayLevel()
{
    if (!sessionData) {
        Log::Warning("No session yet: the last played level is not stored");
        return;
    }
    // Copies the level, so later changes to currentLevel do not reach lastLevel.
    sessionData->lastLevel = sessionData->currentLevel;
    if (gameData)
        gameData->lastPlaySongID = sessionData->currentLevel.songData.storeID;
    // Announced after both records are updated, so that the save it triggers writes the new song
    // ID.
    MessageBus::Annouce(msgGameDataChanged);
}

// ---- profile file ----

void GameManager::LoadLocalUserData()
{
    UserDataOwner* profile = userDataOwner.Get();
    if (!profile) {
        Log::Warning("No profile to load the user data into");
        return;
    }
    // A missing file reads as empty text, so the profile decides between creating a player and
    // loading one, and the outcome tells what has to happen to the file.
    switch (profile->DeserializeUserData(ReadWritableText(userdataWritePath))) {
    case UserDataOwner::LoadOutcome::Unparsable:
        // The player's progress may still be recoverable by hand: keep the file, start afresh.
        KeepDamagedUserData(true);
        // The order matters: the damaged file is moved aside first, then empty text starts a fresh
        // profile, and only then does SaveUserData write to the original path.
        profile->DeserializeUserData({});
        SaveUserData();
        break;
    case UserDataOwner::LoadOutcome::LoadedWithLosses:
        // The next save overwrites the members that could not be read; keep the original.
        KeepDamagedUserData(false);
        break;
    case UserDataOwner::LoadOutcome::Created:
        // Written at once, so a game that ends without any later save still keeps its player.
        SaveUserData();
        break;
    case UserDataOwner::LoadOutcome::Loaded: break;
    }
}

// With moveAway the original is renamed and its path becomes free; otherwise it is copied and
// stays in place until the next save.
void GameManager::KeepDamagedUserData(bool moveAway) const
{
    namespace fs = std::filesystem;
    const fs::path original(userdataWritePath);
    std::error_code error;
    // Takes the first free number, so earlier rescues are not overwritten: if ".damaged-1" exists,
    // the file is kept as ".damaged-2". The last number tried is 999.
    for (int n = 1; n < 1000; ++n) {
        fs::path kept = original;
        // += extends the file name itself; /= would have made a path inside a folder of that name.
        kept += ".damaged-" + std::to_string(n);
        if (fs::exists(kept, error))
            continue;
        if (moveAway)
            fs::rename(original, kept, error);
        else
            fs::copy_file(original, kept, error);
        // Another number would not help against a failed rename or copy, so the search ends and
        // the reason is logged below.
        if (error)
            break;
        Log::Error("The user data file was damaged; it is kept as " + kept.filename().string()
            + (moveAway ? " and a new profile starts" : " and what could be read is used"));
        return;
    }
    Log::Error("The damaged user data file could not be kept beside the new one: " + error.message());
}

void GameManager::SaveUserData(bool)
{
    UserDataOwner* profile = userDataOwner.Get();
    if (!profile || !profile->HasUserData())
        return;
    // Raised before serializing, so the file carries the new version: a profile at 7 is written as
    // 8.
    profile->IncreaseDataVersion();
    WriteWritableText(userdataWritePath, profile->SerializedUserData());
}

void GameManager::OnUserDataChanged(const Message&) { SaveUserData(); }

// The reverse of SaveAchievementValue: the dumps stored in the profile go back into the
// achievement engine. Both must be present, because the restore takes them as a pair.
void GameManager::OnUserDataConflictSolved(const Message&)
{
    const UserDataOwner* profile = userDataOwner.Get();
    const std::string properties = profile ? profile->AchievementPropertiesCSV() : std::string();
    const std::string unlocked = profile ? profile->AchievementUnlockedAndClaimedCSV() : std::string();
    if (properties.empty() || unlocked.empty()) {
        Log::Warning("Achievement data is null or empty when trying to solve user data conflict. Skipping...");
        return;
    }
    if (AchievementDataOwner* achievements = achievementDataOwner.Get())
        achievements->RestoreAchievementDataFromDump(properties, unlocked);
}

void GameManager::OnGameDataChanged(const Message&) { SaveGameData(); }

void GameManager::OnSuceedFB(const Message&) {}

void GameManager::OnVideoRewardEvent(const Message& message)
{
    // With a reward, the loading indicator shown while a video played would be hidden here;
    // this game shows no videos, so there is no indicator to hide.
    if (!message.data.has_value())
        Log::Warning("Null data in video reward event, skip processing");
}

// ---- achievement files ----

void GameManager::LoadLocalAchievementData()
{
    rawPropertiesData = ReadWritableText(achievementPropertiesWritePath);
    rawAchievementData = ReadWritableText(achievementDataWritePath);
    LoadLocalAchievementValue();
}

void GameManager::LoadLocalAchievementValue()
{
    rawPropertyDump = ReadWritableText(achievementPropertiesDumpWritePath);
    rawAchievementDump = ReadWritableText(achievementDataDumpWritePath);
}

// Uses the tables read by LoadLocalAchievementData, so that has to come first. onComplete runs on
// each path, even without an achievement engine.
void GameManager::RefreshAchievementData(const std::function<void()>& onComplete, const std::function<void(const std::string&)>&)
{
    AchievementDataOwner* achievements = achievementDataOwner.Get();
    if (!achievements) {
        Log::Warning("No achievement engine to refresh; the achievement data stays unread");
        if (onComplete)
            onComplete();
        return;
    }
    // The tables are used as a pair: if only one was read, both are replaced by the shipped ones.
    if (!rawPropertiesData.empty() && !rawAchievementData.empty()) {
        achievements->InitializeWithCSV(rawPropertiesData, rawAchievementData);
    } else {
        const Platform::Resources& resources = GetEngine().GetResources();
        auto properties = resources.LoadText(ACHIEVEMENT_PROPERTY_FILE);
        auto definitions = resources.LoadText(ACHIEVEMENT_FILE);
        if (!properties || !definitions)
            Log::Warning("Can't read achievement data from resource =.=");
        rawPropertiesData = properties.value_or("");
        rawAchievementData = definitions.value_or("");
        achievements->InitializeWithCSV(rawPropertiesData, rawAchievementData);
        // Stores the shipped tables in the writable folder, so the next run finds them there and
        // skips the resources.
        SaveAchievementData();
    }
    if (onComplete)
        onComplete();
}

void GameManager::SaveAchievementData()
{
    // Empty text is skipped, so a table that could not be loaded does not blank its file.
    if (!rawPropertiesData.empty())
        WriteWritableText(achievementPropertiesWritePath, rawPropertiesData);
    if (!rawAchievementData.empty())
        WriteWritableText(achievementDataWritePath, rawAchievementData);
}

// Each dump goes to three places: the profile, the copy in memory and its own file. The profile's
// copy is what OnUserDataConflictSolved restores from. An empty dump is skipped, which keeps the
// previous one.
void GameManager::SaveAchievementValue()
{
    AchievementDataOwner* achievements = achievementDataOwner.Get();
    if (!achievements)
        return;
    UserDataOwner* profile = userDataOwner.Get();
    if (std::string dump = achievements->DumpCurrentProperties(); !dump.empty()) {
        if (profile && profile->IsUserDataInitialized())
            profile->SetAchievementPropertiesCSV(dump);
        rawPropertyDump = dump;
        WriteWritableText(achievementPropertiesDumpWritePath, dump);
    }
    if (std::string dump = achievements->DumpUnlockedAndClaimedAchievements(); !dump.empty()) {
        if (profile && profile->IsUserDataInitialized())
            profile->SetAchievementUnlockedAndClaimedCSV(dump);
        rawAchievementDump = dump;
        WriteWritableText(achievementDataDumpWritePath, dump);
    }
    // Cleared after both dumps are taken, so OnAchievementDataChanged does nothing until the
    // engine reports a new change.
    achievements->SetDataChanged(false);
}

void GameManager::OnAchievementDataChanged()
{
    if (const AchievementDataOwner* achievements = achievementDataOwner.Get(); achievements && achievements->IsDataChanged())
        SaveAchievementValue();
}

// ---- fonts and device ----

void GameManager::SetupGameFont(const std::string& language)
{
    const char* resource = nullptr;
    std::optional<GameFont>* slot = nullptr;
    const char* failure = nullptr;
    // Matches part of the text, so "English (US)" also selects the default font. A language
    // outside these groups returns below and leaves the current font in use.
    if (Contains(language, "Vietnamese") || Contains(language, "English") || Contains(language, "Russian")) {
        resource = FONT_RESOURCE_DEFAULT;
        slot = &defaultFont;
        failure = "Can't load default font from resource. No text will be shown";
    } else if (Contains(language, "Japanese")) {
        resource = FONT_RESOURCE_JAPANESE;
        slot = &japaneseFont;
        failure = "Can't load Japanese font from resource. No text will be shown";
    } else if (Contains(language, "Korean")) {
        resource = FONT_RESOURCE_KOREAN;
        slot = &koreanFont;
        failure = "Can't load Korean font from resource. No text will be shown";
    } else {
        return;
    }
    // Each group's font is loaded once and then reused. After a failure the slot stays empty, so
    // the next call tries again, and the reference font remains the previous one.
    if (!*slot) {
        *slot = fontLoader ? fontLoader(resource) : LoadGameFont(GetEngine().GetResources(), resource);
        if (!*slot) {
            Log::Error(failure);
            return;
        }
    }
    // Points into the manager's own slot, which is filled only while empty, so switching languages
    // does not disturb a font already handed out.
    referenceFontAtlas = &**slot;
    if (onReferenceFontChanged)
        onReferenceFontChanged(*referenceFontAtlas);
}

const std::string& GameManager::DeviceID()
{
    // A separate flag, because an empty identifier is a possible answer and should not cause
    // another query.
    if (!deviceIDFetched) {
        deviceID = GetEngine().GetDevice().UniqueIdentifier();
        deviceIDFetched = true;
    }
    return deviceID;
}

// ---- files ----

std::string GameManager::ReadWritableText(const std::string& path) const
{
    try {
        // A missing file and a failed read both come back as empty text; only the failure is
        // logged. Callers therefore treat empty as "nothing stored".
        return Files().LoadFileWithPassword(path, KEY, true).value_or("");
    } catch (const std::exception& error) {
        Log::Error("Could not read " + std::filesystem::path(path).filename().string() + ": " + error.what());
        return {};
    }
}

// Returns false after logging a failure, so a full disk or a denied write does not throw into the
// message handlers that save.
bool GameManager::WriteWritableText(const std::string& path, std::string_view text) const
{
    try {
        Files().SaveFileWithPassword(text, path, KEY, true);
        return true;
    } catch (const std::exception& error) {
        Log::Error("Could not write " + std::filesystem::path(path).filename().string() + ": " + error.what());
        return false;
    }
}

} // namespace Velto::Pellora
