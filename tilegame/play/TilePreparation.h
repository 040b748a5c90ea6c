#pragma once
// Makes a song's tile list ready for the run controller: from the tile cache when it holds this
// song version, otherwise by building it with the TileBuilder over as many frames as it takes,
// yielding every second of real time so the loading screen keeps moving, then caching it.
//
// PelloraGamePlay owns one as a member; the build runs as a routine on that component and ends
// with it. Starting a new preparation ends one still running.

#include "content/SaveBinarySongDataSystem.h"
#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"
#include "tilegame/model/LevelDataModel.h"
#include "tilegame/model/SongTileData.h"
#include "tilegame/model/TileData.h"
#include "tilegame/play/TileBuilder.h"

#include <functional>
#include <string>
#include <vector>

namespace Velto::Pellora {

class TilePreparation {
public:
    // The build holds the main thread at most this long before it lets a frame be drawn.
    static constexpr double BUILD_SLICE_SECONDS = 1.0;

    using TakeTiles = std::function<void(std::vector<TileData>)>;

    // `takeTiles` receives the tile list: an empty one when a build starts (the old list is gone
    // from then on), the full one before `onComplete`. With a valid cache everything, `onComplete`
    // included, happens before this returns. `onProgress` gets the share of the melody done (0-1)
    // at each pause. `onError` is accepted for the callers' sake and never called: parse failures
    // are reported before this is reached. Unset callbacks are skipped.
    //
    // The build copies the level's song and notes when it starts, so `level` may change or go
    // while it runs; `owner` carries the routine and must be active.
    void PrepareTileData(Platform::Component& owner, const LevelDataModel& level, TileTickLimits limits, TakeTiles takeTiles,
        std::function<void(float)> onProgress, std::function<void()> onComplete, std::function<void(const std::string&)> onError);
    bool IsBuilding() const { return build.IsRunning(); }
    void Stop() { build.Stop(); }

    // The tile cache of a running game: the engine's data folder and its shipped resources.
    static SaveBinarySongDataSystem TileCache(Platform::Engine& engine);
    // The record a build caches: the song and its tiles, tempo figures left 0.
    static SongTileData MakeSongTileData(const SongDataModel& song, const std::vector<TileData>& tiles);

private:
    struct BuildJob {
        SongDataModel song;
        std::vector<NoteData> melody;
        std::vector<NoteData> playback;
        TileTickLimits limits;
        TakeTiles takeTiles;
        std::function<void(float)> onProgress;
        std::function<void()> onComplete;
    };
    static Platform::Routine C_BuildTiles(Platform::Engine& engine, BuildJob job);

    Platform::RoutineHandle build;
};

} // namespace Velto::Pellora
