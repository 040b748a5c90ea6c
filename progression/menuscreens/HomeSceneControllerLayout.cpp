// The layout of the home screen: the last played song with its replay button, the tip, and the
// table of song rows between the menu bar's two bars, and the rewarded promotion.

#include "platform/engine/Engine.h"
#include "platform/render/Label.h"
#include "platform/ui/Button.h"
#include "platform/ui/DragScroll.h"
#include "platform/ui/Panel.h"
#include "platform/ui/TableLayout.h"
#include "platform/ui/Theme.h"
#include "platform/ui/Widgets.h"
#include "progression/menuscreens/HomeSceneController.h"
#include "progression/menuscreens/LastPlayItem.h"
#include "progression/screens/ScreenSlide.h"
#include "progression/screens/ScreenParts.h"
#include "progression/screens/SongItemView.h"

namespace Velto::Pellora {

using namespace Platform;

namespace {

// The songs fill what the last played song and the tip leave above the menu's bottom bar.
constexpr float SONGS_AREA_Y = -140;
constexpr Vec2 SONGS_AREA { 540, 488 };

} // namespace

void HomeSceneController::BuildScene(Engine&, GameObject& root)
{
    // The background takes no touches, so the menu bar built before this screen still gets them.
    Ui::CreatePanel(root, "Background", { 8000, 8000 }, Theme::BACKGROUND);
    root.AddComponent<ScreenSlide>().screen = Scenes::HomeUI;

    Panel& last = Ui::CreatePanel(root, "LastPlay", { 480, 180 }, Theme::POPUP_BOX, 22, { 0, 260 });
    GameObject& lastObject = last.GetGameObject();
    Ui::CreateLabel(lastObject, "Caption", Ui::Key { "home_last_played" }, 22, Theme::TEXT_MUTED, { -220, 60 }, HorizontalAlignment::Left);
    Label& title = Ui::CreateLabel(lastObject, "Title", std::string(), 28, Color::White(), { -220, 18 }, HorizontalAlignment::Left);
    title.wrapWidth = 440;
    LastPlayItem& lastItem = lastObject.AddComponent<LastPlayItem>();
    lastItem.lbSongTitle = &title;
    Ui::ButtonStyle replayStyle;
    replayStyle.size = { 150, 64 };
    replayStyle.fontSize = 26;
    Button& replay = Ui::CreateButton(lastObject, "Replay", replayStyle, Ui::Key { "home_replay" }, { 150, -48 });

    GameObject& tips = Ui::CreateNode(root, "Tips", { 0, 140 });
    Label& tip = ScreenParts::KeyLabel(tips, "Tip", "TIP_TAP_IN_ORDER", 22, Theme::TEXT_MUTED);
    tip.wrapWidth = 460;

    // The rewarded promotion, in the strip between the menu bar and the last played song; the
    // controller shows it only while one can be played.
    Ui::ButtonStyle videoStyle;
    videoStyle.size = { 190, 34 };
    videoStyle.fontSize = 18;
    videoStyle.cornerRadius = 12;
    videoStyle.color = Theme::BUTTON_REWARD;
    Button& video = Ui::CreateButton(root, "RewardVideo", videoStyle, std::string(), { 145, 364 });
    Label& videoCaption = *video.GetGameObject().Find("text")->GetComponent<Label>();
    videoCaption.GetGameObject().AddComponent<LocalizedFormat>();
    video.GetGameObject().SetActive(false);

    // The rows stop at the menu's bottom bar: cut there, drawn and pressed alike, and dragged
    // up to bring the later ones into view.
    GameObject& area = Ui::CreateNode(root, "SongsArea", { 0, SONGS_AREA_Y });
    DragScroll& scroll = area.AddComponent<DragScroll>();
    scroll.SetViewport(SONGS_AREA);
    scroll.top = SONGS_AREA.y / 2 - SongItemView::ROW_SPACING;
    TableLayout& table = Ui::CreateTable(area, "Songs", 1, { 0, SongItemView::ROW_SPACING }, { 0, scroll.top });
    table.anchor = GridAnchor::Top;
    scroll.content = &table;

    HomeSceneController& controller = Ui::CreateNode(root, "Controller").AddComponent<HomeSceneController>();
    controller.itemLastPlay = &lastItem;
    controller.uiTable = &table;
    controller.songContainer = &table.GetGameObject();
    controller.lbTips = &tip;
    controller.TipsObj = &tips;
    controller.btnRewardVideo = &video;
    controller.lblDiamondReward = &videoCaption;
    ScreenParts::OnClick(replay, controller, &HomeSceneController::ReplayLastSong);
    ScreenParts::OnClick(video, controller, &HomeSceneController::ShowRewardVideo);
}

SongItemView& HomeSceneController::CreateSongItem(const SongDataModel& song, int index)
{
    SongItemView& item = SongItemView::Build(*songContainer.Get());
    item.SetIndex(index);
    item.SetModel(song);
    item.RefreshItemView();
    const Handle<HomeSceneController> self(this);
    item.OnSongSelected = [self](const SongDataModel& selected) {
        if (HomeSceneController* home = self.Get())
            home->OnSongItemClicked(selected);
    };
    item.OnTryToBuySong = [self](SongItemView& row) {
        if (HomeSceneController* home = self.Get())
            home->OnTryToBuySong(row);
    };
    return item;
}

} // namespace Velto::Pellora
