#pragma once
// What the tile run's benchmarks share: the game screen on a stepped clock with a real song of
// the catalog, and a player that taps each next note where it is drawn (holding long notes
// until they are full) through the engine's real touch input.

#include "content/GameManager.h"
#include "platform/engine/Engine.h"
#include "tilegame/play/InGameUIController.h"
#include "tilegame/play/LocalSong.h"
#include "tilegame/play/MainGameScene.h"
#include "tilegame/play/NoteMulti.h"
#include "tilegame/play/NoteStart.h"
#include "tilegame/play/PelloraGamePlay.h"

#include <filesystem>
#include <memory>
#include <string>

namespace Velto::Bench {

using Pellora::PelloraGamePlay;

// A catalog song's level: the song file from songs/ with the catalog's figures.
inline Pellora::LevelDataModel CatalogLevel(Platform::Engine& engine, const std::string& storeID)
{
    Pellora::GameManager& manager = Pellora::GameManager::Instance();
    manager.LoadLocalGameVersions();
    manager.LoadGameConfigDataFromLocal();
    manager.LoadStoreDataFromLocal();
    Pellora::SongDataModel song;
    const Pellora::StoreDataModel& store = manager.StoreData();
    for (const auto* list : { &store.listAllSongs, &store.listHotSongs, &store.listNewSongs })
        for (const Pellora::SongDataModel& entry : *list)
            if (entry.storeID == storeID)
                song = entry;
    const auto bytes = Platform::ReadFileBytes(engine.GetResources().Root() / ".." / "songs" / (storeID + ".mid"));
    return bytes ? Pellora::LevelFromMidi(*bytes, song) : Pellora::LevelDataModel {};
}

// Taps like a player who never misses: one decision per frame, before the frame runs.
class AutoTapper {
public:
    AutoTapper(Platform::Engine& engine, Pellora::InGameUIController& controller) : engine(engine), controller(controller) {}

    void BeforeFrame()
    {
        Platform::Input& input = engine.GetInput();
        if (upNext) {
            input.PointerUp(0, point);
            upNext = false;
            return;
        }
        if (const Pellora::NoteMulti* held = holding.Get()) {
            if (held->isMoveComplete)
                Release();
            return;
        }
        if (holding.Get() == nullptr && holdingAny) {
            Release();
            return;
        }
        Pellora::NoteSimple* next = controller.GetLastNoteCanTouch();
        if (!next)
            return;
        const float bottom = controller.ScreenBottomInTrack();
        const float top = controller.ScreenToTrack({ 0, engine.ScreenSize().y }).y;
        const Platform::Vec3 corner = next->GetTransform().LocalPosition();
        if (corner.y > bottom + 0.45f * (top - bottom))
            return;
        point = controller.TrackToScreen({ corner.x + 136, std::max(corner.y + 100, bottom + 30) });
        input.PointerDown(0, point);
        ++taps;
        if (next->isLongNote) {
            holding = Pellora::NoteRef<Pellora::NoteMulti>(static_cast<Pellora::NoteMulti*>(next));
            holdingAny = true;
        } else {
            upNext = true;
        }
    }
    int Taps() const { return taps; }

private:
    void Release()
    {
        engine.GetInput().PointerUp(0, point);
        holding.Reset();
        holdingAny = false;
    }

    Platform::Engine& engine;
    Pellora::InGameUIController& controller;
    Platform::Vec2 point;
    bool upNext { false };
    Pellora::NoteRef<Pellora::NoteMulti> holding;
    bool holdingAny { false };
    int taps { 0 };
};

// The game screen of a song, on its own engine with a stepped clock, in play.
class PlayRig {
public:
    PlayRig(int width, int height, const std::string& storeID)
    {
        dataPath = std::filesystem::temp_directory_path() / ("pellora-play-bench-" + std::to_string(width));
        Platform::EngineOptions options;
        options.dataPath = dataPath;
        options.assetsPath = PELLORA_ASSETS_DIR;
        options.screenWidth = width;
        options.screenHeight = height;
        options.clock = &clock;
        engine = std::make_unique<Platform::Engine>(options);
        level = CatalogLevel(*engine, storeID);
        scene = Pellora::MainGameScene::Build(*engine);
        gameplay = scene.gameplay.Get();
        controller = scene.controller.Get();
        gameplay->SetRandomSource(std::make_unique<Pellora::UniformRandomSource>(99));
        Frame();
        gameplay->Initialize();
        gameplay->SetLevelData(level);
        bool ready = false;
        gameplay->PrepareTileData({}, [&] { ready = true; }, {});
        for (int i = 0; i < 600 && !ready; ++i)
            Frame();
        tapper = std::make_unique<AutoTapper>(*engine, *controller);
        StartRun();
    }
    ~PlayRig()
    {
        engine.reset();
        std::error_code ignored;
        std::filesystem::remove_all(dataPath, ignored);
    }

    // Resets the run and taps the start tile.
    void StartRun()
    {
        gameplay->PrepareNewGame();
        controller->gameStarted = true;
        for (int i = 0; i < 120 && !gameplay->IsLoadingWaitOver(); ++i)
            Frame();
        const Platform::Vec3 start = gameplay->noteStart->GetTransform().LocalPosition();
        const Platform::Vec2 point = controller->TrackToScreen({ start.x + 136, 240 });
        engine->GetInput().PointerDown(0, point);
        Frame();
        engine->GetInput().PointerUp(0, point);
        Frame();
    }

    // One frame of play: the player's touch, then the engine's frame.
    void PlayFrame()
    {
        tapper->BeforeFrame();
        Frame();
    }
    bool Playing() const { return gameplay->CurrentGameStage() == PelloraGamePlay::GameState::Playing; }

    void Frame()
    {
        clock.Advance(1.0 / 60.0);
        engine->RunFrame();
    }

    Platform::SteppedClock clock;
    std::filesystem::path dataPath;
    std::unique_ptr<Platform::Engine> engine;
    Pellora::LevelDataModel level;
    Pellora::MainGameSceneObjects scene;
    PelloraGamePlay* gameplay { nullptr };
    Pellora::InGameUIController* controller { nullptr };
    std::unique_ptr<AutoTapper> tapper;
};

} // namespace Velto::Bench
