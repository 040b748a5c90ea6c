// The layout of the SongUnlockedPopup pop-up: a box with its title, three song rows in a grid
// (the most one run unlocks in this catalog) and the close button.

#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/GridLayout.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Theme.h"
#include "platform/ui/Widgets.h"
#include "tilegame/screens/progress/ScreenParts.h"
#include "tilegame/screens/progress/SongItemView.h"
#include "tilegame/screens/progress/UnlockSongPopupController.h"

namespace Velto::Pellora {

using namespace Platform;

// Builds the pop-up's fixed objects under the root, then adds the controller and hands it the
// parts it works with. No song is known at this point: the rows are made in advance and reached
// later through the handles stored in the controller.
void UnlockSongPopupController::BuildScene(Engine&, GameObject& root)
{
    // The box height and the title and button offsets are fixed numbers that do not follow this
    // count, so check them when changing it.
    constexpr int ROWS = 3;
    Panel& box = Ui::CreatePanel(root, "Box", { Theme::CONTENT_WIDTH + 20, 660 }, Theme::POPUP_BOX, Theme::RADIUS_POPUP);
    GameObject& content = box.GetGameObject();
    ScreenParts::Text(content, "Title", Ui::Key { "pu_unlocked_title" }, Theme::TYPE_TITLE, Theme::STAR_ON, { Theme::CONTENT_WIDTH - 20, 100 },
        { 0, 265 }, 2);

    GridLayout& grid = Ui::CreateGrid(content, "Songs", { Theme::CONTENT_WIDTH, SongItemView::ROW_HEIGHT }, 1, { 0, SongItemView::ROW_SPACING });
    std::vector<Handle<SongItemView>> items;
    for (int i = 0; i < ROWS; ++i) {
        SongItemView& item = SongItemView::Build(grid.GetGameObject());
        // A row that is never switched on, such as the third when two songs are unlocked, stays
        // hidden.
        item.GetGameObject().SetActive(false);
        items.emplace_back(&item);
    }
    Button& close = ScreenParts::Button(content, "Close", ScreenParts::ButtonKind::Secondary, { 260, Theme::BUTTON_HEIGHT }, Ui::Key { "btn_close" },
        { 0, -270 });

    UnlockSongPopupController& controller = Ui::CreateNode(root, "Controller").AddComponent<UnlockSongPopupController>();
    // The rows are children of this object, so moving it carries them together while the title and
    // button stay put.
    controller.songsContainer = &grid.GetGameObject();
    controller.songsGrid = &grid;
    controller.listSongItems = std::move(items);
    controller.buttonClose = &close.GetGameObject();
    ScreenParts::OnClick(close, controller, &UnlockSongPopupController::ClosePopup);
}

} // namespace Velto::Pellora
