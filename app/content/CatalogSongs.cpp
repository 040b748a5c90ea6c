#include "app/content/CatalogSongs.h"

#include "app/content/Arguments.h"
#include "content/files/CSVReader.h"

#include <map>
#include <string>

namespace Velto::Pellora::ContentTool {

namespace {

const char* const COLUMNS[] = { "ID", "name", "author", "songURL", "fileVersion", "storeID", "price", "starsToUnlock", "maxBPM", "tickPerTile",
    "speedModifier", "speedPerStar", "type" };

} // namespace

std::vector<SongDataModel> ReadCatalogSongs(std::string_view csv)
{
    std::vector<SongDataModel> songs;
    std::map<std::string, std::size_t> column;
    std::size_t headerSize = 0;
    CSVReader::LoadFromString(csv, [&](int index, const std::vector<std::string>& line) {
        if (index == 0) {
            // emplace does not overwrite, so a false result means the name was already there.
            for (std::size_t i = 0; i < line.size(); ++i)
                if (!column.emplace(line[i], i).second)
                    throw UsageError("catalog: column \"" + line[i] + "\" named twice");
            for (const char* name : COLUMNS)
                if (!column.contains(name))
                    throw UsageError(std::string("catalog: no column \"") + name + "\"");
            headerSize = line.size();
            return;
        }
        if (line.size() != headerSize)
            return;
        // Neither lookup can fail here: the header check proved that the name exists, and the size
        // check above keeps its index within this line.
        auto cell = [&](const char* name) -> const std::string& { return line[column.at(name)]; };
        auto number = [&](const char* name) { return ParseInt(cell(name), std::string("catalog line ") + std::to_string(index) + " " + name); };
        SongDataModel song;
        song.ID = number("ID");
        song.name = cell("name");
        song.author = cell("author");
        song.songURL = cell("songURL");
        song.version = number("fileVersion");
        song.storeID = cell("storeID");
        song.pricePrimary = number("price");
        song.starsToUnlock = number("starsToUnlock");
        // Read as a whole number and then widened: "128" becomes 128.0, while "128.5" is refused.
        song.maxBPM = static_cast<float>(number("maxBPM"));
        song.tickPerTile = number("tickPerTile");
        song.speedModifier = ParseFloat(cell("speedModifier"), "catalog line " + std::to_string(index) + " speedModifier");
        song.type = static_cast<SongItemType>(number("type"));
        songs.push_back(std::move(song));
    });
    return songs;
}

} // namespace Velto::Pellora::ContentTool
