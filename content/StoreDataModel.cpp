/*
 * Turns catalog CSV into songs sorted by type. The header line becomes a map from column name to
 * position, and each later line of the same width is read through it by name, so columns may move
 * freely. Songs gather in local lists that are moved into the result only after the last line,
 * which is why an exception on the way leaves the caller's catalog untouched.
 */
#include "content/StoreDataModel.h"

#include "content/files/CSVReader.h"

#include <array>
#include <charconv>
#include <cmath>
#include <map>
#include <string>

namespace Velto::Pellora {

namespace {

// Names the header must contain. Cell lookups rely on this check, so a column newly read in
// ReadSong belongs here too.
constexpr std::array<const char*, 13> COLUMNS { "ID", "name", "author", "songURL", "fileVersion", "storeID", "price", "starsToUnlock", "maxBPM",
    "tickPerTile", "speedModifier", "speedPerStar", "type" };

std::string_view Trimmed(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    // from_chars takes a minus sign but no plus, so one plus is dropped: "+5" reads as 5. "+-5"
    // keeps its plus and is refused, instead of passing as -5.
    if (text.size() > 1 && text.front() == '+' && text[1] != '-')
        text.remove_prefix(1);
    return text;
}

// Keeps references to the column map and the line's fields, so it must not outlive the callback
// that receives the line.
class RowReader {
public:
    RowReader(const std::map<std::string, std::size_t>& columns, const std::vector<std::string>& fields, int line)
        : columns(columns)
        , fields(fields)
        , line(line)
    {
    }

    // The index is in range because only lines as wide as the header get here.
    const std::string& Text(const char* column) const { return fields[columns.at(column)]; }

    int Integer(const char* column) const
    {
        const std::string_view cell = Trimmed(Text(column));
        int value = 0;
        auto [end, error] = std::from_chars(cell.data(), cell.data() + cell.size(), value);
        // from_chars stops at the first character it cannot use, so the end is compared as well:
        // "12a" gives 12 but stops before the "a" and is refused.
        if (cell.empty() || error != std::errc() || end != cell.data() + cell.size())
            Fail(column, "is not a whole number");
        return value;
    }

    float Decimal(const char* column) const
    {
        const std::string_view cell = Trimmed(Text(column));
        float value = 0;
        // The fixed format takes no exponent, so "1e3" stops at the "e" and fails. Infinity and
        // NaN do parse, hence the separate finiteness check.
        auto [end, error] = std::from_chars(cell.data(), cell.data() + cell.size(), value, std::chars_format::fixed);
        if (cell.empty() || error != std::errc() || end != cell.data() + cell.size() || !std::isfinite(value))
            Fail(column, "is not a decimal number");
        return value;
    }

private:
    [[noreturn]] void Fail(const char* column, const char* what) const
    {
        throw StoreDataError("store line " + std::to_string(line) + ", column \"" + column + "\": \"" + Text(column) + "\" " + what);
    }

    const std::map<std::string, std::size_t>& columns;
    const std::vector<std::string>& fields;
    int line;
};

SongDataModel ReadSong(const RowReader& row)
{
    SongDataModel song;
    song.ID = row.Integer("ID");
    song.name = row.Text("name");
    song.author = row.Text("author");
    song.songURL = row.Text("songURL");
    song.version = row.Integer("fileVersion");
    song.storeID = row.Text("storeID");
    song.pricePrimary = row.Integer("price");
    song.starsToUnlock = row.Integer("starsToUnlock");
    // Stored as a float but read as a whole number: "120.5" raises an error.
    song.maxBPM = static_cast<float>(row.Integer("maxBPM"));
    song.tickPerTile = row.Integer("tickPerTile");
    song.speedModifier = row.Decimal("speedModifier");
    // The per-song speed table has no agreed cell format yet: the column must be there, but
    // the song keeps no table, and a run gives it the configured default.
    song.type = static_cast<SongItemType>(row.Integer("type"));
    return song;
}

} // namespace

bool ParseStoreData(std::string_view csv, StoreDataModel& storeData)
{
    if (csv.empty())
        return false;
    std::vector<SongDataModel> all, hot, fresh;
    all.reserve(100);
    hot.reserve(10);
    fresh.reserve(10);
    std::map<std::string, std::size_t> columns;
    std::size_t headerSize = 0;

    CSVReader::LoadFromString(csv, [&](int lineIndex, const std::vector<std::string>& fields) {
        if (lineIndex == 0) {
            for (std::size_t i = 0; i < fields.size(); ++i)
                if (!columns.emplace(fields[i], i).second)
                    throw StoreDataError("store header names the column \"" + fields[i] + "\" twice");
            // Names are compared exactly, without trimming, so a header cell " price" does not
            // count as "price".
            for (const char* column : COLUMNS)
                if (!columns.contains(column))
                    throw StoreDataError(std::string("store header lacks the column \"") + column + "\"");
            headerSize = fields.size();
            return;
        }
        // A blank line arrives as one empty field and is dropped here, yet it still counts in the
        // line number that error messages show.
        if (fields.size() != headerSize)
            return;
        SongDataModel song = ReadSong(RowReader(columns, fields, lineIndex));
        switch (song.type) {
        case SongItemType::Hot: hot.push_back(std::move(song)); break;
        case SongItemType::New: fresh.push_back(std::move(song)); break;
        default: all.push_back(std::move(song)); break;
        }
    });

    storeData.listAllSongs = std::move(all);
    storeData.listHotSongs = std::move(hot);
    storeData.listNewSongs = std::move(fresh);
    return true;
}

} // namespace Velto::Pellora
