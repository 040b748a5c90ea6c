// The layout of the DailyRewardPopUp pop-up: a box with its title, the seven days (three a row,
// the seventh alone and wide at the foot), each with its date, gifts, claimed mark, dimming and
// claim button, and the close button.

#include "platform/engine/GameObject.h"
#include "platform/render/Label.h"
#include "platform/ui/Button.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Theme.h"
#include "platform/ui/Widgets.h"
#include "tilegame/screens/menus/DailyRewardPopUp.h"
#include "tilegame/screens/progress/ScreenParts.h"

namespace Velto::Pellora {

using namespace Platform;

void DailyRewardPopUp::BuildScene(Engine&, GameObject& root)
{
    Panel& box = Ui::CreatePanel(root, "Box", { 500, 720 }, Theme::POPUP_BOX, Theme::RADIUS_POPUP);
    GameObject& content = box.GetGameObject();
    Ui::CreateLabel(content, "Title", Ui::Key { "pu_daily_title" }, Theme::TYPE_POPUP_TITLE, Theme::TEXT, { 0, 310 });
    DailyRewardPopUp& controller = Ui::CreateNode(root, "Controller").AddComponent<DailyRewardPopUp>();
    const Handle<DailyRewardPopUp> self(&controller);

    constexpr int DAYS = 7;
    constexpr float CELL_HEIGHT = 180;
    constexpr float PITCH = CELL_HEIGHT + Theme::SPACE_S + 2;
    constexpr float FIRST_ROW_Y = 180;
    for (int i = 0; i < DAYS; ++i) {
        // Three days a row, the seventh alone and wide at the foot, a row's pitch below the others.
        const bool last = i == DAYS - 1;
        const Vec2 size = last ? Vec2 { 440, CELL_HEIGHT } : Vec2 { 140, CELL_HEIGHT };
        const Vec2 position = last ? Vec2 { 0, FIRST_ROW_Y - 2 * PITCH }
                                   : Vec2 { (static_cast<float>(i % 3) - 1) * 150.0f, FIRST_ROW_Y - static_cast<float>(i / 3) * PITCH };
        Panel& cell = Ui::CreatePanel(content, "Day", size, Theme::ROW, Theme::RADIUS_CARD, position);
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
        view.blurBG = &Ui::CreatePanel(item, "Blur", size, Theme::DIM, Theme::RADIUS_CARD).GetGameObject();
        Ui::ButtonStyle claim;
        claim.size = { 124, Theme::MIN_TARGET };
        claim.fontSize = Theme::TYPE_CAPTION;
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
    Ui::CreateButton(content, "Close", close, "\u2715", { 205, 320 }).CallOnClick(self, &DailyRewardPopUp::ClosePopUp);
}

} // namespace Velto::Pellora
