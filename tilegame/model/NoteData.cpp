/*
 * Maps a note to and from a JSON object through one field table, with the converters in the global
 * namespace beside NoteData so that nlohmann finds them by argument-dependent lookup.
 */
#include "tilegame/model/NoteData.h"

#include "tilegame/model/JsonFields.h"

using Velto::Pellora::Json;
using Velto::Pellora::JsonField;
namespace JsonFields = Velto::Pellora::JsonFields;

namespace {

constexpr auto FIELDS = std::tuple {
    JsonField { "timeAppear", &NoteData::timeAppear },
    JsonField { "nodeID", &NoteData::nodeID },
    JsonField { "duration", &NoteData::duration },
    JsonField { "durationInTick", &NoteData::durationInTick },
    JsonField { "tickAppear", &NoteData::tickAppear },
    JsonField { "volume", &NoteData::volume },
};

} // namespace

void to_json(Json& json, const NoteData& note) { JsonFields::Write(json, note, FIELDS); }

// Whole-number fields drop a fraction, so a nodeID of 60.9 reads as 60.
void from_json(const Json& json, NoteData& note) { JsonFields::Read(json, note, FIELDS, "NoteData"); }
