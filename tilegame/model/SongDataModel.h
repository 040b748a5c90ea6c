#pragma once
// One song of the catalog: what the song list shows, where the song file comes from and the
// figures that shape its run. Built from a catalog row, copied into levels and tile caches.

#include "tilegame/model/Enums.h"
#include "tilegame/model/Json.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Velto::Pellora {

// The storeID of a song read from the player's own file starts so; catalog IDs never do.
inline constexpr std::string_view LOCAL_SONG_KEY_PREFIX = "local-";

struct SongDataModel {
    int ID { 0 };
    std::string name;
    std::string author;
    std::string songURL;
    std::string storeID; // names the song's tile cache, its shipped tiles and its high score
    int version { 0 };   // song file version; a tile cache is valid only for the same version
    int pricePrimary { 0 };
    int starsToUnlock { 0 };
    float maxBPM { 0 };    // caps the run speed at base speed x maxBPM / the song's BPM
    int tickPerTile { 0 }; // ticks one ordinary tile stands for
    float speedModifier { 0 };
    std::optional<std::vector<float>> speedPerStar; // absent until a run gives it the configured table
    SongItemType type { SongItemType::Normal };

    bool operator==(const SongDataModel&) const = default;
};

void to_json(Json& json, const SongDataModel& song);
void from_json(const Json& json, SongDataModel& song);

} // namespace Velto::Pellora
