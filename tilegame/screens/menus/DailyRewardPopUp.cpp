#include "tilegame/screens/menus/DailyRewardPopUp.h"

#include "content/GameManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Preferences.h"
#include "platform/render/Image.h"
#include "platform/render/Label.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasShape.h"
#include "platform/ui/Localization.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Theme.h"
#include "platform/ui/Widgets.h"
#include "progression/ProfileHelper.h"
#include "progression/SceneManager.h"
#include "tilegame/screens/progress/ScreenParts.h"

#include <algorithm>
#include <array>

namespace Velto::Pellora {

using namespace Platform;

const std::vector<int>& DailyRewardPopUp::DefaultDiamonds()
{
    static const std::vector<int> diamonds { 5, 7, 9, 0, 5, 7, 10 };
    return diamonds;
}

const std::vector<int>& DailyRewardPopUp::DefaultLives()
{
    static const std::vector<int> lives { 0, 0, 0, 3, 2, 3, 5 };
    return lives;
}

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
    Panel& box = Ui::CreatePanel(root, "Box", { NARROW_BOX_WIDTH, 720 }, Theme::POPUP_BOX, 28);
    GameObject& content = box.GetGameObject();
    Label& title = ScreenParts::Text(content, "Title", Ui::Key { "pu_daily_title" }, 40, Color::White(), { 0, TITLE_HEIGHT }, {}, 2);
    DailyRewardPopUp& controller = Ui::CreateNode(root, "Controller").AddComponent<DailyRewardPopUp>();
    const Handle<DailyRewardPopUp> self(&controller);
    controller.box = &box;
    controller.title = &title;

    for (int i = 0; i < DAYS; ++i) {
        Panel& cell = Ui::CreatePanel(content, "Day", CELL, Theme::ROW, Theme::RADIUS_CARD);
        GameObject& item = cell.GetGameObject();
        DailyRewardItemView& view = item.AddComponent<DailyRewardItemView>();
        view.popup = &controller;
        view.lblDate = &Ui::CreateLabel(item, "Date", std::string(), 24, Theme::TEXT, { 0, 62 });
        view.lblDate->GetGameObject().AddComponent<LocalizedFormat>(); // follows a change of language
        GameObject& diamond = Ui::CreateNode(item, "Diamond", { -26, 18 });
        Ui::CreateLabel(diamond, "Gem", "\u25C6", 30, Theme::DIAMOND, { 0, 12 });
        view.lblDiamond = &Ui::CreateLabel(diamond, "Amount", std::string(), 24, Color::White(), { 0, -18 });
        view.diamondObj = &diamond;
        GameObject& heart = Ui::CreateNode(item, "Heart", { 26, 18 });
        Ui::CreateLabel(heart, "Heart", "\u2665", 30, Theme::LIFE, { 0, 12 });
        view.lblHeart = &Ui::CreateLabel(heart, "Amount", std::string(), 24, Color::White(), { 0, -18 });
        view.heartObj = &heart;
        view.completedClaim = &Ui::CreateLabel(item, "Claimed", "\u2713", 44, Theme::STAR_ON, { 0, -50 }).GetGameObject();
        // Rounded as the card is, so no dark corner shows behind the card's own.
        view.blurBG = &Ui::CreatePanel(item, "Blur", CELL, { 0, 0, 0, 0.45f }, Theme::RADIUS_CARD).GetGameObject();
        Ui::ButtonStyle claim;
        claim.size = { CELL.x - Theme::SPACE_S, Theme::MIN_TARGET };
        claim.fontSize = 22;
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
    closeButton.AddClickHandler([self] {
        if (DailyRewardPopUp* popup = self.Get())
            popup->ClosePopUp();
    });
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

void DailyRewardPopUp::OnSet(const std::any& data)
{
    const auto* offer = std::any_cast<std::string>(&data);
    stringDateAndIndex = offer ? *offer : std::string();
    dayIndex = DailyRewardCheck::IndexOf(stringDateAndIndex);
    InitUI();
}

void DailyRewardPopUp::InitUI()
{
    const GameConfigModel& config = GameManager::Instance().GameConfigs();
    const std::vector<int>& diamonds = config.dailyrewardDiamonds.empty() ? DefaultDiamonds() : config.dailyrewardDiamonds;
    const std::vector<int>& lives = config.dailyrewardLives.empty() ? DefaultLives() : config.dailyrewardLives;
    for (std::size_t i = 0; i < listDailyItem.size(); ++i) {
        DailyRewardItemView* item = listDailyItem[i].Get();
        if (!item)
            continue;
        if (i < diamonds.size())
            item->diamondReward = diamonds[i];
        if (i < lives.size())
            item->liveReward = lives[i];
        if (i >= diamonds.size() && i >= lives.size())
            continue;
        const int day = static_cast<int>(i);
        const DailyRewardType type = day < dayIndex ? DailyRewardType::Claimed
            : day == dayIndex                       ? DailyRewardType::Claimable
                                                    : DailyRewardType::Unclaimable;
        item->InitUI(type, stringDateAndIndex, day);
    }
}

void DailyRewardPopUp::ClosePopUp() { SceneManager::Instance().CloseScene(); }

void DailyRewardItemView::InitUI(DailyRewardType dailyType, const std::string& offerText, int dayindex)
{
    type = dailyType;
    dayAndIndex = offerText;
    if (Label* date = lblDate.Get()) {
        if (LocalizedFormat* caption = date->GetGameObject().GetComponent<LocalizedFormat>())
            caption->Set(DAY_CAPTION_KEY, std::to_string(dayindex + 1));
        else
            date->text = LocalizedFormat::Format(Localization::Of(GetEngine()).Get(DAY_CAPTION_KEY), std::to_string(dayindex + 1));
    }
    GameObject* diamond = diamondObj.Get();
    GameObject* heart = heartObj.Get();
    if (diamond && heart && !homesKept) {
        diamondHome = diamond->GetTransform().LocalPosition();
        heartHome = heart->GetTransform().LocalPosition();
        homesKept = true;
    }
    // One gift alone moves to where the pair's middle was.
    if (diamond) {
        diamond->SetActive(diamondReward != 0);
        diamond->GetTransform().SetLocalPosition(liveReward == 0 ? heartHome - Vec3 { GROUP_SHIFT, 0, 0 } : diamondHome);
    }
    if (heart) {
        heart->SetActive(liveReward != 0);
        heart->GetTransform().SetLocalPosition(diamondReward == 0 ? heartHome - Vec3 { GROUP_SHIFT, 0, 0 } : heartHome);
    }
    if (Label* amount = lblDiamond.Get())
        amount->text = "x" + std::to_string(diamondReward);
    if (Label* amount = lblHeart.Get())
        amount->text = "x" + std::to_string(liveReward);
    if (Button* claim = btnClaim.Get())
        claim->GetGameObject().SetActive(type == DailyRewardType::Claimable);
    if (GameObject* done = completedClaim.Get())
        done->SetActive(type == DailyRewardType::Claimed);
    if (GameObject* blur = blurBG.Get())
        blur->SetActive(type == DailyRewardType::Unclaimable);
}

void DailyRewardItemView::Claim()
{
    if (type != DailyRewardType::Claimable)
        return;
    ProfileHelper& profile = ProfileHelper::Instance();
    profile.SetCurrentDiamond(profile.CurrentDiamond() + diamondReward);
    profile.SetCurrentLife(profile.CurrentLife() + liveReward);
    Preferences& prefs = GetEngine().Prefs();
    prefs.SetString(DailyRewardCheck::KEY_DAILY_REWARD, dayAndIndex);
    prefs.Save();
    type = DailyRewardType::Claimed; // a second tap before the pop-up goes claims nothing
    SceneManager::Instance().CloseScene();
}

} // namespace Velto::Pellora
