#pragma once
// The whole game in-process, for the tests and benchmarks that walk a player's road through it:
// the headless harness (stepped clock, software renderer, a data folder of its own) with the
// shipped assets, the song server on a free loopback port serving the repository's songs, the
// start-up calls of the data services, and the game's scene stack with screen navigation.
// Helpers open the game screen for a catalog song and tap where things are drawn.
//
// Header-only; a program that includes it links the game's libraries, the host and the song
// server's library.

#include "app/songserver/SongServer.h"
#include "content/GameManager.h"
#include "content/LevelLoader.h"
#include "content/SongHost.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/host/Harness.h"
#include "platform/scenestack/SceneStack.h"
#include "platform/ui/Button.h"
#include "platform/ui/Localization.h"
#include "platform/ui/ScrollList.h"
#include "progression/HighScoreManager.h"
#include "progression/LivesManager.h"
#include "progression/ProfileHelper.h"
#include "progression/SceneManager.h"
#include "progression/bus/MessageBus.h"
#include "tests/support/GameStart.h"
#include "tilegame/play/InGameUIController.h"
#include "tilegame/play/NoteSimple.h"
#include "tilegame/play/NoteStart.h"
#include "tilegame/play/PelloraGamePlay.h"
#include "tilegame/screens/PelloraSceneManager.h"
#include "tilegame/screens/game/MainGameSceneController.h"
#include "tilegame/screens/progress/SongItemView.h"
#include "tilegame/screens/progress/SongListView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>

namespace Velto::Testing {

struct GameRoadOptions {
    std::filesystem::path assets { PELLORA_ASSETS_DIR };
    bool songServer { true };
    bool renderer { true };
};

class GameRoad {
public:
    using State = Pellora::PelloraGamePlay::GameState;
    using UIState = Pellora::MainGameSceneController::UIState;
    using Options = GameRoadOptions;

    GameRoad() : GameRoad(Options {}) {}
    explicit GameRoad(Options options) : options(options)
    {
        if (options.songServer) {
            server = std::make_unique<Pellora::SongServer>(std::filesystem::path(PELLORA_ASSETS_DIR).parent_path() / "songs");
            if (!server->Bind("127.0.0.1", 0))
                throw std::runtime_error("the song server could not start");
            serverThread = std::thread([this] { server->Run(); });
            for (int i = 0; i < 5000 && !server->IsRunning(); ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        Platform::HarnessOptions harnessOptions;
        harnessOptions.assetsPath = options.assets;
        harnessOptions.renderer = options.renderer;
        harness = std::make_unique<Platform::Harness>(harnessOptions);
    }
    ~GameRoad()
    {
        harness.reset();
        if (server) {
            server->Stop();
            serverThread.join();
        }
    }
    GameRoad(const GameRoad&) = delete;
    GameRoad& operator=(const GameRoad&) = delete;

    Platform::Harness& Harness() { return *harness; }
    Platform::Engine& Engine() { return harness->GetEngine(); }
    int ServerPort() const { return server ? server->Port() : 0; }

    // Start-up before the first screen (see GameStart.h), then the first frames.
    void StartGame()
    {
        StartGameServices(Engine());
        harness->Step(2);
    }

    // A restart of the game over the same data folder.
    void Restart()
    {
        harness->Reboot();
        StartGame();
    }

    // The catalog's record of a song, its address moved to the song server of this road.
    Pellora::SongDataModel CatalogSong(const std::string& storeID) const
    {
        for (const auto* list : { &Pellora::GameManager::Instance().StoreData().listAllSongs,
                 &Pellora::GameManager::Instance().StoreData().listHotSongs, &Pellora::GameManager::Instance().StoreData().listNewSongs })
            for (Pellora::SongDataModel song : *list)
                if (song.storeID == storeID) {
                    const auto path = song.songURL.substr(song.songURL.rfind('/'));
                    song.songURL = "http://127.0.0.1:" + std::to_string(ServerPort()) + path;
                    return song;
                }
        throw std::invalid_argument("no song " + storeID + " in the catalog");
    }

    // What the song list does: the chosen song becomes the current level, then navigation opens
    // the game screen.
    void OpenMainGame(const Pellora::SongDataModel& song, std::any data = {})
    {
        Pellora::GameManager::Instance().SessionData()->currentLevel.songData = song;
        Pellora::SceneManager::Instance().OpenScene(Pellora::Scenes::MainGame, std::move(data), Pellora::SceneChange::Instant);
    }

    Platform::SceneStack& Kit() { return Pellora::SceneManager::Instance().Kit(); }
    Pellora::MainGameSceneController* Screen()
    {
        return dynamic_cast<Pellora::MainGameSceneController*>(Kit().Controller(GetName(Pellora::Scenes::MainGame)));
    }
    Pellora::PelloraGamePlay* Run() { return Screen() ? Screen()->gamelogic.Get() : nullptr; }
    Pellora::InGameUIController* Notes() { return Screen() ? Screen()->uiController.Get() : nullptr; }

    // Steps frames until the condition holds; two milliseconds of real time pass between frames,
    // so a server on loopback answers within a few frames of game time (a 15 s download
    // time-out is then at least 1.8 s of real time). False when it did not within maxFrames.
    bool StepUntil(const std::function<bool()>& condition, int maxFrames = 1200)
    {
        for (int i = 0; i < maxFrames; ++i) {
            if (condition())
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            harness->Step();
        }
        return condition();
    }

    bool StartTileTappable()
    {
        Pellora::MainGameSceneController* screen = Screen();
        Pellora::PelloraGamePlay* run = Run();
        return screen && run && Kit().CurrentScreen() == "MainGame" && screen->currentState == UIState::TransitioningToGamePlay
            && run->CurrentGameStage() == State::Initialized && run->IsLoadingWaitOver();
    }

    // A finger down in one frame and up in the next, at a screen position.
    void Tap(Platform::Vec2 screen)
    {
        harness->Tap(screen);
        harness->Step(2);
    }
    void TapStartTile()
    {
        const Platform::Vec3 corner = Run()->noteStart->GetTransform().LocalPosition();
        Tap(Notes()->TrackToScreen({ corner.x + 136, corner.y + 240 }));
    }
    // Taps the next note in its lower part, which is on the screen until the note is missed.
    void TapNextNote()
    {
        Pellora::InGameUIController* notes = Notes();
        Pellora::NoteSimple* next = notes->GetLastNoteCanTouch();
        if (!next)
            return;
        const Platform::Vec3 corner = next->GetTransform().LocalPosition();
        const float y = std::max(corner.y + 120.0f, notes->ScreenBottomInTrack() + 40.0f);
        Tap(notes->TrackToScreen({ corner.x + 136, y }));
    }
    // The catalog's songs come from this road's own server, chosen as a player chooses a song host.
    void ServeTheCatalog() { Pellora::SongHost::SetForRun(Engine(), "http://127.0.0.1:" + std::to_string(ServerPort())); }

    // A button of the UI, tapped where the scene stack's camera draws it.
    void TapButton(const Platform::Button& button) { Tap(Kit().UiCamera()->WorldToScreenPoint(button.GetTransform().Position())); }

    // The song list's row of a song, scrolled into view (the advert rows counted in).
    Pellora::SongItemView& SongRow(Pellora::SongListView& list, const std::string& storeID)
    {
        const auto& songs = list.listSongData;
        const auto found = std::find_if(songs.begin(), songs.end(), [&](const Pellora::SongDataModel& song) { return song.storeID == storeID; });
        EXPECT_NE(found, songs.end());
        const auto [first, second] = Pellora::SongListView::AdvertRows(Pellora::GameManager::Instance().GameConfigs().indexNativeAds);
        int row = static_cast<int>(found - songs.begin());
        for (int advert : { first, second })
            if (advert >= 0 && row >= advert)
                ++row;
        list.itemScrollList->ScrollToIndex(std::max(0, row - 1));
        harness->Step(2);
        Platform::GameObject* object = list.itemScrollList->RowShowing(row);
        EXPECT_NE(object, nullptr);
        return *object->Find("Song")->GetComponent<Pellora::SongItemView>();
    }

    // Requests the song server answered so far.
    int ServedRequests() const { return harness->Log().Count("GET /"); }

private:
    Options options;
    std::unique_ptr<Pellora::SongServer> server;
    std::thread serverThread;
    std::unique_ptr<Platform::Harness> harness;
};

} // namespace Velto::Testing
