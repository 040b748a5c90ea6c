/*
 * Picks the title or author text to display for a song, using the English text itself as the
 * localization key.
 */
#include "progression/SongNames.h"

#include "platform/ui/Localization.h"

namespace Velto::Pellora {

namespace {

std::string Shown(Platform::Engine& engine, const SongDataModel& song, const std::string& english)
{
    // Songs whose storeID has the local prefix keep their text as it is, without a lookup.
    if (english.empty() || song.storeID.starts_with(LOCAL_SONG_KEY_PREFIX))
        return english;
    return Platform::Localization::Of(engine).Get(english);
}

} // namespace

std::string ShownTitle(Platform::Engine& engine, const SongDataModel& song) { return Shown(engine, song, song.name); }

std::string ShownAuthor(Platform::Engine& engine, const SongDataModel& song) { return Shown(engine, song, song.author); }

} // namespace Velto::Pellora
