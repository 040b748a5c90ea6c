/*
 * Maps a song's tile sequence to and from a JSON object through one field table.
 */
#include "tilegame/model/SongTileData.h"

#include "tilegame/model/JsonFields.h"

namespace Velto::Pellora {

namespace {

// The spelling "titledata" is part of the file format: with another key, existing files would read
// without error but leave the list unfilled.
constexpr auto FIELDS = std::tuple {
    JsonField { "songDataModel", &SongTileData::songDataModel },
    JsonField { "titledata", &SongTileData::titledata },
    JsonField { "BPM", &SongTileData::BPM },
    JsonField { "tickPerQuarterNote", &SongTileData::tickPerQuarterNote },
    JsonField { "denominator", &SongTileData::denominator },
};

} // namespace

void to_json(Json& json, const SongTileData& tiles) { JsonFields::Write(json, tiles, FIELDS); }

void from_json(const Json& json, SongTileData& tiles) { JsonFields::Read(json, tiles, FIELDS, "SongTileData"); }

} // namespace Velto::Pellora
