#pragma once
// The progress screens through the scene stack on a fresh headless engine (no drawing): the
// game's services as start-up leaves them, a catalog the test chooses, and helpers to give the
// player stars, diamonds and lives and to open the screens as the game does.

#include "content/GameManager.h"
#include "platform/scenestack/SceneStack.h"
#include "progression/HighScoreManager.h"
#include "progression/ProfileHelper.h"
#include "progression/SceneManager.h"
#include "tests/support/EngineTest.h"
#include "tests/support/GameStart.h"
#include "tilegame/play/Counter.h"

#include <string>
#include <vector>

namespace Velto::Testing {

class ScreensTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        Pellora::Counter::Clear();
        StartGameServices(*engine);
        Step(2);
    }
    void TearDown() override
    {
        Pellora::Counter::Clear();
        EngineTest::TearDown();
    }

    static Pellora::SongDataModel Song(int id, int starsToUnlock, int price = 20)
    {
        Pellora::SongDataModel song;
        song.ID = id;
        song.storeID = "song-" + std::to_string(id);
        song.name = "Song " + std::to_string(id);
        song.author = "Composer " + std::to_string(id);
        song.songURL = "http://127.0.0.1:9/" + song.storeID + ".mid";
        song.starsToUnlock = starsToUnlock;
        song.pricePrimary = price;
        return song;
    }

    // Replaces the catalog (as a new version of it, so lists take it again).
    void SetCatalog(std::vector<Pellora::SongDataModel> songs)
    {
        Pellora::StoreDataModel& store = Pellora::GameManager::Instance().StoreData();
        store.listAllSongs = std::move(songs);
        store.listHotSongs.clear();
        store.listNewSongs.clear();
        store.version += 1;
    }

    // Star records on songs outside the catalog, so the total is `stars` and no catalog song has a result.
    void GiveStars(int stars)
    {
        Pellora::HighScoreManager& scores = Pellora::HighScoreManager::Instance();
        for (int i = 0; stars > 0; ++i, stars -= 3) {
            const std::string key = "played-" + std::to_string(i);
            scores.UpdateHighScore(key, 100, Pellora::ScoreType::Score);
            scores.UpdateHighScore(key, std::min(stars, 3), Pellora::ScoreType::Star);
        }
    }

    void SetWallet(int lives, int diamonds)
    {
        Pellora::ProfileHelper::Instance().SetCurrentLife(lives);
        Pellora::ProfileHelper::Instance().SetCurrentDiamond(diamonds);
    }

    Platform::SceneStack& Kit() { return Pellora::SceneManager::Instance().Kit(); }
    template<typename T>
    T* Controller(Pellora::Scenes scene)
    {
        return dynamic_cast<T*>(Kit().Controller(Pellora::GetName(scene)));
    }
    Platform::GameObject* Find(Pellora::Scenes scene, const std::string& path)
    {
        Platform::GameObject* root = Kit().SceneRoot(Pellora::GetName(scene));
        return root ? root->Find(path) : nullptr;
    }
    bool PopupOpen(Pellora::Scenes popup)
    {
        const std::vector<std::string> open = Kit().OpenPopups();
        return std::find(open.begin(), open.end(), Pellora::GetName(popup)) != open.end();
    }
};

} // namespace Velto::Testing
