/*
 * Maps a catalog song to and from a JSON object through one field table shared by both directions.
 */
#include "tilegame/model/SongDataModel.h"

#include "tilegame/model/JsonFields.h"

namespace Velto::Pellora {

namespace {

// speedPerStar is the exception to keeping a field when its member is missing: missing or null
// clears it, and an absent table is written as null. type is stored as its number, so renumbering
// SongItemType would change what existing files mean.
constexpr auto FIELDS = std::tuple {
    JsonField { "ID", &SongDataModel::ID },
    JsonField { "name", &SongDataModel::name },
    JsonField { "author", &SongDataModel::author },
    JsonField { "songURL", &SongDataModel::songURL },
    JsonField { "storeID", &SongDataModel::storeID },
    JsonField { "version", &SongDataModel::version },
    JsonField { "pricePrimary", &SongDataModel::pricePrimary },
    JsonField { "starsToUnlock", &SongDataModel::starsToUnlock },
    JsonField { "maxBPM", &SongDataModel::maxBPM },
    JsonField { "tickPerTile", &SongDataModel::tickPerTile },
    JsonField { "speedModifier", &SongDataModel::speedModifier },
    JsonField { "speedPerStar", &SongDataModel::speedPerStar },
    JsonField { "type", &SongDataModel::type },
};

} // namespace

void to_json(Json& json, const SongDataModel& song) { JsonFields::Write(json, song, FIELDS); }

void from_json(const Json& json, SongDataModel& song) { JsonFields::Read(json, song, FIELDS, "SongDataModel"); }

} // namespace Velto::Pellora
