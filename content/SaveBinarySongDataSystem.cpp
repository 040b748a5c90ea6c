/*
 * Turns tile sequences into JSON files and back. Both loading paths, cached file and shipped
 * resource, end in the same parser, which yields none for text it can't use, so callers handle one
 * kind of failure. Saving and loading build the path from the same name, so a song must keep its
 * name between the two.
 */
#include "content/SaveBinarySongDataSystem.h"

#include "content/files/FileUtilities.h"
#include "platform/core/FileRead.h"
#include "platform/core/JsonDepth.h"
#include "platform/core/Log.h"
#include "platform/engine/Resources.h"

#include <fstream>
#include <system_error>

namespace Velto::Pellora {

using Platform::Log;

namespace {

std::optional<std::string> ReadInChunks(const std::filesystem::path& path)
{
    // A folder under the cache's name would open as a stream and fail on the first read.
    if (!Platform::IsRegularFile(path))
        return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::string text;
    std::string chunk(SaveBinarySongDataSystem::READ_CHUNK_BYTES, '\0');
    while (in) {
        in.read(chunk.data(), static_cast<std::streamsize>(chunk.size()));
        text.append(chunk.data(), static_cast<std::size_t>(in.gcount()));
    }
    // The last, short read sets only eof and fail, so `bad` singles out a real read error. A file
    // of 200000 bytes arrives as 153600 and then 46400; an empty one gives empty text, not none.
    if (in.bad())
        return std::nullopt;
    return text;
}

std::optional<SongTileData> FromJsonText(const std::string& text, std::string_view source)
{
    Json json = Platform::ParseJsonOrDiscarded<Json>(text);
    if (!json.is_discarded()) {
        // Valid JSON of the wrong shape makes `get` throw; swallowing that leads to the same
        // warning as text that isn't JSON.
        try {
            return json.get<SongTileData>();
        } catch (const std::exception&) {
        }
    }
    Log::Warning("Not a tile sequence: " + std::string(source));
    return std::nullopt;
}

} // namespace

std::string SaveBinarySongDataSystem::GetSavePath(std::string_view name) const { return dataFolder.string() + "/" + std::string(name) + ".bytes"; }

bool SaveBinarySongDataSystem::IsTileDataExist(std::string_view name) const
{
    // With an error code, a path that can't be examined counts as absent instead of throwing.
    std::error_code error;
    return std::filesystem::is_regular_file(GetSavePath(name), error);
}

bool SaveBinarySongDataSystem::SaveTileData(const SongTileData& saveGame, std::string_view name) const
{
    return Platform::WriteFileAtomically(GetSavePath(name), FileUtilities::ToJsonText(Json(saveGame)));
}

std::optional<SongTileData> SaveBinarySongDataSystem::LoadTileData(std::string_view name) const
{
    if (!IsTileDataExist(name))
        return std::nullopt;
    auto text = ReadInChunks(GetSavePath(name));
    return text ? FromJsonText(*text, GetSavePath(name)) : std::nullopt;
}

std::optional<SongTileData> SaveBinarySongDataSystem::LoadTileDataFromResource(std::string_view storeID) const
{
    const std::string name = "songs/" + std::string(storeID);
    auto text = Platform::Resources(assetsFolder).LoadText(name);
    if (!text) {
        Log::Info("NULLLL: " + std::string(storeID));
        return std::nullopt;
    }
    return FromJsonText(*text, name);
}

} // namespace Velto::Pellora
