#pragma once
// A catalog song learnt for the first time counts towards the tile game's achievements (the
// property "songLearned"). The Learn mode can be reached from the hub before the tile game has
// loaded its achievements; until it has, the songs wait in the preferences and are counted the
// next time the tile game's screens show.

namespace Velto::Platform {
class Engine;
}

namespace Velto::Learn {

inline constexpr const char* SONG_LEARNED_PROPERTY = "songLearned";
inline constexpr const char* PREF_PENDING_LEARNED_SONGS = "learn.pendingLearnedSongs";

void CountLearnedSong(Platform::Engine& engine);
// Counts the songs waiting, once the achievements are loaded; nothing before.
void FlushLearnedSongs(Platform::Engine& engine);

} // namespace Velto::Learn
