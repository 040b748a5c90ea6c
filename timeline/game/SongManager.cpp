/*
 * Hands the scrolling list one callback that makes a row and one that fills it, then the song
 * count, and switches the list's panel on and off.
 */
#include "timeline/game/SongManager.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/ScrollList.h"
#include "timeline/game/GameConfig.h"
#include "timeline/game/SongItem.h"

void SongManager::LoadSongs()
{
    if (!songItem || !list)
        return;
    const GameConfig* config = GameConfig::instance();
    if (!config)
        return; // the configuration's fault is logged where it was read
    // Both callbacks own copies, of the row template and of the songs, so neither reads this
    // component or the configuration later.
    list->Setup([make = songItem](Velto::Platform::GameObject& parent) -> Velto::Platform::GameObject& { return make(parent).GetGameObject(); },
        [musics = config->levelManager.musics](Velto::Platform::GameObject& row, int index) {
            if (SongItem* item = row.GetComponent<SongItem>())
                item->LoadSong(index + 1, musics[static_cast<std::size_t>(index)]);
        });
    list->SetCount(static_cast<int>(config->levelManager.musics.size()));
}

void SongManager::Show()
{
    if (handler)
        handler->SetActive(true);
}

void SongManager::Hide()
{
    if (handler)
        handler->SetActive(false);
}
