#pragma once
// The rules for starting and buying a song, shared by every screen that lists songs: a song is
// playable when the player's stars reach its threshold or it was bought; a tap starts it only
// when a life can be spent and only once per showing of the screen; a song is bought with
// diamonds once.

#include "tilegame/model/SongDataModel.h"

#include <string>

namespace Velto::Pellora {

class SongItemView;

bool IsBought(const std::string& storeID);
// 0 <= starsToUnlock <= the star total, or bought. A negative threshold can only be bought.
bool IsSongPlayable(const SongDataModel& song);

// With no life left the lives pop-up opens (and the guard stays as it was); a locked song never
// starts; otherwise the first call of a showing (`shouldProcessSongItemClick` still set) makes
// the song the current level and opens the game screen. Answers whether it did.
bool StartSongFromList(const SongDataModel& song, bool& shouldProcessSongItemClick, const char* where);

// The buy button: asks before spending ("Buy Auld Lang Syne for 15 diamonds?"), or, with too
// few diamonds, says so and where more come from. Nothing for a song owned already.
void TryToBuySong(SongItemView& item);

// A tap on a locked row: says what opens it ("7 more stars, or 20 diamonds") and offers to buy.
void ShowLockedSongHint(SongItemView& item);

// Buys the item's song for its price in diamonds, when the player has that many and does not
// own it already (a second tap before the row redraws buys nothing), then redraws the row.
// Answers whether it bought.
bool BuySong(SongItemView& item);
// The purchase itself, for a song no row shows: spends the price when the player has that many
// diamonds and does not own the song. Answers whether it bought.
bool BuySongRecord(const SongDataModel& song);

} // namespace Velto::Pellora
