// Tile row placement: which column, how high and how tall the next tile of the song stands on
// the track, and whether a diamond rides along in its row. Tiles are laid upward, each row above
// the last, in track units (a column is 272 wide).

#include "tilegame/play/PelloraGamePlay.h"

#include "tilegame/play/Counter.h"
#include "tilegame/play/InGameUIController.h"
#include "tilegame/play/NoteSimple.h"
#include "tilegame/play/RunServices.h"

#include <cmath>

namespace Velto::Pellora {

namespace {

constexpr float SPAWN_Y = -660.0f;
// Spawn heights are given this far below where the note will stand (the note controller adds it back).
constexpr float SPAWN_TO_TRACK = static_cast<float>(InGameUIController::fixStartHeight);
// Extra empty track before the first tile of every pass after the first.
constexpr float PASS_REST_DISTANCE = 1500.0f;
// The diamond draw's range reaches a hair past 1, so a chance of 1 is not quite certain.
constexpr float DIAMOND_DRAW_MAX = 1.001f;

int RoundHalfToEven(float value) { return static_cast<int>(std::nearbyint(value)); }

} // namespace

void PelloraGamePlay::GenerateNextTile()
{
    InGameUIController* controller = Controller();
    if (listTilesData.empty() || !controller)
        return;
    if (numTileGenerated < 0)
        numTileGenerated = 0;

    const int tileCount = GetTotalTitles();
    const int index = numTileGenerated % tileCount;
    TileData& tile = listTilesData[static_cast<std::size_t>(index)];
    zz_rest_distance = index == 0 && numTileGenerated != 0 ? PASS_REST_DISTANCE : 0.0f;

    Platform::Vec3 spawn { 0, SPAWN_Y, 0 };
    int column = 0;
    if (numTileGenerated >= 1) {
        const NoteSimple* last = controller->GetLastNoteGenerate();
        if (!last || !last->data)
            return; // the controller has logged it; placing blind would stack tiles at the bottom
        const TileData& previous = *last->data;
        const float lastY = last->GetTransform().LocalPosition().y;

        if (previous.subType == TileType::Dual && tile.subType == TileType::Dual && numTileGenerated - lastDualTileIndex > 1) {
            // The partner of a two-note chord: same row, two columns over.
            lastDualTileIndex = numTileGenerated;
            column = (lastGeneratedTileColumn + 2) % TILE_COLUMN;
            spawn.y = lastY - SPAWN_TO_TRACK + zz_rest_distance;
        } else {
            if (tile.subType == TileType::Dual || previous.subType == TileType::Dual) {
                column = (lastGeneratedTileColumn + 1) % TILE_COLUMN;
            } else {
                column = random->Range(0, TILE_COLUMN);
                if (column == lastGeneratedTileColumn)
                    column = (column + random->Range(1, 3)) % TILE_COLUMN;
            }
            // A rest in the melody leaves as much empty track as it lasts.
            const float previousEnd = previous.startTime + previous.duration;
            const float onTop = lastY + static_cast<float>(last->height) - SPAWN_TO_TRACK + zz_rest_distance;
            spawn.y = tile.startTime > previousEnd + MINIMUM_TIME_DIFFERENT ? (tile.startTime - previousEnd) * baseLocalRunSpeed + onTop : onTop;
        }
    }
    lastGeneratedTileColumn = column;

    int height = tileRowHeight;
    if (tile.type == TileType::LongNote && ticksPerTile > 0) {
        const float lengthInTiles = static_cast<float>(tile.durationInTicks) / static_cast<float>(ticksPerTile);
        tile.score = RoundHalfToEven(lengthInTiles);
        height = RoundHalfToEven(lengthInTiles * static_cast<float>(tileRowHeight));
    } else {
        tile.score = 1;
    }

    // Tested in this order, so the random draw is made only when everything else allows a diamond.
    const bool withDiamond = currentState == GameState::Playing && numTileGenerated > tileCount && tile.subType != TileType::Dual
        && diamondDropped < RunServices::MaxDiamondPerGame() && currentRunSpeed >= RunServices::SpeedToDropDiamond()
        && Counter::GetQuantity(Counter::KeyScore) >= RunServices::ScoreToDropDiamond()
        && random->Range(0.0f, DIAMOND_DRAW_MAX) <= RunServices::DiamondChance();
    if (withDiamond)
        ++diamondDropped;

    controller->CreateNewNote(tile, spawn, numTileGenerated, column, height, withDiamond, BonusType::Diamond);
    ++numTileGenerated;
}

} // namespace Velto::Pellora
