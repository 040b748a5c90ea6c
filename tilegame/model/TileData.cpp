/*
 * Maps one tile, with the notes inside it, to and from a JSON object through one field table.
 */
#include "tilegame/model/TileData.h"

#include "tilegame/model/JsonFields.h"

namespace Velto::Pellora {

namespace {

// The two tick fields differ in type: startTimeInTicks is a float and takes the shortest-digits
// path, while durationInTicks is read as a range-checked whole number.
constexpr auto FIELDS = std::tuple {
    JsonField { "notes", &TileData::notes },
    JsonField { "type", &TileData::type },
    JsonField { "subType", &TileData::subType },
    JsonField { "soundDelay", &TileData::soundDelay },
    JsonField { "startTime", &TileData::startTime },
    JsonField { "startTimeInTicks", &TileData::startTimeInTicks },
    JsonField { "durationInTicks", &TileData::durationInTicks },
    JsonField { "duration", &TileData::duration },
    JsonField { "score", &TileData::score },
};

} // namespace

void to_json(Json& json, const TileData& tile) { JsonFields::Write(json, tile, FIELDS); }

void from_json(const Json& json, TileData& tile) { JsonFields::Read(json, tile, FIELDS, "TileData"); }

} // namespace Velto::Pellora
