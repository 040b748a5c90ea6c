// GameManager over real files: the shipped copies and their fallbacks, the game-state record,
// the achievement files, the font choice per language, and its bus handlers.

#include "content/GameManager.h"
#include "tilegame/model/LenientJson.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "tests/support/GameServicesTest.h"

#include <iterator>

namespace Velto::Pellora {
namespace {

using Utils::MessageBus::Message;
using Utils::MessageBus::MessageBus;
using Utils::MessageBus::MessageBusType;

// The manager is asked for on each call instead of being held in the fixture, since several tests
// call Boot() and start the services again midway.
class GameManagerTest : public Testing::GameServicesTest {
protected:
    GameManager& Game() { return GameManager::Instance(); }
    // Parses the file in the data folder rather than asking the manager, so it shows what was
    // really written and not just what is in memory.
    int StoredStarts() { return GameDataModel::FromJson(LenientJson::Parse(ReadData("hd1hi8t2"))).numStart; }
};

TEST_F(GameManagerTest, EveryStartRaisesTheStoredStartCounter)
{
    StartServices();
    EXPECT_EQ(Game().GameData()->numStart, 1);
    EXPECT_EQ(StoredStarts(), 1) << "stored at once by start-up";
    // Boot() followed by StartServices() acts as the next launch. The data folder survives it, so
    // the count goes on from the stored 1 to 2.
    Boot();
    StartServices();
    EXPECT_EQ(StoredStarts(), 2);

    // This is the largest 32-bit signed integer. One more start would overflow it, so the value
    // has to stay where it is.
    WriteData("hd1hi8t2", "{\"numStart\": 2147483647}");
    Boot();
    StartServices();
    EXPECT_EQ(StoredStarts(), 2147483647) << "the counter stops at its largest value";

    // An unreadable record does not stop start-up: the count begins again from zero, this start
    // makes it 1, and the loss is logged as an error.
    WriteData("hd1hi8t2", "garbage");
    Boot();
    StartServices();
    EXPECT_EQ(StoredStarts(), 1);
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Error, "Could not read the game data file; starting a new record"));
}

// Storing has two stages. The session's last level changes during the call, but the file is
// written only when a frame delivers the message, so the file is checked on both sides of Step().
TEST_F(GameManagerTest, LastPlayedSongIsStoredThroughTheBus)
{
    StartServices();
    Game().SessionData()->currentLevel.songData.storeID = "ode_to_joy";
    Game().StoreLastPlayLevel();
    EXPECT_EQ(Game().SessionData()->lastLevel.songData.storeID, "ode_to_joy");
    EXPECT_EQ(ReadData("hd1hi8t2").find("ode_to_joy"), std::string::npos) << "written when the message is delivered";
    Step();
    EXPECT_EQ(GameDataModel::FromJson(LenientJson::Parse(ReadData("hd1hi8t2"))).lastPlaySongID, "ode_to_joy");
}

TEST_F(GameManagerTest, ShippedCatalogIsLoadedWithTheVersionListsStoreVersion)
{
    // The version list has to be in place before the services start, since start-up loads the
    // catalog and gives it this store number.
    WriteAsset("version", R"({"store": 7})");
    StartServices();
    const StoreDataModel& store = Game().StoreData();
    EXPECT_EQ(store.version, 7);
    EXPECT_EQ(store.listAllSongs.size(), 2u);
    // The size is asserted first because the next line reads element 0.
    ASSERT_EQ(store.listHotSongs.size(), 1u);
    EXPECT_EQ(store.listHotSongs[0].storeID, "ode_to_joy");
    ASSERT_EQ(store.listNewSongs.size(), 1u);
    // The name contains a comma, which is also the column separator, so it must come through as
    // one field.
    EXPECT_EQ(store.listNewSongs[0].name, "Minuet in G, BWV Anh. 114");
    EXPECT_EQ(store.listAllSongs[1].name, "Für Elise");

    // A broken catalog keeps the one already loaded; a missing one leaves an empty catalog.
    WriteAsset("store", "ID,name\n1,x\n");
    // The replacement header lacks a required column. The load fails with an error, and both songs
    // read earlier are still there.
    Game().LoadStoreDataFromLocal();
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Error, "Could not de-serialize store data: store header lacks the column"));
    EXPECT_EQ(Game().StoreData().listAllSongs.size(), 2u);
    RemoveAsset("store");
    Game().LoadStoreDataFromLocal();
    EXPECT_TRUE(Game().StoreData().listAllSongs.empty());
}

// configText separates three situations: null removes the file, an empty string leaves an empty
// file, and other text is written as it stands. Only a file that exists but cannot be used is
// expected to log the error.
struct ShippedCase {
    const char* name;
    const char* configText; // null: no shipped copy
    bool logsError;
};

// The parameter comes in through WithParamInterface because the fixture already has a test base;
// TestWithParam would add a second one.
class ShippedConfigTest : public GameManagerTest, public ::testing::WithParamInterface<ShippedCase> {};

TEST_P(ShippedConfigTest, MissingEmptyOrDamagedConfigurationFallsBackToInitialValues)
{
    if (GetParam().configText)
        WriteAsset("config", GetParam().configText);
    else
        RemoveAsset("config");
    // The version list is missing in every case, so the store version must fall back to 0 whatever
    // the configuration holds.
    RemoveAsset("version");
    StartServices();
    const GameConfigModel& config = Game().GameConfigs();
    // Zero is the initial value, whereas the shipped configuration is required to hold more than
    // zero, so this shows that no shipped value slipped in.
    EXPECT_EQ(config.maxLifeGuestUser, 0);
    EXPECT_EQ(config.TIME_DISCONNECT_ALLOW, 3600);
    EXPECT_EQ(Game().VersionsData().store, 0);
    EXPECT_EQ(log.Contains(Platform::LogLevel::Error, "Could not read the shipped game configuration; using the initial values"),
        GetParam().logsError);
    // The rest of the game still works on it: lives recharge at the default pace.
    EXPECT_EQ(config.secondsPerLife, 300);
}

// The last two rows fail differently: one is JSON cut off in the middle, the other is valid JSON
// whose top level is an array. The names become part of the test names, so they may hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Copies, ShippedConfigTest,
    ::testing::Values(ShippedCase { "missing", nullptr, false }, ShippedCase { "empty", "", true },
        ShippedCase { "garbage", "{\"secondsPerLife\":", true }, ShippedCase { "notAnObject", "[300]", true }),
    [](const auto& info) { return std::string(info.param.name); });

// The callback has to run before the call returns, since the count is checked with no frame
// stepped in between. It runs on failure too, so a caller waiting for it is not left hanging;
// whether a table exists is told by the optional.
TEST_F(GameManagerTest, LocalizationIsReportedCompleteEvenWhenMissing)
{
    int completed = 0;
    Game().RefreshLocalizationData([&] { ++completed; });
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(Game().LocalizationData().has_value());
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Warning, "Could not load localization data"));

    const std::string table = "KEY,English\nHELLO,Hello\n";
    WriteAsset("Localization", table);
    Game().RefreshLocalizationData([&] { ++completed; });
    EXPECT_EQ(completed, 2);
    ASSERT_TRUE(Game().LocalizationData().has_value());
    EXPECT_EQ(std::string(Game().LocalizationData()->begin(), Game().LocalizationData()->end()), table);
}

TEST_F(GameManagerTest, AchievementTablesAreCopiedToTheDataFolderOnceAndReadFromThere)
{
    // Reads in binary so that the comparison with the stored copy is byte for byte.
    const auto shipped = [&](const char* name) {
        std::ifstream file(assets / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), {});
    };
    const std::string properties = shipped("achievementProperties");
    // Without this check, a missing shipped file would read as empty and could match an equally
    // empty stored copy.
    ASSERT_FALSE(properties.empty());
    StartServices();
    EXPECT_EQ(ReadData("kjh34jh5"), properties);
    EXPECT_EQ(ReadData("544jk6kh7"), shipped("achievement"));

    // Later starts take the stored copies, so the shipped ones are no longer needed.
    RemoveAsset("achievementProperties");
    RemoveAsset("achievement");
    Boot();
    // Cleared after the reboot so that the next check sees only messages of the second start.
    log.Clear();
    StartServices();
    EXPECT_FALSE(log.Contains("Can't read achievement data from resource =.="));
    EXPECT_EQ(Game().RawPropertiesData(), properties);

    // Now neither copy of the properties exists, while the stored achievement table is still
    // there. One missing table is enough for the warning.
    std::filesystem::remove(data / "kjh34jh5");
    Boot();
    StartServices();
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Warning, "Can't read achievement data from resource =.="));
}

TEST_F(GameManagerTest, FontFollowsTheLanguageGroupAndIsLoadedOnce)
{
    struct Case {
        const char* language;
        const char* expectedResource; // null: the reference font stays as it was
    };
    // The rows run in order on one manager, and each starts from the font the previous one left.
    // Chinese belongs to no group, so after Japanese the expected resource is still
    // Fonts/fontJapanese.
    const Case cases[] = { { "English", "Fonts/fontLatin" }, { "Japanese", "Fonts/fontJapanese" }, { "Chinese", nullptr },
        { "Vietnamese", "Fonts/fontLatin" }, { "SouthKorean", "Fonts/fontKorean" }, { "Russian", "Fonts/fontLatin" } };
    std::vector<std::string> redrawn;
    Game().SetReferenceFontListener([&](const GameFont& font) { redrawn.push_back(font.resourceName); });
    std::string expected;
    for (const Case& c : cases) {
        Game().SetupGameFont(c.language);
        if (c.expectedResource)
            expected = c.expectedResource;
        ASSERT_NE(Game().ReferenceFont(), nullptr) << c.language;
        EXPECT_EQ(Game().ReferenceFont()->resourceName, expected) << c.language;
        EXPECT_TRUE(std::filesystem::is_regular_file(Game().ReferenceFont()->file)) << Game().ReferenceFont()->file;
    }
    // Six languages less Chinese make five calls. Vietnamese and Russian return to a font that is
    // already loaded, and the listener is still called for them.
    EXPECT_EQ(redrawn.size(), 5u) << "a language of no group redraws nothing";
    EXPECT_NE(Game().ReferenceFont()->file.string().find("DejaVu"), std::string::npos);
}

TEST_F(GameManagerTest, FontThatCannotBeLoadedIsLoggedAndChangesNothing)
{
    int attempts = 0;
    // This loader replaces the real one to count attempts and refuse the Korean font. The path it
    // returns does not exist, which does not matter because the test looks only at the resource
    // name.
    Game().SetFontLoader([&](const std::string& resource) -> std::optional<GameFont> {
        ++attempts;
        if (resource == "Fonts/fontKorean")
            return std::nullopt;
        return GameFont { resource, "/nowhere/font.ttf" };
    });
    Game().SetupGameFont("English");
    // A variant of the name falls into the same group as plain English, so the kept font is used
    // and the loader is not called again.
    Game().SetupGameFont("English (UK)");
    EXPECT_EQ(attempts, 1) << "a font is loaded on first use and kept";
    // The failed load is logged and the Latin font stays the reference, so text can still be drawn
    // with it.
    Game().SetupGameFont("Korean");
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Error, "Can't load Korean font from resource. No text will be shown"));
    EXPECT_EQ(Game().ReferenceFont()->resourceName, "Fonts/fontLatin");
}

TEST_F(GameManagerTest, InitializeWiresTheBusAndTheSolidCamera)
{
    // The camera must exist before start-up, because that is when its clear flags are changed.
    Platform::Camera& solid = engine->CreateObject("SolidCamera").AddComponent<Platform::Camera>();
    StartServices();
    EXPECT_EQ(solid.clearFlags, Platform::CameraClear::Nothing);
    EXPECT_EQ(Game().DeviceID(), engine->GetDevice().UniqueIdentifier());
    EXPECT_EQ(Game().DeviceID().size(), 16u);

    // Messages without data must be survived by their handlers. They are delivered by the Step()
    // below; the first two must each log a warning, and the third has only to pass without
    // trouble.
    MessageBus::Annouce(std::make_shared<Message>(MessageBusType::RewardVideoDiamond));
    MessageBus::Annouce(std::make_shared<Message>(MessageBusType::UserDataConflictSolved));
    MessageBus::Annouce(std::make_shared<Message>(MessageBusType::OnUserDataInitialized));
    Step();
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Warning, "Null data in video reward event, skip processing"));
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Warning, "Achievement data is null or empty when trying to solve user data conflict. Skipping..."));
    // The earlier warning has to be cleared, or it would make the check after the message with a
    // value of 5 fail.
    log.Clear();
    MessageBus::Annouce(std::make_shared<Message>(MessageBusType::RewardVideoDiamond, 5));
    Step();
    EXPECT_FALSE(log.Contains("Null data in video reward event"));
}

} // namespace
} // namespace Velto::Pellora
