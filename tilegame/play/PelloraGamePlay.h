#pragma once
// The run controller of the tile game: one per game screen, living as long as that screen. It
// owns one run at a time: its state, reset, start, pause and continue, the score, stars and
// crowns, the run speed and its ramps, the placement of tile rows and the end of the run. The
// note controller (InGameUIController) holds the notes, reads the touches and reports back here;
// the scene flow drives this class from outside and listens to OnGameOver.
//
// The run walks the song's tile list from the first tile, starts again after the last one,
// endlessly, and gets faster: three stars within the first pass, then three crowns.

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "tilegame/model/LevelDataModel.h"
#include "tilegame/model/SongTileData.h"
#include "tilegame/model/TileData.h"
#include "tilegame/play/GameEvent.h"
#include "tilegame/play/RandomSource.h"
#include "tilegame/play/TilePreparation.h"

#include <array>
#include <functional>
#include <memory>
#include <vector>

namespace Velto::Platform {
class Animator;
class Label;
class ParticleSystem;
} // namespace Velto::Platform

namespace Velto::Pellora {

class InGameUIController;
class InfoTile;
class NoteBonus;
class NoteStart;
class RecordView;
class ScorePulse;

class PelloraGamePlay final : public Platform::Component {
public:
    enum class GameState { Invalid = 0, Initialized = 1, Playing = 2, Paused = 3, GameOver = 4, Continue = 5, AutoPlay = 6 };

    static constexpr int TILE_COLUMN = 4;
    // A rest in the melody shorter than this leaves no gap on the track.
    static constexpr float MINIMUM_TIME_DIFFERENT = 0.05f;
    // The table a song runs with when neither it nor the configuration brings one: the starting
    // multiplier, the multipliers of the third star and of each crown, then the growth applied
    // again and again once every crown is won.
    static constexpr std::array<float, 6> DEFAULT_SPEED_TABLE { 1.0f, 1.1f, 1.25f, 1.5f, 1.8f, 0.05f };

    // --- The scene flow's calls --------------------------------------------------------------
    // Once per component: hands this controller to the note controller. Later calls do nothing.
    void Initialize();
    // Takes the song and derives its tick figures.
    void SetLevelData(const LevelDataModel& dat);
    // Takes a ready tile list (tiles shipped with the app) when its version matches the song's.
    void SetTilesData(const SongTileData* levelData);
    // Makes the tile list ready: from the tile cache, or built over several frames and cached.
    void PrepareTileData(std::function<void(float)> onProgress, std::function<void()> onComplete, std::function<void(const std::string&)> onError);
    bool IsPreparingTiles() const { return tilePreparation.IsBuilding(); }
    // Takes a tile list built for the current song (by the tile builder or from its cache).
    // Notes still on the track point into the old list, so they are put back in their pools first.
    void SetTileList(std::vector<TileData> tiles);
    void PrepareSpeedTableNotes();
    float ConvertTilePerSec2Speed(float tilesPerSecond) const;
    int GetTotalTitles() const { return static_cast<int>(listTilesData.size()); }

    // Resets the run, places the first 12 tiles and shows the start tile's loading wait.
    void PrepareNewGame();
    void StartGame();
    void PauseGame();
    void ContinueGame(bool afterPausing);
    bool CanContinue() const;
    int GetPriceForContinuePlaying() const;
    int GetNumTileTillNextStar(int currentStar) const;

    // --- The note controller's and the note objects' calls ----------------------------------
    void ChangeStatusToGameOver();
    void ProcessGameOverEvent();
    void StopAutoPlay();
    void TileFinished() { ++numTileConsumed; }
    void IncreaseAndShowScore(int score);
    void ProcessBonusTile(const NoteBonus& bonus);
    void IncreaseGameSpeed(float startSpeed, float targetSpeed, float duration, float timeStep);
    // Places the next tile of the song on the track (one note, maybe a diamond beside it).
    void GenerateNextTile();

    float GetSpeedRatio() const { return speedRatio; }
    float GetCurrentSpeed() const { return currentRunSpeed; }
    GameState CurrentGameStage() const { return currentState; }
    const LevelDataModel& CachedLevelData() const { return currentLevelData; }
    bool HasLevelData() const { return hasLevelData; }
    // The start tile can be tapped once the loading wait of PrepareNewGame is over.
    bool IsLoadingWaitOver() const { return !loadingWait.IsRunning(); }

    // Tests replace the draws to make a run repeatable.
    void SetRandomSource(std::unique_ptr<RandomSource> source) { random = std::move(source); }
    RandomSource& Random() { return *random; }

    // --- Scene content, set by the scene that builds the game screen ------------------------
    // Any of these may be absent (tests build bare scenes); what is absent is skipped.
    Platform::Handle<InGameUIController> uiController;
    Platform::Handle<NoteStart> noteStart;
    int normalTileHeightScreenRatio169 { 484 };
    int tileRowHeight { 480 };
    Platform::Handle<Platform::GameObject> tilesContainer;
    Platform::Handle<Platform::GameObject> endlessLabel;
    Platform::Handle<RecordView> recordviewStars;
    Platform::Handle<RecordView> recordviewCrowns;
    Platform::Handle<InfoTile> infoTile;
    Platform::Handle<Platform::Label> lbScoreDisplay;
    Platform::Handle<ScorePulse> anmScoreDisplay;
    Platform::Handle<Platform::Animator> bgAnimator;
    Platform::Handle<Platform::ParticleSystem> particleBubble;
    Platform::Handle<Platform::ParticleSystem> particleSnow;
    Platform::Handle<Platform::GameObject> btnStopAutoPlay;
    // Two markers one tile apart in the space the note camera moves in: their vertical distance
    // is one tile in the camera's units, which turns tiles per second into a camera speed.
    std::array<Platform::Handle<Platform::GameObject>, 2> tileMarkArray;

    // --- Run state: written by this class, read by the note objects and by tests ------------
    float tileLengthInUnit { 0 };
    int numTileGenerated { 0 };
    int lastDualTileIndex { -1 };
    int lastGeneratedTileColumn { 0 };
    int numTileConsumed { 0 };
    float zz_rest_distance { 0 };

    int ticksPerTile { 96 };
    int denominator { 2 };
    float tickTolerance { 0.125f };
    int minTickPerTile { 0 };
    int maxTickPerTile { 0 };

    float baseRunSpeed { 0.75f };
    float currentRunSpeed { 0.75f };
    float maxRunSpeed { 3.0f };
    float speedAfterContinue { 2.0f };
    float baseLocalRunSpeed { 0 };
    bool isIncreasingSpeed { false };
    float targetSpeed { 0 };
    float speedModifier { 1.0f };
    std::vector<float> speedTableNotes;
    float speedRatio { 0 };

    std::vector<TileData> listTilesData;
    std::array<int, 7> starRecords {};
    int currentNumStar { 0 };
    int dataCountUsedInSpeedCalculating { 0 };
    int numContinue { 0 };
    int diamondDropped { 0 };
    bool isListenThisSong { false };

    // Raised when a run has ended: after the game-over animation, or when listening stops.
    GameEvent OnGameOver;

    void Awake() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    const char* TypeName() const override { return "PelloraGamePlay"; }

private:
    void ResetGame();
    void ComputeSpeedFigures();
    void TryIncreaseSpeed();
    void ShowRecordProgress(int stars);
    Platform::Routine C_IncreaseSpeed(float capped, float step, float timeStep);
    Platform::Routine C_LoadingWait();
    Platform::Routine C_ShowEndlessLabel();
    Platform::Routine C_FadeOutStarsLater();
    Platform::Routine C_EnterContinueLater();
    InGameUIController* Controller() const;

    LevelDataModel currentLevelData;
    bool hasLevelData { false };
    GameState currentState { GameState::Invalid };
    GameState stateBeforePause { GameState::Invalid };
    bool isInit { false };
    std::unique_ptr<RandomSource> random { std::make_unique<UniformRandomSource>() };
    TilePreparation tilePreparation;
    Platform::RoutineHandle speedRamp;
    Platform::RoutineHandle loadingWait;
    Platform::RoutineHandle continueLater;
    Platform::RoutineHandle endlessLabelTimer;
    Platform::RoutineHandle starsFadeTimer;
};

} // namespace Velto::Pellora
