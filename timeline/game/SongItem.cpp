#include "timeline/game/SongItem.h"

#include "platform/render/Label.h"
#include "platform/ui/Localization.h"
#include "timeline/game/Audio.h"
#include "timeline/game/SongManager.h"
#include "timeline/game/Timeline.h"

#include <string>

void SongItem::LoadSong(std::int32_t index, const Music& song)
{
    if (indexDisplayer)
        indexDisplayer->text = std::to_string(index);
    // Titles and authors are looked up in the localization table, where a translated title
    // has a row keyed by its English text; one without a row shows as it stands.
    const Velto::Platform::Localization& texts = Velto::Platform::Localization::Of(GetEngine());
    if (songNameDisplayer)
        songNameDisplayer->text = texts.Get(song.name);
    if (songAuthorDisplayer)
        songAuthorDisplayer->text = texts.Get(song.author);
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
