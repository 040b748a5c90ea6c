// The layout of the home screen: the last played song with its replay button, the tip, and the
// table of song rows between the menu bar's two bars, and the rewarded promotion; in one column,
// or on a wide window the song rows beside the rest.

#include "platform/engine/Engine.h"
#include "platform/render/Canvas.h"
#include "platform/render/Label.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasShape.h"
#include "platform/ui/DragScroll.h"
#include "platform/ui/Panel.h"
#include "platform/ui/TableLayout.h"
#include "platform/ui/Theme.h"
#include "platform/ui/Widgets.h"
#include "tilegame/screens/menus/HomeSceneController.h"
#include "tilegame/screens/menus/LastPlayItem.h"
#include "tilegame/screens/progress/ScreenParts.h"
#include "tilegame/screens/progress/ScreenSlide.h"
#include "tilegame/screens/progress/SongItemView.h"

#include <algorithm>

namespace Velto::Pellora {

using namespace Platform;

namespace {

constexpr float CARD_WIDTH = 480;
constexpr float CARD_HEIGHT = 180;
constexpr float TIP_HEIGHT = 96; // three lines of the body's size; a longer tip is drawn smaller
// The songs' room is as wide as a song row's card and the table's margins.
constexpr float SONGS_WIDTH = 540;

// Where the parts stand: one column on a narrow canvas (the strip of small buttons, the last
// played song, the tip, then the songs down to the menu's bottom bar); on a wide one the first
// three in a column at the left, the songs beside them, as tall as the menu leaves.
struct HomeLayout {
    float cardWidth; // the card's, the strip's and the tip's: the narrowest window takes less
    Vec2 strip;
    Vec2 card;
    Vec2 tip;
    Vec2 songs;
    Vec2 songsSize;
};

HomeLayout Arrange(const CanvasShape& shape)
{
    constexpr float top = ScreenParts::FREE_TOP - Theme::SPACE_M;
    constexpr float bottom = ScreenParts::FREE_BOTTOM + Theme::SPACE_M;
    HomeLayout at;
    at.cardWidth = std::min(CARD_WIDTH, shape.width - 2 * Theme::SPACE_M);
    if (shape.Wide()) {
        constexpr float total = CARD_WIDTH + Theme::COLUMN_GAP + SONGS_WIDTH;
        const float left = -total / 2 + CARD_WIDTH / 2;
        const float right = total / 2 - SONGS_WIDTH / 2;
        at.card = { left, 90 };
        at.strip = { left, at.card.y + CARD_HEIGHT / 2 + Theme::SPACE_L + HomeSceneController::STRIP_BUTTON.y / 2 };
        at.tip = { left, at.card.y - CARD_HEIGHT / 2 - Theme::SPACE_L - TIP_HEIGHT / 2 };
        at.songsSize = { SONGS_WIDTH, top - bottom };
        at.songs = { right, (top + bottom) / 2 };
        return at;
    }
    at.strip = { 0, top - HomeSceneController::STRIP_BUTTON.y / 2 };
    at.card = { 0, at.strip.y - HomeSceneController::STRIP_BUTTON.y / 2 - Theme::SPACE_M - CARD_HEIGHT / 2 };
    at.tip = { 0, at.card.y - CARD_HEIGHT / 2 - Theme::SPACE_S - TIP_HEIGHT / 2 };
    const float songsTop = at.tip.y - TIP_HEIGHT / 2 - Theme::SPACE_S;
    at.songsSize = { SONGS_WIDTH, songsTop - bottom };
    at.songs = { 0, (songsTop + bottom) / 2 };
    return at;
}

} // namespace

void HomeSceneController::BuildScene(Engine& engine, GameObject& root)
{
    const HomeLayout at = Arrange(CanvasShape::Of(engine));
    // The background takes no touches, so the menu bar built before this screen still gets them.
    Ui::CreatePanel(root, "Background", { BEYOND_ANY_SCREEN, BEYOND_ANY_SCREEN }, Theme::BACKGROUND);
    root.AddComponent<ScreenSlide>().screen = Scenes::HomeUI;

    Panel& last = Ui::CreatePanel(root, "LastPlay", { at.cardWidth, CARD_HEIGHT }, Theme::POPUP_BOX, Theme::RADIUS_CARD, at.card);
    GameObject& lastObject = last.GetGameObject();
    const float inner = at.cardWidth - 2 * Theme::SPACE_L;
    constexpr float captionY = 66;
    constexpr float captionHeight = 34;
    ScreenParts::Text(lastObject, "Caption", Ui::Key { "home_last_played" }, Theme::TYPE_CAPTION, Theme::TEXT_MUTED, { inner, captionHeight },
        { -inner / 2, captionY }, 1, HorizontalAlignment::Left);
    // Two lines for a long title between the caption and the replay button below them, drawn
    // smaller (on one line, as often as not) where a language or the text scale needs more.
    constexpr Vec2 replaySize { 180, Theme::MIN_TARGET };
    constexpr float replayTop = -CARD_HEIGHT / 2 + Theme::SPACE_M + replaySize.y;
    constexpr float captionBottom = captionY - captionHeight / 2;
    constexpr float titleHeight = captionBottom - replayTop - Theme::SPACE_S;
    Label& title = ScreenParts::Text(lastObject, "Title", std::string(), Theme::TYPE_HEADING - 4, Theme::TEXT, { inner, titleHeight },
        { -inner / 2, (captionBottom + replayTop) / 2 }, 2, HorizontalAlignment::Left);
    LastPlayItem& lastItem = lastObject.AddComponent<LastPlayItem>();
    lastItem.lbSongTitle = &title;
    Button& replay = ScreenParts::Button(lastObject, "Replay", ScreenParts::ButtonKind::Primary, replaySize, Ui::Key { "home_replay" },
        { inner / 2 - replaySize.x / 2, replayTop - replaySize.y / 2 });

    GameObject& tips = Ui::CreateNode(root, "Tips", at.tip);
    Label& tip = ScreenParts::Text(tips, "Tip", Ui::Key { "TIP_TAP_IN_ORDER" }, Theme::TYPE_CAPTION, Theme::TEXT_MUTED, { at.cardWidth, TIP_HEIGHT },
        {}, 3);

    // The strip of small buttons above the last played song: the rewarded promotion at its right
    // (the controller shows it only while one can be played) and, at its left, the slot the app
    // gives a way back to the hub.
    GameObject& strip = Ui::CreateNode(root, "Strip", at.strip);
    const float slotX = (at.cardWidth - STRIP_BUTTON.x) / 2;
    Ui::CreateNode(strip, "HubSlot", { -slotX, 0 });
    Button& video = Ui::CreateButton(strip, "RewardVideo", ScreenParts::Style(ScreenParts::ButtonKind::Buy, STRIP_BUTTON), std::string(),
        { slotX, 0 });
    Label& videoCaption = *video.GetGameObject().Find("text")->GetComponent<Label>();
    videoCaption.GetGameObject().AddComponent<LocalizedFormat>();
    videoCaption.GetGameObject().AddComponent<TextFit>().box = { STRIP_BUTTON.x - 2 * Theme::SPACE_M, STRIP_BUTTON.y - Theme::SPACE_S };
    video.GetGameObject().SetActive(false);

    // The rows stop at the menu's bottom bar: cut there, drawn and pressed alike, and dragged
    // up to bring the later ones into view.
    GameObject& area = Ui::CreateNode(root, "SongsArea", at.songs);
    DragScroll& scroll = area.AddComponent<DragScroll>();
    scroll.SetViewport(at.songsSize);
    scroll.top = at.songsSize.y / 2 - SongItemView::ROW_SPACING;
    TableLayout& table = Ui::CreateTable(area, "Songs", 1, { 0, SongItemView::ROW_SPACING }, { 0, scroll.top });
    table.anchor = GridAnchor::Top;
    scroll.content = &table;

    HomeSceneController& controller = Ui::CreateNode(root, "Controller").AddComponent<HomeSceneController>();
    controller.itemLastPlay = &lastItem;
    controller.uiTable = &table;
    controller.songsScroll = &scroll;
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
