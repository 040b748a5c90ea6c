#pragma once
// The tile sequence cache: the tiles built for a song, kept as "<storeID>.bytes" (JSON text) in
// the data folder, and the tile sequences shipped for built-in songs as the resources
// "songs/<storeID>". Holds only the two folders; the caller compares versions.

#include "tilegame/model/SongTileData.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace Velto::Pellora {

class SaveBinarySongDataSystem {
public:
    static constexpr std::size_t READ_CHUNK_BYTES = 153600;

    SaveBinarySongDataSystem(std::filesystem::path dataFolder, std::filesystem::path assetsFolder)
        : dataFolder(std::move(dataFolder))
        , assetsFolder(std::move(assetsFolder))
    {
    }

    std::string GetSavePath(std::string_view name) const;
    bool IsTileDataExist(std::string_view name) const;
    // Replaces the file whole (temporary file, then rename). False, with a log line, when the
    // write fails: the song then simply builds its tiles again next time.
    bool SaveTileData(const SongTileData& saveGame, std::string_view name) const;
    // None when there is no file, and also, with a warning, when the file is not a tile sequence:
    // a damaged cache is rebuilt and overwritten instead of failing the song for good.
    std::optional<SongTileData> LoadTileData(std::string_view name) const;
    // None, with the log line "NULLLL: <storeID>", when the game ships no tiles for the song.
    std::optional<SongTileData> LoadTileDataFromResource(std::string_view storeID) const;

private:
    std::filesystem::path dataFolder;
    std::filesystem::path assetsFolder;
};

} // namespace Velto::Pellora
