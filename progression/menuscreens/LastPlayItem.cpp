/*
 * Keeps the song on display and rewrites the title only when a different one is set.
 */
#include "progression/menuscreens/LastPlayItem.h"

#include "platform/render/Label.h"
#include "progression/SongNames.h"

namespace Velto::Pellora {

void LastPlayItem::SetModel(const SongDataModel& song)
{
    if (model && *model == song)
        return;
    model = song;
    if (Platform::Label* title = lbSongTitle.Get())
        title->text = ShownTitle(GetEngine(), song);
}

} // namespace Velto::Pellora
