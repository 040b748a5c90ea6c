/*
 * Fills a message box from the model it is opened with and answers its two buttons. OnSet stores
 * the model and RefreshUI carries it to the labels and buttons; a click then goes through Run,
 * which calls the model's action and closes the scene.
 */
#include "tilegame/screens/menus/MessageBoxController.h"

#include "platform/engine/GameObject.h"
#include "platform/render/Label.h"
#include "platform/ui/Button.h"
#include "platform/ui/GridLayout.h"
#include "platform/ui/Theme.h"
#include "progression/SceneManager.h"

namespace Velto::Pellora {

using namespace Platform;

void MessageBoxController::OnSet(const std::any& value)
{
    // The pointer form of any_cast gives null for another type instead of throwing; data is then
    // emptied and RefreshUI leaves the widgets as they are.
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
    // Laid out last, once both buttons have joined or left the grid.
    if (GridLayout* grid = buttonContainer.Get())
        grid->Layout();
}

void MessageBoxController::ShowButton(Button* button, Label* label, const std::string& text)
{
    if (!button)
        return;
    GameObject& object = button->GetGameObject();
    if (text.empty()) {
        // Out of the grid, a hidden button takes no cell, so the other can stand centred.
        object.SetParent(tf.Get(), Reparent::KeepLocalPosition);
        object.SetActive(false);
        return;
    }
    if (label)
        label->text = text;
    if (GridLayout* grid = buttonContainer.Get())
        object.SetParent(&grid->GetGameObject(), Reparent::KeepLocalPosition);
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
