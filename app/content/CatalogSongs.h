#pragma once
// The songs of a catalog file ("store", CSV with a header naming its 13 columns), read the way the
// game reads them, for the subcommand that writes the shipped tile files.

#include "tilegame/model/SongDataModel.h"

#include <string_view>
#include <vector>

namespace Velto::Pellora::ContentTool {

// Lines with another field count than the header are skipped; a missing column or a number that
// cannot be read raises UsageError.
std::vector<SongDataModel> ReadCatalogSongs(std::string_view csv);

} // namespace Velto::Pellora::ContentTool
