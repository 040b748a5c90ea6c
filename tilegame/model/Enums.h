#pragma once
// The enumerations of the song and tile records. Their numeric values are what the tile cache and
// the shipped tile files store (nlohmann writes enumerations as their numbers), so they never
// change. Reading keeps any number, as the catalog does for song types it does not know.

namespace Velto::Pellora {

enum class TileType : int {
    Empty = 0,          // a tile's type before it is classified
    Normal = 1,         // ordinary tile (type), single note (subType)
    Tapped = 2,         // reserved
    Bonus = 3,          // reserved
    Heart = 4,          // reserved
    Error = 5,          // reserved
    LongNoteHead = 6,   // reserved
    LongNote = 7,       // long tile, held rather than tapped (type)
    LongNoteTapped = 8, // reserved
    Dual = 9,           // one tile of a two-note chord (subType)
    Big = 10,           // a three-note chord (subType)
};

enum class BonusType : int { Diamond = 0, Life = 1 };

enum class SongItemType : int { Normal = 0, Hot = 1, New = 2 };

} // namespace Velto::Pellora
