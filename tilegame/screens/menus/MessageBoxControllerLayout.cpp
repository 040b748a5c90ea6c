// The layout of the MessageBoxPopup pop-up: a box with the message and, in a grid, the two
// buttons, with the hidden node a button is parked on while it has no text.

#include "platform/engine/GameObject.h"
#include "platform/render/Label.h"
#include "platform/ui/Button.h"
#include "platform/ui/GridLayout.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Theme.h"
#include "platform/ui/Widgets.h"
#include "tilegame/screens/menus/MessageBoxController.h"

namespace Velto::Pellora {

using namespace Platform;

void MessageBoxController::BuildScene(Engine&, GameObject& root)
{
    Panel& box = Ui::CreatePanel(root, "Box", { 480, 340 }, Theme::POPUP_BOX, Theme::RADIUS_POPUP);
    GameObject& content = box.GetGameObject();
    Label& message = Ui::CreateLabel(content, "Message", std::string(), Theme::TYPE_HEADING, Theme::TEXT, { 0, 60 });
    message.wrapWidth = 420;

    GameObject& parking = Ui::CreateNode(content, "Parked");
    parking.SetActive(false);
    GridLayout& grid = Ui::CreateGrid(content, "Buttons", { 200, 76 }, 2, { 20, 0 }, { 0, -90 });
    Ui::ButtonStyle style;
    style.size = { 200, 76 };
    style.color = Theme::BUTTON_SECONDARY;
    // Named by their place: which word each carries is the opener's choice (the exit question
    // puts "No" first), and a path must not say otherwise.
    Button& yes = Ui::CreateButton(grid.GetGameObject(), "First", style, std::string());
    style.color = Theme::BUTTON_PRIMARY;
    Button& no = Ui::CreateButton(grid.GetGameObject(), "Second", style, std::string());

    MessageBoxController& controller = Ui::CreateNode(root, "Controller").AddComponent<MessageBoxController>();
    controller.lbMessage = &message;
    controller.btnYes = &yes;
    controller.lbYesButton = yes.GetGameObject().Find("text")->GetComponent<Label>();
    controller.btnNo = &no;
    controller.lbNoButton = no.GetGameObject().Find("text")->GetComponent<Label>();
    controller.buttonContainer = &grid;
    controller.tf = &parking;
    const Handle<MessageBoxController> self(&controller);
    yes.AddClickHandler([self] {
        if (MessageBoxController* box = self.Get())
            box->OnYesButtonClicked();
    });
    no.AddClickHandler([self] {
        if (MessageBoxController* box = self.Get())
            box->OnNoButtonClicked();
    });
}

} // namespace Velto::Pellora
