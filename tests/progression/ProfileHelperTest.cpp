// The player profile through the real services and real files in a temporary data folder:
// the first start, what each change writes and announces, the file's shape, and damaged files.

#include "progression/AchievementHelper.h"
#include "progression/ProfileHelper.h"
#include "tests/support/GameServicesTest.h"

#include <limits>

namespace Velto::Pellora {
namespace {

using Utils::MessageBus::Message;
using Utils::MessageBus::MessageBus;
using Utils::MessageBus::MessageBusType;

// Counts the messages of the kinds it was subscribed to.
class Listener final : public Platform::Component {
public:
    void OnMessage(const Message& message) { ++counts[static_cast<int>(message.messageType)]; }
    int Count(MessageBusType type) const
    {
        auto it = counts.find(static_cast<int>(type));
        return it == counts.end() ? 0 : it->second;
    }
    std::map<int, int> counts;
};

class ProfileHelperTest : public Testing::GameServicesTest {
protected:
    ProfileHelper& Profile() { return ProfileHelper::Instance(); }

    // Each call makes a new object whose counts start from zero. The bus queues announcements, so
    // a test must Step before it reads the counts. A kind listed twice would be counted twice,
    // because a handler runs once per subscription.
    Listener& Listen(std::initializer_list<MessageBusType> kinds)
    {
        Listener& listener = engine->CreateObject("listener").AddComponent<Listener>();
        for (MessageBusType kind : kinds)
            MessageBus::Instance().Subscribe(kind, { listener, &Listener::OnMessage });
        return listener;
    }

    // The profile as stored now.
    UserDataModel Stored()
    {
        // A member of the wrong type is counted here rather than failing the parse, so both checks
        // are needed to say that the file is whole.
        int rejected = 0;
        auto record = UserDataModel::FromJsonText(ReadData("sne635"), rejected);
        EXPECT_TRUE(record.has_value()) << "the profile file does not parse";
        EXPECT_EQ(rejected, 0);
        // ASSERT macros cannot be used in a function that returns a value, so after a failed parse
        // the caller goes on with a default record.
        return record.value_or(UserDataModel {});
    }
};

// StartServices is not called here, so no record exists: getters fall back to fixed answers, the
// setter has nothing to change, and a push logs a warning without creating a file.
TEST_F(ProfileHelperTest, BeforeLoadPropertiesAnswerDefaultsAndIgnoreWrites)
{
    EXPECT_EQ(Profile().MaxLife(), 20);
    EXPECT_EQ(Profile().CurrentLife(), 0);
    EXPECT_EQ(Profile().CurrentDiamond(), 0);
    EXPECT_EQ(Profile().ListHighScore(), nullptr);
    Profile().SetCurrentDiamond(99);
    EXPECT_EQ(Profile().CurrentDiamond(), 0);
    Profile().PushUserData();
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Warning, "Trying to push null data. No-go."));
    EXPECT_FALSE(DataExists("sne635"));
}

TEST_F(ProfileHelperTest, FirstStartMakesANewPlayerAndWritesItAtOnceAsVersionOne)
{
    // With no file in the data folder this creates the record and pushes it once, which gives
    // version 1; the push below gives 2.
    StartServices();
    // A new player gets 20 lives even though the shipped cap is lower.
    EXPECT_EQ(GameManager::Instance().GameConfigs().maxLifeGuestUser, 10);
    EXPECT_EQ(Profile().CurrentLife(), 20);
    EXPECT_EQ(Profile().CurrentDiamond(), 20);
    ASSERT_NE(Profile().ListHighScore(), nullptr);
    EXPECT_TRUE(Profile().ListHighScore()->empty());
    EXPECT_TRUE(Profile().ListBoughtSongs()->empty());
    EXPECT_EQ(Profile().RawUserData()->lastsyncDevice, engine->GetDevice().UniqueIdentifier());
    // Written as soon as it is made, so a game that ends without any later save keeps its player.
    ASSERT_TRUE(DataExists("sne635"));
    EXPECT_EQ(Stored().dataVersion, 1);

    Profile().PushUserData();
    const UserDataModel stored = Stored();
    EXPECT_EQ(stored.dataVersion, 2);
    EXPECT_EQ(stored.life, 20);
    // Both snapshots hold the shipped achievements as a new player has them.
    EXPECT_NE(stored.achievementPropertiesValueCSV.find("\nsongFinish,0\n"), std::string::npos);
    // The newlines on both sides tie the match to one whole row; two empty fields after the id are
    // the state of a new player.
    EXPECT_NE(stored.achievementUnlockedAndClaimedCSV.find("\nfirst_song,,\n"), std::string::npos);
}

TEST_F(ProfileHelperTest, FileKeepsTheRecordsKeysInOrderAndRoundTripsEveryField)
{
    StartServices();
    UserDataModel& record = *Profile().RawUserData();
    record.listHighscore.push_back({ 120, 3, 1, "little_star" });
    record.listBoughtSongs = { "minuet_in_g" };
    record.timeStartCountdown = 1767225600.25;
    record.timeToResumeAds = 1767226200;
    // Quotes, a comma inside a quoted field and line breaks must all survive escaping in the JSON
    // text.
    record.achievementPropertiesValueCSV = "ID,value\nnumTurnPlayed,3\n\"a,b\",1\n";
    record.lastsyncDevice = "Đường";
    Profile().PushUserData();

    const std::string text = ReadData("sne635");
    const char* keys[] = { "life", "diamond", "listHighscore", "listBoughtSongs", "isLoggedInFacebook", "timeStartCountdown", "timeToResumeAds",
        "achievementPropertiesValueCSV", "achievementUnlockedAndClaimedCSV", "lastsyncDevice", "dataVersion" };
    // Zero works as the start because the opening brace comes before the first key, so that key is
    // found at 1 or later.
    std::size_t at = 0;
    for (const char* key : keys) {
        const std::size_t found = text.find(std::string("\"") + key + "\":");
        ASSERT_NE(found, std::string::npos) << key;
        EXPECT_GT(found, at) << key << " is out of order";
        at = found;
    }
    Boot();
    StartServices();
    EXPECT_EQ(*Profile().RawUserData(), Stored());
    EXPECT_EQ(Profile().RawUserData()->listHighscore, (std::vector<ScoreItemModel> { { 120, 3, 1, "little_star" } }));
    EXPECT_EQ(Profile().RawUserData()->lastsyncDevice, engine->GetDevice().UniqueIdentifier()) << "the writer stamps its device";
    // A fraction of .25 has an exact binary form, so the values can be compared for equality. The
    // 20 lives are above the cap of 10, so no crediting at start moves this moment.
    EXPECT_EQ(Profile().RawUserData()->timeStartCountdown, 1767225600.25);
}

TEST_F(ProfileHelperTest, DiamondsAreWrittenAtOnceExceptDuringPlayAndLivesOnlyAnnounce)
{
    StartServices();
    Listener& listener = Listen({ MessageBusType::DiamondChanged, MessageBusType::LifeChanged });
    Profile().PushUserData();
    const int version = Stored().dataVersion;

    Profile().SetCurrentDiamond(20); // its current value
    Profile().SetCurrentLife(20);
    Step();
    // Setting an equal value is no change: nothing is announced even after a frame, and the
    // version stays.
    EXPECT_EQ(listener.Count(MessageBusType::DiamondChanged), 0);
    EXPECT_EQ(listener.Count(MessageBusType::LifeChanged), 0);
    EXPECT_EQ(Stored().dataVersion, version);

    Profile().SetCurrentDiamond(25);
    EXPECT_EQ(Stored().diamond, 25);
    EXPECT_EQ(Stored().dataVersion, version + 1);

    bool playing = true;
    // From here the profile is told that a song is being played, which holds back the write that
    // the change to 25 caused at once.
    Profile().SetPlayScreenQuery([&] { return playing; });
    Profile().SetCurrentDiamond(-5); // not clamped: callers check affordability
    Profile().SetCurrentLife(19);
    Step();
    EXPECT_EQ(Profile().CurrentDiamond(), -5);
    EXPECT_EQ(Stored().diamond, 25) << "during play a diamond change waits for a later save";
    EXPECT_EQ(Stored().life, 20) << "a life change never writes by itself";
    EXPECT_EQ(listener.Count(MessageBusType::DiamondChanged), 2);
    EXPECT_EQ(listener.Count(MessageBusType::LifeChanged), 1);
    EXPECT_TRUE(Profile().IsUserDataChanged());
}

TEST_F(ProfileHelperTest, PauseAndQuitWriteTwiceAndTheBusSavesOnUserDataChanged)
{
    StartServices();
    // Version 1 is the new profile, written as it was made.
    engine->SetPaused(true);
    // A pause writes twice, so the version goes from 1 to 3, and resuming writes twice more, to 5.
    EXPECT_EQ(Stored().dataVersion, 3);
    engine->SetPaused(false);
    EXPECT_EQ(Stored().dataVersion, 5);

    // The message is only queued here; the save happens when the next frame delivers it, as one
    // write: 5 to 6.
    MessageBus::Annouce(std::make_shared<Message>(MessageBusType::UserDataChanged));
    Step();
    EXPECT_EQ(Stored().dataVersion, 6);
    // Quitting saves as a pause does.
    engine->Quit();
    EXPECT_EQ(Stored().dataVersion, 8);
}

TEST_F(ProfileHelperTest, TheDataVersionStopsAtItsLargestValueRatherThanGoingBackwards)
{
    StartServices();
    // One below the limit, so the two writes of a pause try both cases: the first goes from
    // 2147483646 to 2147483647, the second has to stay there, since adding one more would overflow
    // a signed integer.
    Profile().RawUserData()->dataVersion = std::numeric_limits<std::int32_t>::max() - 1;
    engine->SetPaused(true);
    EXPECT_EQ(Stored().dataVersion, std::numeric_limits<std::int32_t>::max());
}

struct DamagedCase {
    const char* name;
    const char* content;
    bool startsAfresh; // the record could not be read at all
    std::int32_t expectedDiamond;
};

class DamagedProfileTest : public ProfileHelperTest, public ::testing::WithParamInterface<DamagedCase> {};

TEST_P(DamagedProfileTest, DamagedFileIsKeptBesideAndNeverCrashes)
{
    const DamagedCase& param = GetParam();
    WriteData("sne635", param.content);
    StartServices();

    ASSERT_TRUE(Profile().IsUserDataInitialized());
    EXPECT_EQ(Profile().CurrentDiamond(), param.expectedDiamond);
    EXPECT_TRUE(DataExists("sne635.damaged-1"));
    EXPECT_EQ(ReadData("sne635.damaged-1"), param.content);
    // An unreadable record is an error and gives a new player; a readable one with bad members
    // logs a warning and keeps the good members.
    if (param.startsAfresh) {
        EXPECT_TRUE(log.Contains(Platform::LogLevel::Error, "Could not de-serialize user data..."));
        EXPECT_EQ(Profile().CurrentLife(), 20);
    } else {
        EXPECT_TRUE(log.Contains(Platform::LogLevel::Warning, "has the wrong type or range"));
    }
    // Saving never touches the kept copy, and a second damaged file gets a name of its own.
    Profile().PushUserData();
    EXPECT_EQ(ReadData("sne635.damaged-1"), param.content);
    WriteData("sne635", param.content);
    Boot();
    StartServices();
    EXPECT_EQ(ReadData("sne635.damaged-2"), param.content);
    EXPECT_EQ(ReadData("sne635.damaged-1"), param.content);
}

// The truncated text does contain diamond 7, but without its closing brace all of it is refused
// and the player gets 20. The array is valid JSON but no object. In wrongTypes the life, the list
// entry 5 and the version 1e40, too large for 32 bits, are bad, while diamond 7 stays. The names
// become test name suffixes, so they must be unique and without spaces.
INSTANTIATE_TEST_SUITE_P(Files, DamagedProfileTest,
    ::testing::Values(DamagedCase { "garbage", "\x01\xff not json {", true, 20 }, DamagedCase { "truncated", "{\"life\":3,\"diamond\":7", true, 20 },
        DamagedCase { "array", "[1,2,3]", true, 20 },
        DamagedCase { "wrongTypes",
            "{\"life\":\"three\",\"diamond\":7,\"listHighscore\":[5,{\"highestScore\":9,\"itemName\":\"x\"}],\"dataVersion\":1e40}", false, 7 }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProfileHelperTest, MissingMembersKeepFreshDefaults)
{
    // The file has no listBoughtSongs or timeToResumeAds and writes a whole number as 5.0; neither
    // counts as damage, so no copy is set aside.
    WriteData("sne635", R"({"life":3,"diamond":7,"listHighscore":[{"highestScore":5.0,"itemName":"a"}],"dataVersion":4})");
    StartServices();
    const UserDataModel& record = *Profile().RawUserData();
    EXPECT_EQ(record.timeToResumeAds, 0);
    EXPECT_EQ(record.diamond, 7);
    EXPECT_EQ(record.listHighscore.at(0).highestScore, 5) << "5.0 reads back as the whole number 5";
    EXPECT_TRUE(record.listBoughtSongs.empty());
    EXPECT_FALSE(DataExists("sne635.damaged-1")) << "a file that only lacks members is not damaged";
}

TEST_F(ProfileHelperTest, QuittingSavesWhatChangedSinceTheLastSave)
{
    StartServices();
    Profile().PushUserData();
    Profile().SetCurrentLife(Profile().CurrentLife() - 1); // a run started, its result not yet shown
    AchievementHelper::Instance().LogAchievement("numSongPlayed", 2);
    // No push follows the two changes above, so the save on quitting has to carry both the life
    // count and the achievement value into the next run.
    engine->Quit();
    Boot();
    StartServices();
    EXPECT_EQ(Profile().CurrentLife(), 19);
    EXPECT_EQ(AchievementHelper::Instance().AchievementManager().GetPropertyValue("numSongPlayed"), 2);
}

} // namespace
} // namespace Velto::Pellora
