// A song of the catalog played for a minute of game time by tapping each next note where it is
// drawn, on the real game screen with the software renderer. The last frame is kept as a test
// artefact (build/<dir>/test-artefacts/real-song-60s.png).

#include "platform/host/SdlSession.h"
#include "platform/render/Renderer.h"
#include "tests/tilegame/play/PlayFixture.h"
#include "tilegame/play/LocalSong.h"

#include <filesystem>

using namespace Velto;
using namespace Velto::Testing;

namespace {

const Pellora::SongDataModel* FindSong(const std::vector<Pellora::SongDataModel>& songs, const std::string& storeID)
{
    for (const Pellora::SongDataModel& song : songs)
        if (song.storeID == storeID)
            return &song;
    return nullptr;
}

class RealSongPlayTest : public PlayTest {
protected:
    void SetUp() override
    {
        PlayTest::SetUp();
        renderer = &Platform::Renderer::Attach(*engine);
    }

    Platform::SdlSession sdl { Platform::Display::Headless };
    Platform::Renderer* renderer { nullptr };
};

TEST_F(RealSongPlayTest, OdeToJoyForSixtySecondsByTappingEachNoteWhereItIsDrawn)
{
    ASSERT_TRUE(renderer->Ready());
    Pellora::GameManager& manager = Pellora::GameManager::Instance();
    manager.LoadLocalGameVersions();
    manager.LoadGameConfigDataFromLocal();
    manager.LoadStoreDataFromLocal();
    const Pellora::StoreDataModel& store = manager.StoreData();
    const Pellora::SongDataModel* song = FindSong(store.listAllSongs, "ode-to-joy");
    ASSERT_NE(song, nullptr) << "the catalog lists the song";
    const auto bytes = Platform::ReadFileBytes(std::filesystem::path(PELLORA_ASSETS_DIR) / ".." / "songs" / "ode-to-joy.mid");
    ASSERT_TRUE(bytes.has_value()) << "the song file is in songs/";

    BuildScene();
    gameplay->SetRandomSource(std::make_unique<Pellora::UniformRandomSource>(2024));
    gameplay->Initialize();
    gameplay->SetLevelData(Pellora::LevelFromMidi(*bytes, *song));
    bool prepared = false;
    gameplay->PrepareTileData({}, [&] { prepared = true; }, {});
    ASSERT_TRUE(StepUntil([&] { return prepared; }, 600));
    const int tiles = gameplay->GetTotalTitles();
    ASSERT_GT(tiles, 20);
    gameplay->PrepareNewGame();
    controller->gameStarted = true;
    ASSERT_TRUE(StepUntil([&] { return gameplay->IsLoadingWaitOver(); }, 120));
    Tap(TrackPoint(*gameplay->noteStart.Get(), 240));
    ASSERT_EQ(gameplay->CurrentGameStage(), State::Playing);

    const int frames = PlayByTapping(60.0);
    EXPECT_GE(frames, 3600) << "the run lasted the whole minute";
    ASSERT_EQ(gameplay->CurrentGameStage(), State::Playing);

    // Every tapped tile scored, long ones their length when held full; the stars are those of
    // every threshold passed (each award comes with the tap after it).
    const int consumed = gameplay->numTileConsumed;
    EXPECT_GE(consumed, 60) << "about a tile a second or more";
    EXPECT_GE(Score(), consumed);
    int expectedStars = 0;
    for (int i = 0; i < 6; ++i)
        expectedStars += gameplay->starRecords[static_cast<std::size_t>(i)] < consumed ? 1 : 0;
    EXPECT_EQ(Stars(), expectedStars);
    EXPECT_GE(Stars(), 3) << "a minute is past the first pass of this song";
    RecordProperty("score", Score());
    RecordProperty("stars", Stars());
    RecordProperty("tiles", consumed);

    const std::filesystem::path artefacts = std::filesystem::path(PELLORA_BINARY_DIR) / "test-artefacts";
    std::filesystem::create_directories(artefacts);
    EXPECT_TRUE(renderer->SaveScreenshot(artefacts / "real-song-60s.png"));
}

} // namespace
