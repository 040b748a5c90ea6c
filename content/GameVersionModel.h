#pragma once
// The version list of the game's data files, shipped as the resource "version". Only the
// catalog's version is acted on (it is given to the catalog when that is loaded).

#include "tilegame/model/Json.h"

namespace Velto::Pellora {

struct GameVersionModel {
    int config { 0 };
    int store { 0 };
    int achievement { 0 };
    int leveltable { 0 };
    int events { 0 };
    int localization { 0 };

    // Members missing or unusable keep 0.
    static GameVersionModel FromJson(const Json& object);
};

} // namespace Velto::Pellora
