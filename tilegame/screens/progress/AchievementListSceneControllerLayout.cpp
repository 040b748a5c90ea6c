// The layout of the AchievementListUI screen: the title band, the two tabs under it, and one
// scrolling list of achievement cards per tab.

#include "platform/engine/GameObject.h"
#include "platform/render/Canvas.h"
#include "platform/render/Label.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasShape.h"
#include "platform/ui/Panel.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/ScrollList.h"
#include "platform/ui/Theme.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/Widgets.h"
#include "tilegame/screens/progress/AchievementListSceneController.h"
#include "tilegame/screens/progress/ScreenParts.h"
#include "tilegame/screens/progress/ScreenSlide.h"

namespace Velto::Pellora {

using namespace Platform;
using ScreenParts::Text;

namespace {

// Used for both the card's panel and the list's row height, which have to agree.
constexpr float CARD_HEIGHT = 150;
// The tabs under the title band, the list from them down to the menu's bottom bar.
constexpr float TAB_BAR_HEIGHT = 84;
// The distance from the tab bar's lower edge, less a small gap, down to FREE_BOTTOM. A taller tab
// bar shortens the list by the same amount.
constexpr float LIST_HEIGHT = ScreenParts::CONTENT_TOP - TAB_BAR_HEIGHT - Theme::SPACE_S - ScreenParts::FREE_BOTTOM;
constexpr float TEXT_LEFT = -Theme::CONTENT_WIDTH / 2 + Theme::SPACE_L;
constexpr float TEXT_WIDTH = 250;
// Centre of the card's right-hand column. Its widest items are 130, so they reach 65 to the right
// and end 7 short of the card's edge.
constexpr float SIDE_X = Theme::CONTENT_WIDTH / 2 - 72;

// Builds a card with empty texts; the list's row callback fills it later through Show. The
// AchievementItemView has to sit on the returned object itself, because the callback looks for it
// there.
GameObject& BuildCard(GameObject& parent)
{
    Panel& card = Ui::CreatePanel(parent, "Achievement", { Theme::CONTENT_WIDTH, CARD_HEIGHT }, Theme::CARD, Theme::RADIUS_CARD);
    GameObject& object = card.GetGameObject();
    AchievementItemView& item = object.AddComponent<AchievementItemView>();
    item.lbTitle = &Text(object, "Title", std::string(), Theme::TYPE_BODY, Theme::TEXT, { TEXT_WIDTH, 34 }, { TEXT_LEFT, 51 }, 1,
        HorizontalAlignment::Left);
    item.lbDescription = &Text(object, "Description", std::string(), Theme::TYPE_CAPTION, Theme::TEXT_MUTED_ON_CARD, { TEXT_WIDTH, 50 },
        { TEXT_LEFT, 0 }, 2, HorizontalAlignment::Left);
    // The bar is placed by its centre, so half its width is added to line its left end up with the
    // texts above.
    item.progress = &Ui::CreateProgressBar(object, "Progress", { TEXT_WIDTH, 14 }, Theme::PROGRESS_TRACK, Theme::PROGRESS_FILL,
        { TEXT_LEFT + TEXT_WIDTH / 2, -52 });
    item.lbRewards = &Text(object, "Rewards", std::string(), Theme::TYPE_BODY, Theme::TEXT, { 130, 34 }, { SIDE_X, 38 });
    Ui::ButtonStyle style = ScreenParts::Style(ScreenParts::ButtonKind::Primary, { 124, Theme::MIN_TARGET });
    style.color = Theme::BUTTON_ON_CARD;
    Button& claim = Ui::CreateButton(object, "Claim", style, Ui::Key { "btn_claim" }, { SIDE_X, -28 });
    // The caption is fitted into 112 of the button's 124, leaving 6 free at either side, so a long
    // translation stays inside.
    if (GameObject* face = claim.GetGameObject().Find("text"))
        face->AddComponent<TextFit>().box = { 112, Theme::MIN_TARGET - Theme::SPACE_S };
    item.btnClaim = &claim;
    // Bound once for the card's lifetime. Claim reads achievementID when pressed, so the button
    // stays right when the row shows another achievement.
    ScreenParts::OnClick(claim, item, &AchievementItemView::Claim);
    // Stands where the claim button does, as Show has at most one of the two active. Its text is
    // fixed, so only the object is kept, to switch it on and off.
    item.completedStamp
        = &Text(object, "Done", Ui::Key { "ach_claimed" }, Theme::TYPE_CAPTION, Theme::DONE_STAMP, { 130, 44 }, { SIDE_X, -28 }).GetGameObject();
    return object;
}

} // namespace

// Builds one list per tab, then the title band and tab bar, and last the controller, which needs
// the finished views and toggles. The lists stay empty until the controller's OnShown refreshes
// them and picks the tab.
void AchievementListSceneController::BuildScene(Engine& engine, GameObject& root)
{
    // The cards stand in two columns on a wide window.
    const int columns = CanvasShape::Of(engine).Columns(Theme::CONTENT_WIDTH);
    // Distance between the centres of neighbouring cards, so the gap between them is COLUMN_GAP.
    const float columnPitch = Theme::CONTENT_WIDTH + Theme::COLUMN_GAP;
    const float contentWidth = CanvasShape::ColumnsWidth(columns, Theme::CONTENT_WIDTH);
    ScreenParts::Background(root);
    root.AddComponent<ScreenSlide>().screen = Scenes::AchievementListUI;
    std::vector<Handle<AchievementListView>> views;
    // Views are added in the order of TABS, and the toggles below follow it too, so one index
    // means the same tab in both.
    for (Achievement::AchievementType type : TABS) {
        // ShowTab hides and slides this holder, not the list. It rests at the origin with the
        // list's offset inside it, so a slide ending at zero puts the list in its proper place.
        GameObject& holder = Ui::CreateNode(root, "List");
        // Centred half its height above FREE_BOTTOM, so the lower edge lies exactly on it.
        ScrollList& rows = Ui::CreateScrollList(holder, "Rows", { contentWidth + 10, LIST_HEIGHT }, CARD_HEIGHT,
            { 0, ScreenParts::FREE_BOTTOM + LIST_HEIGHT / 2 });
        rows.columns = columns;
        rows.columnPitch = columnPitch;
        rows.spacing = Theme::SPACE_M;
        rows.paddingTop = Theme::SPACE_S;
        rows.paddingBottom = Theme::SPACE_L;
        AchievementListView& view = holder.AddComponent<AchievementListView>();
        view.type = type;
        view.list = &rows;
        // The callback holds a handle, so it can tell when the view is gone.
        const Handle<AchievementListView> self(&view);
        rows.Setup(&BuildCard, [self](GameObject& row, int index) {
            AchievementListView* list = self.Get();
            AchievementItemView* item = row.GetComponent<AchievementItemView>();
            // An index outside shownIDs leaves the card untouched; before the first Refresh that
            // is every index.
            if (list && item && index >= 0 && index < static_cast<int>(list->shownIDs.size()))
                item->Show(list->shownIDs[static_cast<std::size_t>(index)]);
        });
        views.emplace_back(&view);
    }

    const ScreenParts::TitleBand band = ScreenParts::BuildTitleBand(root, Ui::Key { "achievements_title" }, contentWidth);
    // Its upper edge meets CONTENT_TOP: the centre lies 42 below, half of the bar's height of 84.
    Panel& tabBar = Ui::CreatePanel(root, "Tabs", { BEYOND_ANY_SCREEN, TAB_BAR_HEIGHT }, Theme::BAND, 0,
        { 0, ScreenParts::CONTENT_TOP - TAB_BAR_HEIGHT / 2 });
    // Touches between the toggles stop at the bar and do not reach what lies under it.
    tabBar.SetBlocksTouches(true);
    ToggleGroup& group = tabBar.GetGameObject().AddComponent<ToggleGroup>();
    std::vector<Handle<Toggle>> tabs;
    // Needs one caption key for each entry of TABS, in the same order, as the loop below indexes
    // both. The tab width and the 0.5 offset also count on exactly two tabs.
    const char* keys[] = { "ach_tab_daily", "ach_tab_goals" };
    const float tabWidth = (Theme::CONTENT_WIDTH - Theme::SPACE_M) / 2;
    for (std::size_t i = 0; i < std::size(TABS); ++i) {
        // The centres lie half a step left and right of the middle, which leaves SPACE_M between
        // the tabs and puts their outer edges at the content width.
        Toggle& tab = Ui::CreateToggle(tabBar.GetGameObject(), keys[i],
            ScreenParts::Style(ScreenParts::ButtonKind::Secondary, { tabWidth, Theme::MIN_TARGET }), Ui::Key { keys[i] },
            { (static_cast<float>(i) - 0.5f) * (tabWidth + Theme::SPACE_M), 0 }, Theme::TAB_MARK);
        if (GameObject* face = tab.GetGameObject().Find("text"))
            face->AddComponent<TextFit>().box = { tabWidth - Theme::SPACE_M, Theme::MIN_TARGET - Theme::SPACE_S };
        tab.SetGroup(&group);
        tabs.emplace_back(&tab);
    }

    AchievementListSceneController& controller = Ui::CreateNode(root, "Controller").AddComponent<AchievementListSceneController>();
    controller.views = std::move(views);
    // Copied, not moved like the views, because the loop below still goes through the local
    // vector.
    controller.tabs = tabs;
    const Handle<AchievementListSceneController> self(&controller);
    for (std::size_t i = 0; i < tabs.size(); ++i)
        tabs[i]->AddValueChangedHandler([self, i](bool on) {
            // Only a toggle turned on switches tabs; acting on one going off would bring back the
            // tab being left.
            if (AchievementListSceneController* screen = self.Get(); screen && on)
                screen->ShowTab(i);
        });
    ScreenParts::OnClick(*band.back, controller, &AchievementListSceneController::GoBack);
}

} // namespace Velto::Pellora
