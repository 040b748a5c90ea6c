#pragma once
// The song catalog in memory, read from the shipped CSV resource "store". Every song stands in
// exactly one list, by its type. Owned by GameManager for the whole run.

#include "tilegame/model/SongDataModel.h"

#include <stdexcept>
#include <string_view>
#include <vector>

namespace Velto::Pellora {

struct StoreDataModel {
    int version { 0 };                       // the version list's "store" when the catalog was loaded
    std::vector<SongDataModel> listAllSongs; // type Normal and any type other than Hot and New
    std::vector<SongDataModel> listHotSongs;
    std::vector<SongDataModel> listNewSongs;
};

// A catalog that names a column twice or lacks one, or holds a cell that is not a number where
// one belongs.
class StoreDataError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Fills the three lists of `storeData` from catalog CSV: line 0 names the columns (any order),
// each later line with as many fields as the header is one song, other lines are skipped.
// False, with nothing changed, for empty text. Raises StoreDataError on a malformed catalog,
// leaving `storeData` unchanged.
bool ParseStoreData(std::string_view csv, StoreDataModel& storeData);

} // namespace Velto::Pellora
