#include "tilegame/screens/menus/MessageBoxController.h"

#include "platform/engine/Engine.h"
#include "platform/render/Label.h"
#include "platform/ui/Button.h"
#include "platform/ui/GridLayout.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Theme.h"
#include "platform/ui/Widgets.h"
#include "progression/SceneManager.h"

namespace Velto::Pellora {

using namespace Platform;

void MessageBoxController::BuildScene(Engine&, GameObject& root)
{
    Panel& box = Ui::CreatePanel(root, "Box", { 480, 340 }, Theme::POPUP_BOX, 28);
    GameObject& content = box.GetGameObject();
    Label& message = Ui::CreateLabel(content, "Message", std::string(), Theme::TYPE_HEADING, Color::White(), { 0, 60 });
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

void MessageBoxController::OnSet(const std::any& value)
{
    const auto* model = std::any_cast<MessageBoxDataModel>(&value);
    data = model ? std::optional<MessageBoxDataModel>(*model) : std::nullopt;
    RefreshUI();
}

void MessageBoxController::RefreshUI()
{
    if (!data)
        return;
    if (Label* message = lbMessage.Get(); message && !data->message.empty()) {
        message->text = data->message;
        // A notice of several lines (a title and where to go next) takes the body size, so it
        // keeps its lines whole in the box at every text scale.
        message->fontSize = data->message.find('\n') == std::string::npos ? Theme::TYPE_HEADING : Theme::TYPE_BODY;
    }
    ShowButton(btnYes.Get(), lbYesButton.Get(), data->messageYes);
    ShowButton(btnNo.Get(), lbNoButton.Get(), data->messageNo);
    if (GridLayout* grid = buttonContainer.Get())
        grid->Layout();
}

void MessageBoxController::ShowButton(Button* button, Label* label, const std::string& text)
{
    if (!button)
        return;
    GameObject& object = button->GetGameObject();
    if (text.empty()) {
        object.SetParent(tf.Get(), false);
        object.SetActive(false);
        return;
    }
    if (label)
        label->text = text;
    if (GridLayout* grid = buttonContainer.Get())
        object.SetParent(&grid->GetGameObject(), false);
    object.SetActive(true);
}

void MessageBoxController::OnYesButtonClicked() { Run(data ? data->OnYesButtonClicked : nullptr); }

void MessageBoxController::OnNoButtonClicked() { Run(data ? data->OnNoButtonClicked : nullptr); }

void MessageBoxController::Run(const std::function<void()>& action)
{
    const std::function<void()> copy = action; // the action may replace this box's data
    if (copy)
        copy();
    SceneManager::Instance().CloseScene();
}

} // namespace Velto::Pellora
