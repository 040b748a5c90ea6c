// The song side of the run controller: taking the song, its tick figures, its tile list and the
// speed table.

#include "tilegame/play/PelloraGamePlay.h"

#include "platform/core/Log.h"
#include "tilegame/play/InGameUIController.h"
#include "content/GameConfigModel.h"
#include "tilegame/play/RunServices.h"

namespace Velto::Pellora {

void PelloraGamePlay::SetLevelData(const LevelDataModel& dat)
{
    currentLevelData = dat;
    hasLevelData = true;
    ticksPerTile = dat.songData.tickPerTile;
    denominator = dat.denominator;
    speedModifier = dat.songData.speedModifier;
    const TileTickLimits limits = ComputeTileTickLimits(ticksPerTile, tickTolerance);
    minTickPerTile = limits.minTickPerTile;
    maxTickPerTile = limits.maxTickPerTile;
}

void PelloraGamePlay::PrepareTileData(std::function<void(float)> onProgress, std::function<void()> onComplete,
    std::function<void(const std::string&)> onError)
{
    // The build runs as a routine of this component and ends with it, so `this` outlives it.
    tilePreparation.PrepareTileData(
        *this, currentLevelData, { minTickPerTile, maxTickPerTile }, [this](std::vector<TileData> tiles) { SetTileList(std::move(tiles)); },
        std::move(onProgress), std::move(onComplete), std::move(onError));
}

void PelloraGamePlay::SetTilesData(const SongTileData* levelData)
{
    if (!levelData || levelData->songDataModel.version != currentLevelData.songData.version)
        return;
    SetTileList(levelData->titledata);
    ticksPerTile = levelData->songDataModel.tickPerTile;
    currentLevelData.BPM = levelData->BPM;
    currentLevelData.tickPerQuarterNote = levelData->tickPerQuarterNote;
    currentLevelData.denominator = levelData->denominator;
    denominator = levelData->denominator;
}

void PelloraGamePlay::SetTileList(std::vector<TileData> tiles)
{
    if (auto* controller = Controller())
        controller->ClearTrack();
    listTilesData = std::move(tiles);
}

void PelloraGamePlay::PrepareSpeedTableNotes()
{
    auto& song = currentLevelData.songData;
    const GameConfigModel& config = RunServices::Config();
    if (song.speedPerStar) {
        speedTableNotes = *song.speedPerStar;
    } else if (!config.defaultSpeedTable.empty()) {
        speedTableNotes = config.defaultSpeedTable;
        song.speedPerStar = config.defaultSpeedTable;
    } else {
        speedTableNotes.assign(DEFAULT_SPEED_TABLE.begin(), DEFAULT_SPEED_TABLE.end());
    }
    // The star check reads the starting multiplier, the four multipliers of the third star and the
    // crowns, and the growth at the end; a shorter table cannot say which entry is which.
    if (speedTableNotes.size() < DEFAULT_SPEED_TABLE.size()) {
        Platform::Log::Warning("The speed table of '" + song.storeID + "' has " + std::to_string(speedTableNotes.size())
            + " entries, fewer than 6; the default table is used");
        speedTableNotes.assign(DEFAULT_SPEED_TABLE.begin(), DEFAULT_SPEED_TABLE.end());
    }
}

float PelloraGamePlay::ConvertTilePerSec2Speed(float tilesPerSecond) const { return tileLengthInUnit * tilesPerSecond * speedModifier; }

} // namespace Velto::Pellora
