/*
 * Maps a level to a JSON object and back through one field table, the nested song and notes going
 * through their own converters.
 */
#include "tilegame/model/LevelDataModel.h"

#include "tilegame/model/JsonFields.h"

namespace Velto::Pellora {

namespace {

// Table order sets the order of the written members; reading finds them by key.
constexpr auto FIELDS = std::tuple {
    JsonField { "songData", &LevelDataModel::songData },
    JsonField { "playbackData", &LevelDataModel::playbackData },
    JsonField { "noteData", &LevelDataModel::noteData },
    JsonField { "BPM", &LevelDataModel::BPM },
    JsonField { "tickPerQuarterNote", &LevelDataModel::tickPerQuarterNote },
    JsonField { "denominator", &LevelDataModel::denominator },
};

} // namespace

void to_json(Json& json, const LevelDataModel& level) { JsonFields::Write(json, level, FIELDS); }

void from_json(const Json& json, LevelDataModel& level) { JsonFields::Read(json, level, FIELDS, "LevelDataModel"); }

} // namespace Velto::Pellora
