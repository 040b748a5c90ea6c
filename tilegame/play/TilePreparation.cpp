/*
 * Delivers a song's tiles by one of two paths. A cached record of the same version is handed over
 * at once; otherwise a routine runs the TileBuilder in slices, saves the result and then hands it
 * over. Both paths give the tiles before reporting completion.
 */
#include "tilegame/play/TilePreparation.h"

#include "platform/engine/Engine.h"

namespace Velto::Pellora {

SaveBinarySongDataSystem TilePreparation::TileCache(Platform::Engine& engine)
{
    return SaveBinarySongDataSystem(engine.DataPath(), engine.GetResources().Root());
}

SongTileData TilePreparation::MakeSongTileData(const SongDataModel& song, const std::vector<TileData>& tiles)
{
    SongTileData record;
    record.songDataModel = song;
    record.titledata = tiles;
    return record;
}

void TilePreparation::PrepareTileData(Platform::Component& owner, const LevelDataModel& level, TileTickLimits limits, TakeTiles takeTiles,
    std::function<void(float)> onProgress, std::function<void()> onComplete, std::function<void(const std::string&)> /*onError*/)
{
    // Stopped before the cache is read, so that an older build cannot deliver its tiles after this
    // song's.
    build.Stop();
    Platform::Engine& engine = owner.GetEngine();
    auto cached = TileCache(engine).LoadTileData(level.songData.storeID);
    // A record of another version falls through to a build, which saves under the same storeID.
    if (cached && cached->songDataModel.version == level.songData.version) {
        if (takeTiles)
            takeTiles(std::move(cached->titledata));
        if (onComplete)
            onComplete();
        return;
    }
    BuildJob job { level.songData, level.noteData, level.playbackData, limits, std::move(takeTiles), std::move(onProgress), std::move(onComplete) };
    build = owner.StartRoutine(C_BuildTiles(engine, std::move(job)));
}

Platform::Routine TilePreparation::C_BuildTiles(Platform::Engine& engine, BuildJob job)
{
    if (job.takeTiles)
        job.takeTiles({});
    std::vector<TileData> tiles;
    tiles.reserve(TILE_LIST_CAPACITY);
    TileBuilder builder(job.melody, job.playback, job.limits, tiles);
    double lastPause = engine.RealtimeNow();
    // A true answer from Continue ends the loop, so a song built within one slice reports no
    // progress.
    while (!builder.Continue([&] { return engine.RealtimeNow() - lastPause > BUILD_SLICE_SECONDS; })) {
        if (job.onProgress)
            job.onProgress(builder.Progress());
        lastPause = engine.RealtimeNow();
        co_await Platform::NextFrame {};
    }

    // Saving comes first because the list is moved away just below.
    TileCache(engine).SaveTileData(MakeSongTileData(job.song, tiles), job.song.storeID);
    if (job.takeTiles)
        job.takeTiles(std::move(tiles));
    co_await Platform::NextFrame {};
    if (job.onComplete)
        job.onComplete();
}

} // namespace Velto::Pellora
