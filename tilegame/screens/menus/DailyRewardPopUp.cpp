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

void DailyRewardPopUp::BuildScene(Engine& engine, GameObject& root)
{
    // The box no wider than the window leaves it, the days narrow enough for three a row there.
    constexpr float CELL_WIDTH = 128;
    constexpr float CELL_HEIGHT = 180;
    constexpr float GAP = Theme::SPACE_S;
    const float boxWidth = std::min(500.0f, CanvasShape::Of(engine).width - 2 * Theme::SPACE_S);
    Panel& box = Ui::CreatePanel(root, "Box", { boxWidth, 720 }, Theme::POPUP_BOX, 28);
    GameObject& content = box.GetGameObject();
    // The title in the room left of the close button, on two lines where a language needs them.
    const float closeX = boxWidth / 2 - Theme::SPACE_M - Theme::MIN_TARGET / 2;
    constexpr float TITLE_Y = 305;
    const float titleLeft = -boxWidth / 2 + Theme::SPACE_M;
    const float titleRight = closeX - Theme::MIN_TARGET / 2 - Theme::SPACE_S;
    ScreenParts::Text(content, "Title", Ui::Key { "pu_daily_title" }, 40, Color::White(), { titleRight - titleLeft, 100 },
        { (titleLeft + titleRight) / 2, TITLE_Y }, 2);
    DailyRewardPopUp& controller = Ui::CreateNode(root, "Controller").AddComponent<DailyRewardPopUp>();
    const Handle<DailyRewardPopUp> self(&controller);

    constexpr int DAYS = 7;
    constexpr float PITCH = CELL_HEIGHT + GAP + 2;
    constexpr float FIRST_ROW_Y = 160;
    for (int i = 0; i < DAYS; ++i) {
        // Three days a row, the seventh alone and wide at the foot, a row's pitch below the others.
        const bool last = i == DAYS - 1;
        const Vec2 size = last ? Vec2 { 3 * CELL_WIDTH + 2 * GAP, CELL_HEIGHT } : Vec2 { CELL_WIDTH, CELL_HEIGHT };
        const Vec2 position = last ? Vec2 { 0, FIRST_ROW_Y - 2 * PITCH }
                                   : Vec2 { (static_cast<float>(i % 3) - 1) * (CELL_WIDTH + GAP), FIRST_ROW_Y - static_cast<float>(i / 3) * PITCH };
        Panel& cell = Ui::CreatePanel(content, "Day", size, Theme::ROW, Theme::RADIUS_CARD, position);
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
        view.blurBG = &Ui::CreatePanel(item, "Blur", size, { 0, 0, 0, 0.45f }, Theme::RADIUS_CARD).GetGameObject();
        Ui::ButtonStyle claim;
        claim.size = { CELL_WIDTH - Theme::SPACE_S, Theme::MIN_TARGET };
        claim.fontSize = 22;
        claim.cornerRadius = 12;
        Button& button = Ui::CreateButton(item, "Claim", claim, Ui::Key { "pu_daily_claim" },
            { 0, -CELL_HEIGHT / 2 + Theme::SPACE_S + Theme::MIN_TARGET / 2 });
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
    Ui::CreateButton(content, "Close", close, "\u2715", { closeX, TITLE_Y }).AddClickHandler([self] {
        if (DailyRewardPopUp* popup = self.Get())
            popup->ClosePopUp();
    });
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
