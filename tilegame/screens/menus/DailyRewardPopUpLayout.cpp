// The layout of the DailyRewardPopUp pop-up: a box with its title and close button, and the
// seven days, each with its date, gifts, claimed mark, dimming and claim button; in a column of
// three days a row on a narrow window, in one row (or two) on a wide one.

#include "platform/engine/GameObject.h"
#include "platform/render/Label.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasShape.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Theme.h"
#include "platform/ui/Widgets.h"
#include "tilegame/screens/menus/DailyRewardPopUp.h"
#include "tilegame/screens/progress/ScreenParts.h"

#include <algorithm>
#include <array>
#include <vector>

namespace Velto::Pellora {

using namespace Platform;

namespace {

constexpr int DAYS = 7;
constexpr Vec2 CELL { 128, 180 };
constexpr float GAP = Theme::SPACE_S;
constexpr float ROW_GAP = Theme::SPACE_S + 2;
constexpr float TITLE_HEIGHT = 100; // two lines of the title
constexpr float NARROW_BOX_WIDTH = 500;

// Where the pop-up's parts stand on a canvas. On a narrow one a column of three days a row, the
// seventh alone and wide at the foot, in a box no wider than the window leaves; on a wide one the
// seven days in one row, or four over three where seven do not fit. The title takes the room
// left of the close button, above the days.
struct DailyLayout {
    Vec2 box;
    Vec2 title;
    Vec2 titleBox;
    Vec2 close;
    std::array<Vec2, DAYS> dayAt;
    std::array<Vec2, DAYS> daySize;
};

float RowWidth(int days) { return static_cast<float>(days) * CELL.x + static_cast<float>(days - 1) * GAP; }

DailyLayout Arrange(const CanvasShape& shape)
{
    const float room = shape.width - 2 * Theme::SPACE_S;
    std::vector<int> rows { 3, 3, 1 };
    float width = std::min(NARROW_BOX_WIDTH, room);
    if (shape.Wide()) {
        rows = RowWidth(DAYS) + 2 * Theme::SPACE_L <= room ? std::vector<int> { DAYS } : std::vector<int> { 4, 3 };
        width = RowWidth(rows.front()) + 2 * Theme::SPACE_L;
    }
    const auto rowCount = static_cast<float>(rows.size());
    DailyLayout at;
    at.box = { width, Theme::SPACE_M + TITLE_HEIGHT + Theme::SPACE_M + rowCount * CELL.y + (rowCount - 1) * ROW_GAP + Theme::SPACE_L };
    const float top = at.box.y / 2;
    at.close = { width / 2 - Theme::SPACE_M - Theme::MIN_TARGET / 2, top - Theme::SPACE_M - TITLE_HEIGHT / 2 };
    const float titleLeft = -width / 2 + Theme::SPACE_M;
    const float titleRight = at.close.x - Theme::MIN_TARGET / 2 - Theme::SPACE_S;
    at.title = { (titleLeft + titleRight) / 2, at.close.y };
    at.titleBox = { titleRight - titleLeft, TITLE_HEIGHT };
    std::size_t day = 0;
    float y = top - Theme::SPACE_M - TITLE_HEIGHT - Theme::SPACE_M - CELL.y / 2;
    for (const int count : rows) {
        // A day alone in a row under others is as wide as the row above it.
        const float cellWidth = count == 1 && rows.size() > 1 ? RowWidth(rows.front()) : CELL.x;
        float x = -(static_cast<float>(count) * (cellWidth + GAP) - GAP) / 2 + cellWidth / 2;
        for (int i = 0; i < count && day < DAYS; ++i, ++day) {
            at.dayAt[day] = { x, y };
            at.daySize[day] = { cellWidth, CELL.y };
            x += cellWidth + GAP;
        }
        y -= CELL.y + ROW_GAP;
    }
    return at;
}

} // namespace

void DailyRewardPopUp::BuildScene(Engine&, GameObject& root)
{
    // Built at the first layout's sizes and placed by LayOut, for this window and each new shape.
    Panel& box = Ui::CreatePanel(root, "Box", { NARROW_BOX_WIDTH, 720 }, Theme::POPUP_BOX, Theme::RADIUS_POPUP);
    GameObject& content = box.GetGameObject();
    Label& title = ScreenParts::Text(content, "Title", Ui::Key { "pu_daily_title" }, Theme::TYPE_POPUP_TITLE, Theme::TEXT, { 0, TITLE_HEIGHT }, {},
        2);
    DailyRewardPopUp& controller = Ui::CreateNode(root, "Controller").AddComponent<DailyRewardPopUp>();
    const Handle<DailyRewardPopUp> self(&controller);
    controller.box = &box;
    controller.title = &title;

    for (int i = 0; i < DAYS; ++i) {
        Panel& cell = Ui::CreatePanel(content, "Day", CELL, Theme::ROW, Theme::RADIUS_CARD);
        GameObject& item = cell.GetGameObject();
        DailyRewardItemView& view = item.AddComponent<DailyRewardItemView>();
        view.popup = &controller;
        view.lblDate = &Ui::CreateLabel(item, "Date", std::string(), Theme::TYPE_CAPTION, Theme::TEXT, { 0, 62 });
        view.lblDate->GetGameObject().AddComponent<LocalizedFormat>(); // follows a change of language
        GameObject& diamond = Ui::CreateNode(item, "Diamond", { -26, 18 });
        Ui::CreateLabel(diamond, "Gem", "\u25C6", Theme::TYPE_MARK, Theme::DIAMOND, { 0, 12 });
        view.lblDiamond = &Ui::CreateLabel(diamond, "Amount", std::string(), Theme::TYPE_CAPTION, Theme::TEXT, { 0, -18 });
        view.diamondObj = &diamond;
        GameObject& heart = Ui::CreateNode(item, "Heart", { 26, 18 });
        Ui::CreateLabel(heart, "Heart", "\u2665", Theme::TYPE_MARK, Theme::LIFE, { 0, 12 });
        view.lblHeart = &Ui::CreateLabel(heart, "Amount", std::string(), Theme::TYPE_CAPTION, Theme::TEXT, { 0, -18 });
        view.heartObj = &heart;
        view.completedClaim = &Ui::CreateLabel(item, "Claimed", "\u2713", Theme::TYPE_MARK_LARGE, Theme::STAR_ON, { 0, -50 }).GetGameObject();
        // Rounded as the card is, so no dark corner shows behind the card's own.
        view.blurBG = &Ui::CreatePanel(item, "Blur", CELL, Theme::DIM, Theme::RADIUS_CARD).GetGameObject();
        Ui::ButtonStyle claim;
        claim.size = { CELL.x - Theme::SPACE_S, Theme::MIN_TARGET };
        claim.fontSize = Theme::TYPE_CAPTION;
        claim.cornerRadius = 12;
        Button& button = Ui::CreateButton(item, "Claim", claim, Ui::Key { "pu_daily_claim" },
            { 0, -CELL.y / 2 + Theme::SPACE_S + Theme::MIN_TARGET / 2 });
        if (GameObject* face = button.GetGameObject().Find("text"))
            face->AddComponent<TextFit>().box = { claim.size.x - Theme::SPACE_M, claim.size.y - Theme::SPACE_S };
        view.btnClaim = &button;
        button.AddClickHandler([handle = Handle<DailyRewardItemView>(&view)] {
            if (DailyRewardItemView* day = handle.Get())
                day->Claim();
        });
        controller.listDailyItem.emplace_back(&view);
    }
    Ui::ButtonStyle close;
    close.size = { Theme::MIN_TARGET, Theme::MIN_TARGET };
    close.color = Theme::BUTTON_SECONDARY;
    Button& closeButton = Ui::CreateButton(content, "Close", close, "\u2715");
    closeButton.CallOnClick(self, &DailyRewardPopUp::ClosePopUp);
    controller.close = &closeButton;
    controller.LayOut();
}

void DailyRewardPopUp::OnScreenSizeChanged(Vec2) { LayOut(); }

void DailyRewardPopUp::LayOut()
{
    const DailyLayout at = Arrange(CanvasShape::Of(GetEngine()));
    if (Panel* panel = box.Get())
        panel->SetSize(at.box);
    if (Label* label = title.Get()) {
        label->GetTransform().SetLocalPosition({ at.title.x, at.title.y, 0 });
        if (TextFit* fit = label->GetGameObject().GetComponent<TextFit>())
            fit->box = at.titleBox;
    }
    if (Button* button = close.Get())
        button->GetTransform().SetLocalPosition({ at.close.x, at.close.y, 0 });
    for (std::size_t i = 0; i < listDailyItem.size() && i < at.dayAt.size(); ++i) {
        DailyRewardItemView* day = listDailyItem[i].Get();
        if (!day)
            continue;
        day->GetTransform().SetLocalPosition({ at.dayAt[i].x, at.dayAt[i].y, 0 });
        if (Panel* cell = day->GetGameObject().GetComponent<Panel>())
            cell->SetSize(at.daySize[i]);
        if (GameObject* blur = day->blurBG.Get())
            if (Panel* shade = blur->GetComponent<Panel>())
                shade->SetSize(at.daySize[i]);
    }
}

} // namespace Velto::Pellora
