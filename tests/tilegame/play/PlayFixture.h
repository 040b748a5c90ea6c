#pragma once
// The game screen on a fresh headless engine with a stepped clock: the real MainGame scene,
// songs made in code, and touches at real screen positions (a finger goes down in one frame
// and up in the next, as the host reports them).

#include "content/GameManager.h"
#include "platform/engine/Camera.h"
#include "tests/support/EngineTest.h"
#include "tilegame/model/LevelDataModel.h"
#include "tilegame/model/TileData.h"
#include "tilegame/play/Counter.h"
#include "tilegame/play/InGameUIController.h"
#include "tilegame/play/MainGameScene.h"
#include "tilegame/play/NoteMulti.h"
#include "tilegame/play/NoteSimple.h"
#include "tilegame/play/NoteStart.h"
#include "tilegame/play/PelloraGamePlay.h"

#include <deque>
#include <memory>
#include <vector>

namespace Velto::Testing {

using Pellora::PelloraGamePlay;
using State = Pellora::PelloraGamePlay::GameState;

// Draws what it is told, in order, then falls back to a seeded generator.
class ScriptedRandom final : public Pellora::RandomSource {
public:
    std::deque<int> ints;
    std::deque<float> floats;

    int Range(int minInclusive, int maxExclusive) override
    {
        if (ints.empty())
            return fallback.Range(minInclusive, maxExclusive);
        const int value = ints.front();
        ints.pop_front();
        return value;
    }
    float Range(float minInclusive, float maxInclusive) override
    {
        if (floats.empty())
            return fallback.Range(minInclusive, maxInclusive);
        const float value = floats.front();
        floats.pop_front();
        return value;
    }

private:
    Pellora::UniformRandomSource fallback { 7 };
};

// 120 beats a minute of quarter notes and 96 ticks a quarter and a tile: two tiles a second.
inline Pellora::LevelDataModel MakeLevel(float bpm = 120, float maxBpm = 480, float speedModifier = 1)
{
    Pellora::LevelDataModel level;
    level.songData.name = "Test Song";
    level.songData.storeID = "test_song";
    level.songData.tickPerTile = 96;
    level.songData.speedModifier = speedModifier;
    level.songData.maxBPM = maxBpm;
    level.BPM = bpm;
    level.tickPerQuarterNote = 96;
    level.denominator = 2;
    return level;
}

// One ordinary tile per half second, each sounding one note.
inline Pellora::TileData MakeTile(int index, Pellora::TileType subType = Pellora::TileType::Normal)
{
    Pellora::TileData tile;
    tile.type = Pellora::TileType::Normal;
    tile.subType = subType;
    tile.startTime = 0.5f * static_cast<float>(index);
    tile.startTimeInTicks = 96.0f * static_cast<float>(index);
    tile.duration = 0.5f;
    tile.durationInTicks = 96;
    tile.notes.push_back(NoteData { tile.startTime, 60 + index % 12, 0.5f, 96, 96 * index, 0.8f });
    return tile;
}

inline std::vector<Pellora::TileData> MakeTiles(int count)
{
    std::vector<Pellora::TileData> tiles;
    for (int i = 0; i < count; ++i)
        tiles.push_back(MakeTile(i));
    return tiles;
}

inline Pellora::TileData MakeLongTile(int startTick, int ticks)
{
    Pellora::TileData tile;
    tile.type = Pellora::TileType::LongNote;
    tile.startTimeInTicks = static_cast<float>(startTick);
    tile.startTime = static_cast<float>(startTick) / 192.0f;
    tile.durationInTicks = ticks;
    tile.duration = static_cast<float>(ticks) / 192.0f;
    tile.notes.push_back(NoteData { tile.startTime, 64, tile.duration, ticks, startTick, 0.8f });
    return tile;
}

class PlayTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        Pellora::GameManager::Instance();
    }

    Pellora::GameConfigModel& Config() { return Pellora::GameManager::Instance().GameConfigs(); }

    void BuildScene()
    {
        scene = Pellora::MainGameScene::Build(*engine);
        gameplay = scene.gameplay.Get();
        controller = scene.controller.Get();
        auto scripted = std::make_unique<ScriptedRandom>();
        random = scripted.get();
        gameplay->SetRandomSource(std::move(scripted));
        Step();
    }

    // What the scene flow does with a song that is ready: set-up, a new run, judging on, the
    // loading wait over. The start tile stands ready to be tapped afterwards.
    void PrepareRun(std::vector<Pellora::TileData> tiles, Pellora::LevelDataModel level = MakeLevel())
    {
        if (!gameplay)
            BuildScene();
        gameplay->Initialize();
        gameplay->SetLevelData(level);
        gameplay->SetTileList(std::move(tiles));
        gameplay->PrepareNewGame();
        controller->gameStarted = true;
        ASSERT_TRUE(StepUntil([&] { return gameplay->IsLoadingWaitOver(); }, 120));
    }

    void StartRun(std::vector<Pellora::TileData> tiles, Pellora::LevelDataModel level = MakeLevel())
    {
        PrepareRun(std::move(tiles), std::move(level));
        Tap(TrackPoint(*gameplay->noteStart.Get(), 240));
        ASSERT_EQ(gameplay->CurrentGameStage(), State::Playing);
    }

    void Down(Platform::Vec2 screen, int finger = 0)
    {
        engine->GetInput().PointerDown(finger, screen);
        Step();
    }
    void Up(Platform::Vec2 screen, int finger = 0)
    {
        engine->GetInput().PointerUp(finger, screen);
        Step();
    }
    void Tap(Platform::Vec2 screen, int finger = 0)
    {
        Down(screen, finger);
        Up(screen, finger);
    }

    // The screen position of a point of a note, `up` track units above its foot and in the
    // middle of its column.
    Platform::Vec2 TrackPoint(const Pellora::NoteSimple& note, float up, float across = 136) const
    {
        const Platform::Vec3 corner = note.GetTransform().LocalPosition();
        return controller->TrackToScreen({ corner.x + across, corner.y + up });
    }
    Platform::Vec2 TrackToScreen(float x, float y) const { return controller->TrackToScreen({ x, y }); }

    Pellora::NoteSimple* NextNote() const { return controller->GetLastNoteCanTouch(); }

    // Taps the next note where it is drawn: inside its lower part, which is on the screen
    // whenever the note has not been missed yet.
    void TapNextNote()
    {
        Pellora::NoteSimple* note = NextNote();
        ASSERT_NE(note, nullptr);
        const float bottom = controller->ScreenBottomInTrack();
        const float y = std::max(note->GetTransform().LocalPosition().y + 120.0f, bottom + 40.0f);
        Tap(controller->TrackToScreen({ note->GetTransform().LocalPosition().x + 136, y }));
    }

    float ScreenTopInTrack() const { return controller->ScreenToTrack({ 0, engine->ScreenSize().y }).y; }

    // Plays like a careful player for up to `seconds` of game time: the next note is tapped once
    // its foot has come down into the lower `reach` of the screen, a long note is held until it
    // is full. Stops early when the run is no longer in play. Returns the frames stepped.
    int PlayByTapping(double seconds, float reach = 0.45f)
    {
        const int frames = static_cast<int>(seconds / FRAME);
        int frame = 0;
        while (frame < frames && gameplay->CurrentGameStage() == State::Playing) {
            Pellora::NoteSimple* next = NextNote();
            const float bottom = controller->ScreenBottomInTrack();
            const float foot = next ? next->GetTransform().LocalPosition().y : 0;
            if (!next || foot > bottom + reach * (ScreenTopInTrack() - bottom)) {
                Step();
                ++frame;
                continue;
            }
            const Platform::Vec2 point = TrackToScreen(next->GetTransform().LocalPosition().x + 136, std::max(foot + 100, bottom + 30));
            if (!next->isLongNote) {
                Tap(point);
                frame += 2;
                continue;
            }
            const auto* held = static_cast<Pellora::NoteMulti*>(next);
            Down(point);
            ++frame;
            while (!held->isMoveComplete && frame < frames && gameplay->CurrentGameStage() == State::Playing) {
                Step();
                ++frame;
            }
            Up(point);
            ++frame;
        }
        return frame;
    }

    int Score() const { return Pellora::Counter::GetQuantity(Pellora::Counter::KeyScore); }
    int Stars() const { return Pellora::Counter::GetQuantity(Pellora::Counter::KeyStar); }

    Pellora::MainGameSceneObjects scene;
    PelloraGamePlay* gameplay { nullptr };
    Pellora::InGameUIController* controller { nullptr };
    ScriptedRandom* random { nullptr };
};

} // namespace Velto::Testing
