/*
 * Builds a titled scene with a hint and one button, full-screen or as a box, and puts its
 * controller on the scene's root. The button and the back key both end in GoBack, which prefers
 * the caller's callback to closing through the stack.
 */
#include "platform/scenestack/PlaceholderScene.h"

#include "platform/engine/Engine.h"
#include "platform/render/Canvas.h"
#include "platform/ui/Button.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Theme.h"
#include "platform/ui/Widgets.h"

namespace Velto::Platform {

SceneStack::SceneBuilder PlaceholderScene::Builder(std::string title, SceneLayer layer, std::function<void()> onBack)
{
    return [title = std::move(title), layer, onBack = std::move(onBack)](Engine&, GameObject& root) {
        const bool popup = layer == SceneLayer::Popup;
        // A screen covers the whole canvas (and blocks the screens kept below); a pop-up is a box.
        const Vec2 size = popup ? Vec2 { 460, 320 } : Vec2 { BEYOND_ANY_SCREEN, BEYOND_ANY_SCREEN };
        Panel& face = Ui::CreatePanel(root, "Face", size, popup ? Theme::POPUP_BOX : Theme::BACKGROUND, popup ? Theme::RADIUS_POPUP : 0.0f);
        face.SetBlocksTouches(true);
        GameObject& content = face.GetGameObject();
        Ui::CreateLabel(content, "Title", title, Theme::TYPE_TITLE, Theme::TEXT, { 0, popup ? 70.0f : 120.0f });
        Ui::CreateLabel(content, "Hint", Ui::Key { "placeholder_coming_soon" }, Theme::TYPE_BODY, Theme::TEXT_MUTED, { 0, popup ? 10.0f : 40.0f });
        Button& back = Ui::CreateButton(content, "Back", {}, Ui::Key { popup ? "btn_close" : "btn_back" }, { 0, popup ? -90.0f : -120.0f });

        PlaceholderScene& controller = root.AddComponent<PlaceholderScene>();
        // Copied, not moved: the stack runs the same builder again for a new window shape.
        controller.onBack = onBack;
        // A handle, so a click after the controller is gone finds null and does nothing.
        const Handle<PlaceholderScene> self(&controller);
        back.AddClickHandler([self] {
            if (PlaceholderScene* scene = self.Get())
                scene->GoBack();
        });
    };
}

void PlaceholderScene::GoBack()
{
    if (onBack) {
        onBack();
        return;
    }
    // With no pop-up open and fewer than two screens in the history, Close leaves everything as it
    // is.
    if (SceneStack* kit = SceneStack::Find(GetEngine()))
        kit->Close();
}

} // namespace Velto::Platform
