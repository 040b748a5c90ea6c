/*
 * Fills the song list from the configuration through the songItem callback, and switches its panel
 * on and off.
 */
#include "timeline/game/SongManager.h"

#include "platform/engine/GameObject.h"
#include "timeline/game/GameConfig.h"
#include "timeline/game/SongItem.h"

// Earlier entries are not cleared, so a second call would add a second set.
void SongManager::LoadSongs()
{
    if (!songItem || !content)
        return;
    const GameConfig* config = GameConfig::instance();
    if (!config)
        return; // the configuration's fault is logged where it was read
    int position = 0;
    for (const Music& music : config->levelManager.musics) {
        ++position;
        songItem(*content, position).LoadSong(position, music);
    }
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
