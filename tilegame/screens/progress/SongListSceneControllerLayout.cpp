// The layout of the SongList screen: the scrolling rows between the title band and a bottom
// bar with the way to the achievements. The rows themselves are SongListView's
// (SongListViewLayout.cpp).

#include "platform/engine/GameObject.h"
#include "platform/render/Canvas.h"
#include "platform/render/Label.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasShape.h"
#include "platform/ui/Panel.h"
#include "platform/ui/ScrollList.h"
#include "platform/ui/Theme.h"
#include "platform/ui/Widgets.h"
#include "tilegame/screens/progress/ScreenParts.h"
#include "tilegame/screens/progress/ScreenSlide.h"
#include "tilegame/screens/progress/SongItemView.h"
#include "tilegame/screens/progress/SongListSceneController.h"
#include "tilegame/screens/progress/SongListView.h"

namespace Velto::Pellora {

using namespace Platform;
using ScreenParts::ButtonKind;

namespace {

constexpr float BOTTOM_BAND_HEIGHT = 96;

} // namespace

void SongListSceneController::BuildScene(Engine& engine, GameObject& root)
{
    ScreenParts::Background(root);
    GameObject& content = Ui::CreateNode(root, "Content");
    // Between the title band and the bottom band, which sits on the menu's bottom bar; on a wide
    // window the rows stand in two columns.
    constexpr float bottomTop = ScreenParts::FREE_BOTTOM + BOTTOM_BAND_HEIGHT;
    constexpr float listHeight = ScreenParts::CONTENT_TOP - bottomTop;
    const int columns = CanvasShape::Of(engine).Columns(Theme::CONTENT_WIDTH);
    const float columnPitch = Theme::CONTENT_WIDTH + Theme::COLUMN_GAP;
    ScrollList& rows = Ui::CreateScrollList(content, "Songs",
        { Theme::CONTENT_WIDTH + 10 + static_cast<float>(columns - 1) * columnPitch, listHeight }, SongItemView::ROW_HEIGHT,
        { 0, bottomTop + listHeight / 2 });
    rows.columns = columns;
    rows.columnPitch = columnPitch;
    rows.spacing = SongItemView::ROW_SPACING;
    rows.paddingTop = Theme::SPACE_S;
    rows.paddingBottom = SongItemView::ROW_HEIGHT; // the spacer below the last row
    SongListView& view = content.AddComponent<SongListView>();
    view.itemScrollList = &rows;

    const ScreenParts::TitleBand band = ScreenParts::BuildTitleBand(root, Ui::Key { "songlist_title" },
        CanvasShape::ColumnsWidth(columns, Theme::CONTENT_WIDTH));
    // The band reaches down under the bar too; its button stands above the bar, in reach.
    constexpr float reach = bottomTop + CANVAS_HALF_HEIGHT;
    Panel& bottom = Ui::CreatePanel(root, "Bottom", { BEYOND_ANY_SCREEN, reach }, Theme::BAND, 0, { 0, bottomTop - reach / 2 });
    bottom.SetBlocksTouches(true);
    Button& achievements = ScreenParts::Button(bottom.GetGameObject(), "Achievements", ButtonKind::Primary,
        { Theme::CONTENT_WIDTH - 40, Theme::BUTTON_HEIGHT }, Ui::Key { "btn_achievements" }, { 0, reach / 2 - BOTTOM_BAND_HEIGHT / 2 });

    SongListSceneController& controller = Ui::CreateNode(root, "Controller").AddComponent<SongListSceneController>();
    controller.viewSongList = &view;
    content.AddComponent<ScreenSlide>().screen = Scenes::SongList;
    ScreenParts::OnClick(*band.back, controller, &SongListSceneController::GoHome);
    ScreenParts::OnClick(achievements, controller, &SongListSceneController::OpenAchievements);
}

} // namespace Velto::Pellora
