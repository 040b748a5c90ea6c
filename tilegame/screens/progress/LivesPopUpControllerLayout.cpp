// The layout of the LivesPopup pop-up: a box with its title, the heart and the life count, the
// offers in a grid of two by two, and the close button.

#include "platform/engine/GameObject.h"
#include "platform/render/Label.h"
#include "platform/ui/Button.h"
#include "platform/ui/GridLayout.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Theme.h"
#include "platform/ui/Widgets.h"
#include "tilegame/screens/progress/LivesPopUpController.h"
#include "tilegame/screens/progress/ScreenParts.h"

namespace Velto::Pellora {

using namespace Platform;
using ScreenParts::Text;

namespace {

// Serves as both the button's size and the grid's cell size, so the buttons fill their cells
// exactly.
constexpr Vec2 OFFER { 190, 120 };

// Builds one offer button, with the lives in its upper row and the price in the lower. The index
// only names the node, so index 0 makes "Offer1"; the amounts stay blank until the controller's
// OnEnable calls Show.
LivesExchangeItem& Offer(GameObject& parent, int index)
{
    Button& button = Ui::CreateButton(parent, "Offer" + std::to_string(index + 1), ScreenParts::Style(ScreenParts::ButtonKind::Buy, OFFER),
        std::string());
    GameObject& face = button.GetGameObject();
    LivesExchangeItem& item = face.AddComponent<LivesExchangeItem>();
    Text(face, "Heart", "\u2665", Theme::TYPE_HEADING, Theme::LIFE, { 40, 44 }, { -50, 24 });
    item.lblEnergySupply = &Text(face, "Lives", std::string(), Theme::TYPE_HEADING, Theme::BUTTON_TEXT, { 90, 44 }, { 20, 24 });
    Text(face, "Gem", "\u25C6", Theme::TYPE_BODY, Theme::DIAMOND, { 40, 36 }, { -50, -26 });
    item.lblRubyPrice = &Text(face, "Price", std::string(), Theme::TYPE_BODY, Theme::BUTTON_TEXT, { 90, 36 }, { 20, -26 });
    // The click goes to the item, not to the controller, which does not exist yet at this point.
    // The controller attaches itself later through OnLifeItemClicked.
    ScreenParts::OnClick(button, item, &LivesExchangeItem::Clicked);
    return item;
}

} // namespace

void LivesPopUpController::BuildScene(Engine&, GameObject& root)
{
    Panel& box = Ui::CreatePanel(root, "Box", { Theme::CONTENT_WIDTH + 20, 660 }, Theme::POPUP_BOX, Theme::RADIUS_POPUP);
    GameObject& content = box.GetGameObject();
    Text(content, "Title", Ui::Key { "pu_lives_title" }, Theme::TYPE_TITLE, Theme::TEXT, { Theme::CONTENT_WIDTH - 20, 56 }, { 0, 252 });
    Text(content, "Hint", Ui::Key { "pu_lives_hint" }, Theme::TYPE_BODY, Theme::TEXT_MUTED, { Theme::CONTENT_WIDTH - 40, 64 }, { 0, 190 }, 2);

    GameObject& bar = Ui::CreateNode(content, "LifeBar", { 0, 124 });
    // The heart has a node of its own beside the count, so scaling it for the pulse leaves the
    // number still.
    GameObject& heart = Ui::CreateNode(bar, "Heart", { -40, 0 });
    Ui::CreateLabel(heart, "glyph", "\u2665", Theme::TYPE_MARK_LARGE, Theme::LIFE);
    Label& count = Text(bar, "Count", std::string(), Theme::TYPE_TITLE, Theme::TEXT, { 120, 56 }, { 30, 0 });
    // Starts empty; Update writes the text once a countdown runs.
    Label& next = Text(content, "NextLife", std::string(), Theme::TYPE_CAPTION, Theme::TEXT_MUTED, { Theme::CONTENT_WIDTH - 40, 28 }, { 0, 76 });

    GridLayout& offers = Ui::CreateGrid(content, "Offers", OFFER, 2, { Theme::SPACE_M, Theme::SPACE_M }, { 0, -78 });
    std::vector<Handle<LivesExchangeItem>> items;
    // The order of creation decides which configuration entry a button shows, since OnEnable
    // matches them by index. Four buttons fit the four default offers; with a shorter
    // configuration the spare buttons are switched off, and entries past the fourth have no
    // button.
    for (int i = 0; i < 4; ++i)
        items.emplace_back(&Offer(offers.GetGameObject(), i));

    Button& close = ScreenParts::Button(content, "Close", ScreenParts::ButtonKind::Secondary, { 260, Theme::BUTTON_HEIGHT }, Ui::Key { "btn_close" },
        { 0, -266 });

    // Made last, so its offers are switched on before it is enabled.
    LivesPopUpController& controller = Ui::CreateNode(root, "Controller").AddComponent<LivesPopUpController>();
    controller.lbCurrentLives = &count;
    // OnEnable walks this list to fill and bind the offers, so it must be set by the time the
    // controller is enabled.
    controller.listLivesExchangeItem = std::move(items);
    controller.lifeBarEffect = &heart;
    controller.lbNextLife = &next;
    ScreenParts::OnClick(close, controller, &LivesPopUpController::CloseThisPopUp);
}

} // namespace Velto::Pellora
