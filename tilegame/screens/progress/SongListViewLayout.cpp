// The song list's row: a song card with a house card folded away beside it for the advert rows.

#include "platform/engine/GameObject.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Theme.h"
#include "platform/ui/Widgets.h"
#include "tilegame/screens/progress/ScreenParts.h"
#include "tilegame/screens/progress/SongItemView.h"
#include "tilegame/screens/progress/SongListView.h"

#include <string>

namespace Velto::Pellora {

using namespace Platform;

// Builds both cards in the same row object, so that a recycled row can change between song and
// advert by switching them on and off.
GameObject& SongListView::BuildRow(GameObject& parent)
{
    GameObject& row = Ui::CreateNode(parent, "Row");
    SongItemView::Build(row);
    // SongListView finds this card by the name "Advert" and its label by "Name"; if either is
    // renamed here, the lookups there must follow.
    Panel& card = Ui::CreatePanel(row, "Advert", { Theme::CONTENT_WIDTH, SongItemView::ROW_HEIGHT }, Theme::POPUP_BOX, Theme::RADIUS_CARD);
    GameObject& advert = card.GetGameObject();
    ScreenParts::Text(advert, "Caption", Ui::Key { "house_card_title" }, Theme::TYPE_CAPTION, Theme::TEXT_MUTED_ON_CARD,
        { Theme::CONTENT_WIDTH - 2 * Theme::SPACE_L, 30 }, { 0, 22 });
    // Empty until ShowAdvert writes the title and author of the song it picked.
    ScreenParts::Text(advert, "Name", std::string(), Theme::TYPE_BODY, Theme::TEXT, { Theme::CONTENT_WIDTH - 2 * Theme::SPACE_L, 36 }, { 0, -18 });
    advert.SetActive(false);
    return row;
}

} // namespace Velto::Pellora
