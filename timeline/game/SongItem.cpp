#include "timeline/game/SongItem.h"

#include "platform/render/Label.h"
#include "timeline/game/Audio.h"
#include "timeline/game/SongManager.h"
#include "timeline/game/Timeline.h"

#include <string>

void SongItem::LoadSong(std::int32_t index, const Music& song)
{
    if (indexDisplayer)
        indexDisplayer->text = std::to_string(index);
    if (songNameDisplayer)
        songNameDisplayer->text = song.name;
    if (songAuthorDisplayer)
        songAuthorDisplayer->text = song.author;
    music = song;
}

void SongItem::PlaySong()
{
    Ovo::Audio::Play(Ovo::AudioList::Btn, Ovo::AudioCategory::SoundEffect);
    Ovo::Timeline* timeline = Ovo::Timeline::instance();
    if (!timeline || !timeline->PlayTrack(music))
        return;
    if (SongManager* manager = SongManager::instance())
        manager->Hide();
}
