/*
 * Writes the song's title into the label and remembers the song together with the localization
 * revision the title was made for.
 */
#include "tilegame/screens/menus/LastPlayItem.h"

#include "platform/render/Label.h"
#include "platform/ui/Localization.h"
#include "progression/SongNames.h"

namespace Velto::Pellora {

void LastPlayItem::SetModel(const SongDataModel& song)
{
    const std::uint64_t revision = Platform::Localization::Of(GetEngine()).Revision();
    // The revision counts too, or an old title would outlast a language change.
    if (model && *model == song && revision == shownRevision)
        return;
    model = song;
    shownRevision = revision;
    if (Platform::Label* title = lbSongTitle.Get())
        title->text = ShownTitle(GetEngine(), song);
}

} // namespace Velto::Pellora
