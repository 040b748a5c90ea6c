// The encrypted record store: first start, the file format against an independent
// implementation (the fixtures made by tools/make-record-fixture), damaged files kept aside,
// the quit and pause saves, and saves that fail.

#include "platform/engine/Resources.h"
#include "tests/platform/core/JsonFloatCases.h"
#include "tests/timeline/framework/FrameworkTest.h"
#include "timeline/framework/Cryptography.h"
#include "timeline/framework/DateTime.h"
#include "timeline/framework/Errors.h"
#include "timeline/framework/File.h"
#include "timeline/framework/FileDelegate.h"
#include "timeline/framework/Nrbf.h"
#include "timeline/framework/PlayerPrefs.h"
#include "timeline/framework/Serializable.h"

#include <csignal>
#include <filesystem>

#include <sys/resource.h>

namespace Ovo {
namespace {

namespace fs = std::filesystem;

// The offline reward's record, as the timeline game declares it.
struct Data : Serializable<Data> {
    DateTime lastOfflineTime;
    OVO_FIELDS(lastOfflineTime)
};

// A record with a float and a double, for the stored numbers each refuses.
struct Tuning : Serializable<Tuning> {
    // Both defaults are exact in binary, so they can be compared with EXPECT_EQ and are written as
    // plainly 0.25 and 0.5 in the text the damaged-number test expects.
    float offset { 0.25f };
    double latency { 0.5 };
    OVO_FIELDS(offset, latency)
};

// The fields run year, month, day, hour, minute, second. This has to be the time held in the
// (Data).qv fixture, because that file is compared both as a value and byte for byte.
const DateTime FIXTURE_TIME { 2024, 3, 7, 21, 5, 40 };
// The stored text is compared as a whole string, so the key order and the lack of spaces matter as
// much as the zeros.
const std::string DEFAULT_DATA = R"({"lastOfflineTime":{"Year":0,"Month":0,"Day":0,"Hour":0,"Minute":0,"Second":0}})";

// A missing fixture is reported by name and yields an empty vector, so the helper never
// dereferences an empty optional. It uses EXPECT because ASSERT returns without a value, which a
// function with a result cannot do.
std::vector<std::uint8_t> Fixture(const std::string& name)
{
    auto bytes = Velto::Platform::ReadFileBytes(fs::path(RECORD_FIXTURES_DIR) / name);
    EXPECT_TRUE(bytes.has_value()) << name;
    return bytes.value_or(std::vector<std::uint8_t> {});
}

// The same record as the key-value fixture, made through the store's operations.
void FillLikeTheFixture()
{
    // The saved file is compared with the fixture byte for byte, so each key and value here must
    // equal what the fixture tool wrote. A change on one side needs the same change on the other.
    PlayerPrefs::SetInt("coins", 1250);
    PlayerPrefs::SetInt("level", 3);
    PlayerPrefs::SetString("name", "ことり");
    PlayerPrefs::SetFloat("volume", 0.75f);
    PlayerPrefs::SetBool("muted", false);
    PlayerPrefs& prefs = PlayerPrefs::instance();
    prefs.Quaternion.InitKey("turn", { 0, 0, 0.5f, 1 });
    prefs.Vector2.InitKey("offset", { 1.5f, -2 });
    prefs.Sprite.InitKey("avatar", { "Sprites/note" });
    prefs.Color.InitKey("tint", { 1, 0.5f, 0.25f, 1 });
    prefs.Color32.InitKey("flash", { 255, 128, 0, 255 });
}

class RecordStoreTest : public Testing::FrameworkTest {
protected:
    // The Device asset has to be there before a test opens its first record, or the opening throws
    // NullReferenceError, as the last test shows. Both save events are listed, so a record opened
    // under these settings registers for quit and for pause.
    void SetUp() override
    {
        FrameworkTest::SetUp();
        WriteAsset("Device", R"({"logType":["Info","Error"],"saveEvent":["OnQuit","OnPause"]})");
    }

    fs::path DataFile() const { return data / "(Data).qv"; }
    // This reads through the store's own decoding, so a matching mistake in writing and reading
    // would not show here. The byte comparisons with the fixtures cover that.
    std::string StoredText(const fs::path& path) const { return Detail::ReadRecordText(path); }
};

TEST_F(RecordStoreTest, TheFirstStartWritesTheDefaultRecordWithZeroDates)
{
    // The first instance() call is what opens the record and writes the default file; the checks
    // below look at what that one call left behind.
    Data& record = Data::instance();
    EXPECT_EQ(record.lastOfflineTime, DateTime {});
    EXPECT_EQ(record.path(), DataFile());
    EXPECT_EQ(StoredText(DataFile()), DEFAULT_DATA);
    EXPECT_EQ(&Data::instance(), &record);
    EXPECT_TRUE(log.Contains("FileDelegate Initialized."));
    EXPECT_TRUE(log.Contains("File Openned.\n" + DataFile().string()));
}

TEST_F(RecordStoreTest, TheIndependentlyWrittenRecordIsReadAndTheSameRecordIsWrittenToTheSameBytes)
{
    // The file must be in place before the first instance(), which reads it. The two Fixture calls
    // give two vectors with equal bytes, and both live until the whole expression ends, so the
    // pointer stays valid during the write.
    ASSERT_TRUE(Velto::Platform::WriteFileAtomically(DataFile(), Fixture("(Data).qv").data(), Fixture("(Data).qv").size()));
    EXPECT_EQ(Data::instance().lastOfflineTime, FIXTURE_TIME);

    Boot();
    // With the fixture's copy gone, the next instance() starts from defaults, and the bytes
    // compared at the end can only come from the store's own writing.
    fs::remove(DataFile());
    Data& made = Data::instance();
    made.lastOfflineTime = FIXTURE_TIME;
    ASSERT_TRUE(Data::Save());
    // Comparing whole files works because the same record always encrypts to the same bytes. A
    // random salt or initialisation vector for each save would break this test and the key-value
    // one.
    EXPECT_EQ(Velto::Platform::ReadFileBytes(DataFile()), Fixture("(Data).qv"));
}

TEST_F(RecordStoreTest, TheIndependentlyWrittenKeyValueStoreIsReadAndWrittenToTheSameBytes)
{
    const fs::path file = data / "(PlayerPrefs).qv";
    ASSERT_TRUE(Velto::Platform::WriteFileAtomically(file, Fixture("(PlayerPrefs).qv").data(), Fixture("(PlayerPrefs).qv").size()));
    EXPECT_EQ(PlayerPrefs::GetInt("coins", 0), 1250);
    EXPECT_EQ(PlayerPrefs::GetString("name", ""), "ことり");
    EXPECT_EQ(PlayerPrefs::GetFloat("volume", 0), 0.75f);
    EXPECT_EQ(PlayerPrefs::instance().Color32["flash"], (Color32 { 255, 128, 0, 255 }));
    EXPECT_EQ(PlayerPrefs::instance().Sprite["avatar"].name, "Sprites/note");

    Boot();
    // As with the Data record, the copied fixture is removed first so that the comparison below
    // judges a file the store wrote itself.
    fs::remove(file);
    FillLikeTheFixture();
    ASSERT_TRUE(PlayerPrefs::Save());
    EXPECT_EQ(Velto::Platform::ReadFileBytes(file), Fixture("(PlayerPrefs).qv"));
}

TEST_F(RecordStoreTest, AnUnreadableFileIsKeptBesideTheDefaultsThatReplaceIt)
{
    // Wraps text as a serialized string stream, the outermost layer of a record file. Building the
    // string from iterators keeps any zero bytes, which a C string would cut off.
    const auto stream = [](const std::string& text) {
        auto bytes = Nrbf::WriteString(text);
        return std::string(bytes.begin(), bytes.end());
    };
    const std::string fixture = [] {
        auto bytes = Fixture("(Data).qv");
        return std::string(bytes.begin(), bytes.end());
    }();
    struct Case {
        const char* name;
        std::string content;
    };
    // A good file is a stream holding Base64 of a cipher of JSON, and the cases fail at different
    // layers. Plain JSON is no stream; "hello, world" has a comma and a space, which Base64 lacks;
    // its cipher decrypts to text that is not JSON; and "noon" is valid JSON but no date.
    const Case cases[] = {
        { "plain JSON", R"({"lastOfflineTime":{"Year":2024,"Month":3,"Day":7,"Hour":21,"Minute":5,"Second":40}})" },
        { "a stream of text that is not Base64", stream("hello, world") },
        { "a cipher of text that is not JSON", stream(Cryptography::Encrypt("hello, world")) },
        { "a cipher of JSON of the wrong kind", stream(Cryptography::Encrypt(R"({"lastOfflineTime":"noon"})")) },
        { "a cut stream", fixture.substr(0, 100) },
        { "an empty file", "" },
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // An empty folder for each case makes the numbering of the kept copies start again, so
        // damaged-2 is the expected name every time.
        fs::remove_all(data.Path());
        fs::create_directories(data.Path());
        Boot();
        WriteAsset("Device", R"({"logType":["Error"]})");
        // Number 1 is taken beforehand, so the store must move on to damaged-2 and leave the
        // earlier copy as it was.
        ASSERT_TRUE(Velto::Platform::WriteFileAtomically(data / "(Data).qv.damaged-1", "an earlier copy"));
        ASSERT_TRUE(Velto::Platform::WriteFileAtomically(DataFile(), test.content));
        log.Clear();

        // This first use does all the work under test: it fails to read the file, keeps it aside
        // and writes the defaults in its place.
        EXPECT_EQ(Data::instance().lastOfflineTime, DateTime {});
        EXPECT_EQ(StoredText(DataFile()), DEFAULT_DATA);
        EXPECT_EQ(Velto::Platform::ReadFileText(data / "(Data).qv.damaged-2"), test.content);
        EXPECT_EQ(Velto::Platform::ReadFileText(data / "(Data).qv.damaged-1"), "an earlier copy");
        EXPECT_TRUE(log.Contains(Velto::Platform::LogLevel::Error, "Can't deserialize, file format not found.\nAttemping create another file... "));
        EXPECT_TRUE(log.Contains("was kept as " + (data / "(Data).qv.damaged-2").string()));
    }
}

// A stored null (the written form of a NaN) in a float or a double, or a number beyond its range,
// is a damaged file like any other: kept aside, never read into play as NaN.
TEST_F(RecordStoreTest, ANumberStoredAsNullOrBeyondRangeKeepsTheFileAsideAsDamaged)
{
    // Only table rows with a refusedText are used, each placed in the field of its own type. A
    // float row with the text null, for example, becomes {"offset":null}, with latency left out.
    std::vector<std::pair<std::string, std::string>> stored; // the case's name, the record's text
    for (const Velto::Testing::JsonFloatCase& test : Velto::Testing::JSON_FLOAT_CASES)
        if (test.refusedText)
            stored.emplace_back(std::string("float: ") + test.name, std::string(R"({"offset":)") + test.refusedText + "}");
    for (const Velto::Testing::JsonDoubleCase& test : Velto::Testing::JSON_DOUBLE_CASES)
        if (test.refusedText)
            stored.emplace_back(std::string("double: ") + test.name, std::string(R"({"latency":)") + test.refusedText + "}");
    for (const auto& [name, text] : stored) {
        SCOPED_TRACE(name);
        fs::remove_all(data.Path());
        fs::create_directories(data.Path());
        Boot();
        // The text passes through the same encryption and stream as a good record, so the number
        // itself is the only thing wrong with the file.
        const auto bytes = Nrbf::WriteString(Cryptography::Encrypt(text));
        const fs::path file = data / "(Tuning).qv";
        ASSERT_TRUE(Velto::Platform::WriteFileAtomically(file, bytes.data(), bytes.size()));

        EXPECT_EQ(Tuning::instance().offset, 0.25f);
        EXPECT_EQ(Tuning::instance().latency, 0.5);
        // The folder was emptied for this case, so the copy gets the first number, and it must
        // hold the damaged bytes unchanged.
        EXPECT_EQ(Velto::Platform::ReadFileBytes(data / "(Tuning).qv.damaged-1"), bytes);
        EXPECT_EQ(StoredText(file), R"({"offset":0.25,"latency":0.5})");
    }
}

TEST_F(RecordStoreTest, ARecordOpenedTwiceIsSavedOnceAtQuit)
{
    // The two opens give separate objects on one path, yet the path is listed once and only one
    // quit and one pause handler are registered.
    std::shared_ptr<Data> first = File::Open<Data>("");
    std::shared_ptr<Data> second = File::Open<Data>("");
    FileDelegate& relay = FileDelegate::instance();
    EXPECT_EQ(relay.openedFiles, std::vector<std::string> { DataFile().string() });
    EXPECT_EQ(relay.onQuit.size(), 1u);
    EXPECT_EQ(relay.onPause.size(), 1u);

    first->lastOfflineTime = FIXTURE_TIME;
    // The year 1999 is a marker: if the second object were saved as well, or instead, it would
    // turn up in the stored date below.
    second->lastOfflineTime.Year = 1999;
    engine->Quit();
    EXPECT_EQ(log.Count("File saved, event OnQuit\n" + DataFile().string()), 1);
    Data stored;
    ReadJsonText(StoredText(DataFile()), stored);
    EXPECT_EQ(stored.lastOfflineTime, FIXTURE_TIME) << "the record registered first is the one saved";
}

TEST_F(RecordStoreTest, GoingToTheBackgroundSavesOnlyWhenTheSettingsSaySo)
{
    for (bool onPause : { false, true }) {
        SCOPED_TRACE(onPause);
        fs::remove(DataFile());
        Boot();
        // The settings are replaced after Boot but before the first Data::instance(), so the
        // record is opened under this round's save events.
        WriteAsset("Device", onPause ? R"({"logType":["Info"],"saveEvent":["OnPause"]})" : R"({"logType":["Info"],"saveEvent":["OnQuit"]})");
        // The year changes only in memory; the file still holds the zero dates written at first
        // use. Finding 2031 in it later therefore proves that a save took place.
        Data::instance().lastOfflineTime.Year = 2031;
        log.Clear();
        engine->SetPaused(true);
        engine->SetPaused(false);
        EXPECT_EQ(StoredText(DataFile()).find("2031") != std::string::npos, onPause);
        EXPECT_EQ(log.Count("File saved, event OnPause"), onPause ? 1 : 0);
        engine->Quit();
        // In the OnPause round the text is already there from the pause, so this check tells of
        // the quit save only in the OnQuit round.
        EXPECT_NE(StoredText(DataFile()).find("2031"), std::string::npos);
    }
}

TEST_F(RecordStoreTest, AFailedSaveIsLoggedKeepsTheOldFileWholeAndTheGameGoesOn)
{
    Data& record = Data::instance();
    record.lastOfflineTime = FIXTURE_TIME;
    ASSERT_TRUE(Data::Save());
    // Taken after a save that worked, these are the bytes the failing saves must leave untouched.
    const auto saved = Velto::Platform::ReadFileBytes(DataFile());

    // A full disk, as the process sees it: no file may grow past 16 bytes.
    rlimit before {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
    // Writing past the limit raises SIGXFSZ, which ends the process by default. Ignored, it lets
    // the write fail with an error that the store can handle.
    auto* previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit full = before;
    // Only the soft limit is lowered. The hard limit stays, so the process may raise the soft one
    // again afterwards without special rights.
    full.rlim_cur = 16;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &full), 0);
    record.lastOfflineTime.Year = 2040;
    const bool written = Data::Save();
    // The quit also tries to save while the limit still holds, and that failure must not escape as
    // an exception.
    EXPECT_NO_THROW(engine->Quit());
    // The limit covers the whole process, so it is lifted before the checks, whose own output may
    // go to a file.
    setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_FALSE(written);
    EXPECT_EQ(Velto::Platform::ReadFileBytes(DataFile()), saved);
    for (const std::string& name : DataFiles())
        EXPECT_FALSE(Velto::Platform::IsTemporaryFileName(name)) << "a temporary file is left behind: " << name;
    EXPECT_TRUE(log.Contains(Velto::Platform::LogLevel::Error,
        "The record could not be saved; its file keeps the last record saved: " + DataFile().string()));
    EXPECT_EQ(record.lastOfflineTime.Year, 2040) << "the game plays on with the record in memory";

    // A folder that cannot be made fails the same way.
    ASSERT_TRUE(Velto::Platform::WriteFileAtomically(data / "blocker", "a file, not a folder"));
    // The parent of this path is a regular file, so no folder can be made there and the save has
    // to return false.
    record.path(data / "blocker" / "(Data).qv");
    EXPECT_FALSE(Data::Save());
}

TEST_F(RecordStoreTest, WithoutTheDeviceAssetTheStoreCannotOpenARecord)
{
    // SetUp wrote this asset, so it is removed and the engine booted again before the record is
    // first used.
    fs::remove(resources / "Data" / "Device.json");
    Boot();
    EXPECT_THROW(Data::instance(), NullReferenceError);
}

} // namespace
} // namespace Ovo
