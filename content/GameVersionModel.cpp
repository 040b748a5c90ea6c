/*
 * Builds the version list from a JSON object, reading each field under its own name as key.
 */
#include "content/GameVersionModel.h"

#include "tilegame/model/LenientJson.h"

namespace Velto::Pellora {

GameVersionModel GameVersionModel::FromJson(const Json& object)
{
    constexpr const char* RECORD = "version";
    // Every field starts at 0, so a read that stores nothing leaves 0 there.
    GameVersionModel model;
    LenientJson::Read(object, "config", model.config, RECORD);
    LenientJson::Read(object, "store", model.store, RECORD);
    LenientJson::Read(object, "achievement", model.achievement, RECORD);
    LenientJson::Read(object, "leveltable", model.leveltable, RECORD);
    LenientJson::Read(object, "events", model.events, RECORD);
    LenientJson::Read(object, "localization", model.localization, RECORD);
    return model;
}

} // namespace Velto::Pellora
