#pragma once
// A catalog song's title and composer as the player's language names them. The catalog keeps
// both in English; the localization table holds their usual names in every language, keyed by
// the English text, as it does the timeline game's titles. A song the player brought from a
// file keeps its own name: a file name is no key of the table, even when it reads like one.

#include "tilegame/model/SongDataModel.h"

#include <string>

namespace Velto::Platform {
class Engine;
}

namespace Velto::Pellora {

std::string ShownTitle(Platform::Engine& engine, const SongDataModel& song);
std::string ShownAuthor(Platform::Engine& engine, const SongDataModel& song);

} // namespace Velto::Pellora
