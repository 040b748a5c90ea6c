/*
 * Drives the asset downloader through the engine against a test web server, and judges it by four
 * things: the callbacks, the files in the data folder, the index read back from disk and the
 * server's count of hits. Start hands over callbacks that write into an Outcome; Fetch then steps
 * the engine until an error or a body has arrived. A first load goes over the network and stores a
 * copy with an index entry, and later loads of the same address and version read that copy.
 * Booting again makes a new downloader over the same folder.
 */
#include "content/AssetDownloader.h"

#include "content/files/FileUtilities.h"
#include "content/files/SecretSettings.h"
#include "platform/net/WebRequest.h"
#include "tests/content/DownloadTestSupport.h"
#include "tests/support/WebPolling.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <optional>

namespace Velto::Pellora {
namespace {

using Platform::LogLevel;
using Platform::WebRequest;

// What one cached download came to, as its callbacks told it.
struct Outcome {
    // Optionals, so that an empty body or an empty message still counts as having ended.
    std::optional<std::string> error;
    std::optional<std::string> body;
    std::string requestUrl;
    std::vector<float> progress;
    // Stays at -1 until one of the two ending callbacks runs.
    double endedAt { -1 }; // the engine's real time when the routine ended
    bool Ended() const { return error || body; }
};

class AssetDownloaderTest : public Testing::DownloadTest {
protected:
    AssetDownloader& Downloader() { return AssetDownloader::Instance(); }

    // Starts a cached download whose callbacks fill `outcome`.
    void Start(Outcome& outcome, const std::string& url, int version, bool hidden = true, float timeout = 15)
    {
        // The callbacks hold `outcome` by reference, so it has to outlive the download.
        Downloader().DownloadAndCacheAsset(
            url, version, [&outcome](float p) { outcome.progress.push_back(p); },
            [this, &outcome](const std::string& error) {
                outcome.error = error;
                outcome.endedAt = engine->RealtimeNow();
            },
            [this, &outcome](const WebRequest& request) {
                outcome.body = request.Text();
                outcome.requestUrl = request.Url();
                outcome.endedAt = engine->RealtimeNow();
            },
            hidden, timeout);
    }

    // Runs one download from start to end. A wait that runs out is recorded as a failure, and the
    // outcome then comes back with neither error nor body.
    Outcome Fetch(const std::string& url, int version, bool hidden = true, float timeout = 15)
    {
        Outcome outcome;
        Start(outcome, url, version, hidden, timeout);
        EXPECT_TRUE(StepInRealTime([&] { return outcome.Ended(); })) << "download of " << url << " never ended";
        return outcome;
    }

    // Reads the index from disk with a FileUtilities of its own, past the downloader's memory, so
    // a test sees what a later start would find. It is empty when no index can be read.
    std::optional<DownloadedAssetDatabase> StoredIndex() const
    {
        return FileUtilities(data.Path())
            .DeserializeObjectFromFile<DownloadedAssetDatabase>(AssetDownloader::DB_FILE, SecretSettings::DOWNLOAD_INDEX_PASSWORD);
    }
};

TEST(AssetDownloaderNames, FileNameIsTheURLFromItsLastSlash)
{
    EXPECT_EQ(AssetDownloader::ExtractFileNameFromURL(""), "");
    // The slash itself is part of the result, so an address ending in one gives "/" and not an
    // empty name. Without any slash the whole text is the name.
    EXPECT_EQ(AssetDownloader::ExtractFileNameFromURL("http://host/songs/a.mid"), "/a.mid");
    EXPECT_EQ(AssetDownloader::ExtractFileNameFromURL("http://host/songs/"), "/");
    EXPECT_EQ(AssetDownloader::ExtractFileNameFromURL("a.mid"), "a.mid");
}

TEST(AssetDownloaderNames, HiddenNamesAreDigitsAndSignsAndStableForOneAddress)
{
    const std::string name = AssetDownloader::HiddenFileName("http://127.0.0.1:8765/twinkle-twinkle.mid");
    // Two whole numbers written one after the other, either of which may be negative.
    EXPECT_THAT(name, ::testing::MatchesRegex("-?[0-9]+-?[0-9]+"));
    EXPECT_EQ(name, AssetDownloader::HiddenFileName("http://127.0.0.1:8765/twinkle-twinkle.mid"));
    EXPECT_NE(name, AssetDownloader::HiddenFileName("http://127.0.0.1:8765/ode-to-joy.mid"));
}

TEST_F(AssetDownloaderTest, FirstLoadStoresAHiddenCopyAndTheSecondReadsItWithoutTheNetwork)
{
    const std::string url = server.Put("song.mid", std::string("MThd first version"));

    Outcome first = Fetch(url, 1);
    // The error goes into the message, so a failed download says why and not merely that there is
    // no body.
    ASSERT_EQ(first.body, "MThd first version") << first.error.value_or("");
    EXPECT_EQ(first.requestUrl, url);
    ASSERT_FALSE(first.progress.empty());
    // Progress may repeat a value but must not go back.
    EXPECT_TRUE(std::is_sorted(first.progress.begin(), first.progress.end()));

    // The copy has a name of digits only, and the protected index on disk names it.
    const auto index = StoredIndex();
    ASSERT_TRUE(index.has_value());
    ASSERT_EQ(index->assets.count(url), 1u);
    const DownloadedAssetItem entry = index->assets.at(url);
    EXPECT_EQ(entry.url, url);
    EXPECT_EQ(entry.version, 1);
    // A lower bound, as the exact time cannot be known; it catches a time left at zero.
    EXPECT_GT(entry.dateCreated, 1600000000);
    const std::filesystem::path stored(entry.localPath);
    // Both sides are resolved, since the same folder can be written in more than one way.
    EXPECT_EQ(std::filesystem::canonical(stored.parent_path()), std::filesystem::canonical(data.Path()));
    EXPECT_THAT(stored.filename().string(), ::testing::MatchesRegex("-?[0-9]+-?[0-9]+"));
    // An exact list, so a temporary file left behind would fail here.
    EXPECT_THAT(DataFiles(), ::testing::UnorderedElementsAre(stored.filename().string(), AssetDownloader::DB_FILE));
    // Protected: the index file is not readable JSON.
    std::ifstream raw(data / AssetDownloader::DB_FILE);
    std::string rawText((std::istreambuf_iterator<char>(raw)), {});
    // The index has a field of this name, so plain JSON would contain it.
    EXPECT_EQ(rawText.find("localPath"), std::string::npos);

    // Both times are taken before the second load, which must read the copy without writing either
    // file again.
    const auto indexWritten = std::filesystem::last_write_time(data / AssetDownloader::DB_FILE);
    const auto copyWritten = std::filesystem::last_write_time(stored);
    Outcome second = Fetch(url, 1);
    EXPECT_EQ(second.body, "MThd first version");
    EXPECT_EQ(second.requestUrl.rfind("file://", 0), 0u) << second.requestUrl;
    EXPECT_EQ(server.FileHits("song.mid"), 1);
    EXPECT_EQ(std::filesystem::last_write_time(data / AssetDownloader::DB_FILE), indexWritten);
    EXPECT_EQ(std::filesystem::last_write_time(stored), copyWritten);
}

TEST_F(AssetDownloaderTest, TheIndexSurvivesARestart)
{
    const std::string url = server.Put("song.mid", std::string("stored bytes"));
    ASSERT_TRUE(Fetch(url, 3).body);
    // Starts the engine afresh while the data folder and the server stay, so what the downloader
    // knows now has to come from the index on disk.
    Boot();

    Outcome again = Fetch(url, 3);
    EXPECT_EQ(again.body, "stored bytes");
    EXPECT_EQ(again.requestUrl.rfind("file://", 0), 0u);
    EXPECT_EQ(server.FileHits("song.mid"), 1);
}

TEST_F(AssetDownloaderTest, AnotherVersionDeletesTheOldCopyAndStoresTheNewOne)
{
    const std::string url = server.Put("song.mid", std::string("version one"));
    ASSERT_TRUE(Fetch(url, 1).body);
    // Read before the update, because the entry for this address is replaced by the new version's.
    const std::string oldPath = Downloader().Database().assets.at(url).localPath;
    server.Put("song.mid", std::string("version two"));

    Outcome updated = Fetch(url, 2);
    EXPECT_EQ(updated.body, "version two");
    EXPECT_EQ(updated.requestUrl, url);
    EXPECT_EQ(server.FileHits("song.mid"), 2);
    const DownloadedAssetItem entry = StoredIndex()->assets.at(url);
    EXPECT_EQ(entry.version, 2);
    std::ifstream copy(entry.localPath, std::ios::binary);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(copy)), {}), "version two");
    // The two are the new copy and the index. Files are counted because one address gives one
    // hidden name, so the new copy may well stand at the old path.
    EXPECT_EQ(DataFiles().size(), 2u) << "the old copy " << oldPath << " or a temporary file is left";

    // And the new version is the one served locally from now on.
    EXPECT_EQ(Fetch(url, 2).requestUrl.rfind("file://", 0), 0u);
}

TEST_F(AssetDownloaderTest, ACopyDeletedBehindTheIndexIsFetchedAgain)
{
    const std::string url = server.Put("song.mid", std::string("bytes"));
    ASSERT_TRUE(Fetch(url, 1).body);
    // Only the file goes; the index still lists it, so the downloader has to notice that the entry
    // leads nowhere.
    std::filesystem::remove(Downloader().Database().assets.at(url).localPath);

    Outcome again = Fetch(url, 1);
    EXPECT_EQ(again.body, "bytes");
    EXPECT_EQ(again.requestUrl, url);
    // The second hit shows that the file was fetched over the network again, though address and
    // version were unchanged.
    EXPECT_EQ(server.FileHits("song.mid"), 2);
    EXPECT_TRUE(std::filesystem::exists(Downloader().Database().assets.at(url).localPath));
}

TEST_F(AssetDownloaderTest, ADamagedIndexStartsEmptyAndIsWrittenAfresh)
{
    for (const char* damage : { "not base64 at all!", "QUJDREVGR0g=" /* decodes, but is no cipher text */ }) {
        // The damage is written and closed before Boot, so that the new downloader meets it when
        // it reads the index.
        std::ofstream(data / AssetDownloader::DB_FILE) << damage;
        Boot();
        const std::string url = server.Put("song.mid", std::string("bytes"));
        // The server keeps counting through both rounds, so each round compares with the count at
        // its own start.
        const int hitsBefore = server.FileHits("song.mid");

        Outcome outcome = Fetch(url, 1);
        EXPECT_EQ(outcome.body, "bytes") << damage;
        EXPECT_EQ(server.FileHits("song.mid"), hitsBefore + 1) << damage;
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "download index is damaged")) << damage;
        // Has to hold before the next line looks inside the optional.
        ASSERT_TRUE(StoredIndex().has_value()) << damage;
        EXPECT_EQ(StoredIndex()->assets.size(), 1u) << damage;
    }
}

struct FailureCase {
    // Becomes part of the test's name, so it may hold only letters, digits and underscores.
    const char* name;
    const char* path;
    const char* error; // empty: any text
};

// Joins the downloader's fixture with a parameter, so that the cases share Fetch and the data
// folder checks.
class AssetDownloaderFailureTest : public AssetDownloaderTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(AssetDownloaderFailureTest, FailsWithTheRequestErrorAndCachesNothing)
{
    Outcome outcome = Fetch(server.Url(GetParam().path), 1);

    ASSERT_TRUE(outcome.error.has_value());
    EXPECT_FALSE(outcome.body.has_value());
    // Looks at the first character, which is the closing zero when the text is empty. For a body
    // cut short any wording will do, as long as there is some.
    if (*GetParam().error)
        EXPECT_EQ(*outcome.error, GetParam().error);
    else
        EXPECT_FALSE(outcome.error->empty());
    EXPECT_TRUE(DataFiles().empty()) << "a partial file or an index was written";
    // The memory is checked as well as the disk, since an entry left there could be written out
    // with the next download.
    EXPECT_TRUE(Downloader().Database().assets.empty());
}

INSTANTIATE_TEST_SUITE_P(Faults, AssetDownloaderFailureTest,
    ::testing::Values(FailureCase { "Missing", "/files/none.mid", "HTTP 404" }, FailureCase { "ServerError", "/status/500", "HTTP 500" },
        FailureCase { "BodyCutShort", "/short", "" }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AssetDownloaderTest, AServerThatSendsNothingTimesOutAfterTheGivenSeconds)
{
    Testing::SilentPort silent;
    ASSERT_NE(silent.Port(), 0);
    Outcome outcome;
    // Taken from the same clock as `endedAt`, so that the difference between them is meaningful.
    const double started = engine->RealtimeNow();
    Start(outcome, silent.Url("/song.mid"), 1, true, 0.5f);
    ASSERT_TRUE(StepUntil([&] { return outcome.Ended(); }, 600));

    EXPECT_EQ(outcome.error, "Request timed out");
    // Checked every 0.1 s: the time-out lands within one check (and a frame) of its due time.
    EXPECT_GE(outcome.endedAt - started, 0.5);
    // With a time-out of 0.5 s the routine must end by 0.6 s and two frames.
    EXPECT_LE(outcome.endedAt - started, 0.5 + 0.1 + 2 * FRAME);
    EXPECT_TRUE(DataFiles().empty());
}

TEST_F(AssetDownloaderTest, ADownloadThatKeepsMovingIsNeverTimedOut)
{
    // Ten chunks 100 ms apart take about a second, three times the time-out, yet each gap is shorter.
    server.trickleGapMs = 100;
    Outcome outcome;
    // The time-out of 0.3 s is shorter than the whole download but longer than a gap of 0.1 s, so
    // it must count from the last progress and not from the start.
    Start(outcome, server.Url("/trickle"), 1, true, 0.3f);
    ASSERT_TRUE(StepInRealTime([&] { return outcome.Ended(); }));

    // The message is built only when the check fails, which is when `error` holds a value to read.
    EXPECT_FALSE(outcome.error.has_value()) << *outcome.error;
    ASSERT_TRUE(outcome.body.has_value());
    // The full size shows that the trickled body was received to its end.
    EXPECT_EQ(outcome.body->size(), 1000u);
}

TEST_F(AssetDownloaderTest, VisibleNamesKeepTheURLsNameWithoutPercentSigns)
{
    // The server stores the file under its plain name, while the address below spells the same
    // name with percent signs.
    server.Put("Bài hát.png", std::string("picture"));
    const std::string url = server.Url("/files/B%C3%A0i%20h%C3%A1t.png");
    Outcome outcome = Fetch(url, 1, false);
    ASSERT_EQ(outcome.body, "picture") << outcome.error.value_or("");
    // The signs go but the digits behind them stay: "%C3%A0" becomes "C3A0" and "%20" becomes
    // "20". The name is not decoded.
    EXPECT_EQ(std::filesystem::path(Downloader().Database().assets.at(url).localPath).filename(), "BC3A0i20hC3A1t.png");
}

TEST_F(AssetDownloaderTest, WithoutAFinishedCallbackNothingIsStored)
{
    const std::string url = server.Put("song.mid", std::string("bytes"));
    std::optional<std::string> error;
    // Both the progress and the finished callback are empty. With nothing to report a success, the
    // test keeps the routine and waits for that to end.
    auto routine = Downloader().DownloadAndCacheAsset(
        url, 1, {}, [&](const std::string& e) { error = e; }, {}, true, 15);
    ASSERT_TRUE(StepInRealTime([&] { return !routine.IsRunning(); }));
    EXPECT_FALSE(error.has_value());
    // The file was fetched, so the empty data folder below comes from not storing it and not from
    // a failed download.
    EXPECT_EQ(server.FileHits("song.mid"), 1);
    EXPECT_TRUE(DataFiles().empty());
}

} // namespace
} // namespace Velto::Pellora
