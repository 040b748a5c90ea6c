// The layout of the home screen: the last played song with its replay button, the tip, and the
// table of song rows between the menu bar's two bars.

#include "platform/engine/Engine.h"
#include "platform/render/ClipRect.h"
#include "platform/render/Label.h"
#include "platform/ui/Button.h"
#include "platform/ui/Panel.h"
#include "platform/ui/TableLayout.h"
#include "platform/ui/Widgets.h"
#include "progression/menuscreens/HomeSceneController.h"
#include "progression/menuscreens/LastPlayItem.h"
#include "progression/menuscreens/MenuLook.h"

namespace Velto::Pellora {

using namespace Platform;

namespace {
constexpr Vec2 ROW_SIZE { 480, 88 };
} // namespace

void HomeSceneController::BuildScene(Engine&, GameObject& root)
{
    // The background takes no touches, so the menu bar built before this screen still gets them.
    Ui::CreatePanel(root, "Background", { 8000, 8000 }, MenuLook::BACKGROUND);

    Panel& last = Ui::CreatePanel(root, "LastPlay", { 480, 180 }, MenuLook::BOX, 22, { 0, 260 });
    GameObject& lastObject = last.GetGameObject();
    Ui::CreateLabel(lastObject, "Caption", Ui::Key { "home_last_played" }, 22, MenuLook::HINT, { -220, 60 }, HorizontalAlignment::Left);
    Label& title = Ui::CreateLabel(lastObject, "Title", std::string(), 28, Color::White(), { -220, 18 }, HorizontalAlignment::Left);
    title.wrapWidth = 440;
    LastPlayItem& lastItem = lastObject.AddComponent<LastPlayItem>();
    lastItem.lbSongTitle = &title;
    Ui::ButtonStyle replayStyle;
    replayStyle.size = { 150, 64 };
    replayStyle.fontSize = 26;
    Button& replay = Ui::CreateButton(lastObject, "Replay", replayStyle, Ui::Key { "home_replay" }, { 150, -48 });

    GameObject& tips = Ui::CreateNode(root, "Tips", { 0, 140 });
    Label& tip = MenuLook::KeyLabel(tips, "Tip", "TIP_TAP_IN_ORDER", 22, MenuLook::HINT);
    tip.wrapWidth = 460;

    // The rows stop at the menu's bottom bar: cut there, drawn and pressed alike.
    GameObject& area = Ui::CreateNode(root, "SongsArea", { 0, -140 });
    area.AddComponent<ClipRect>().size = { 540, 480 };
    TableLayout& table = Ui::CreateTable(area, "Songs", 1, { 0, 10 }, { 0, 230 });
    table.anchor = GridAnchor::Top;

    HomeSceneController& controller = Ui::CreateNode(root, "Controller").AddComponent<HomeSceneController>();
    controller.itemLastPlay = &lastItem;
    controller.uiTable = &table;
    controller.songContainer = &table.GetGameObject();
    controller.lbTips = &tip;
    controller.TipsObj = &tips;
    const Handle<HomeSceneController> self(&controller);
    replay.AddClickHandler([self] {
        if (HomeSceneController* home = self.Get())
            home->ReplayLastSong();
    });
}

HomeSongItem& HomeSceneController::CreateSongItem(const SongDataModel& song, int index)
{
    Ui::ButtonStyle style;
    style.size = ROW_SIZE;
    style.color = MenuLook::ROW;
    style.fontSize = 26;
    Button& button = Ui::CreateButton(*songContainer.Get(), "Song", style, std::string());
    HomeSongItem& item = button.GetGameObject().AddComponent<HomeSongItem>();
    item.index = index;
    item.model = song;
    item.home = this;
    item.lbTitle = button.GetGameObject().Find("text")->GetComponent<Label>();
    item.RefreshItemView();
    button.AddClickHandler([handle = Handle<HomeSongItem>(&item)] {
        if (HomeSongItem* row = handle.Get())
            row->OnSongSelected();
    });
    return item;
}

} // namespace Velto::Pellora
