// The layout of the ChooseLanguagePopUp pop-up: a box as tall as the list of languages, with its
// title, a row for each language with the mark of the current one, and the close button.

#include "platform/engine/GameObject.h"
#include "platform/render/Label.h"
#include "platform/ui/Button.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Theme.h"
#include "platform/ui/Widgets.h"
#include "tilegame/screens/menus/ChooseLanguagePopUp.h"

namespace Velto::Pellora {

using namespace Platform;

// Positions are measured from the middle of the box, and its height follows the number of
// languages. Five languages give 170 + 96 * 5 = 650, so the first row sits at 325 - 140 = 185 and
// the next ones at 89, -7, -103 and -199.
void ChooseLanguagePopUp::BuildScene(Engine&, GameObject& root)
{
    const auto& names = Languages();
    const float height = 170 + 96 * static_cast<float>(names.size());
    Panel& box = Ui::CreatePanel(root, "Box", { 460, height }, Theme::POPUP_BOX, Theme::RADIUS_POPUP);
    GameObject& content = box.GetGameObject();
    Ui::CreateLabel(content, "Title", Ui::Key { "setting_language" }, Theme::TYPE_POPUP_TITLE, Theme::TEXT, { 0, height / 2 - 55 });

    // Made before the rows, because their click handlers need a handle to it.
    ChooseLanguagePopUp& controller = Ui::CreateNode(root, "Controller").AddComponent<ChooseLanguagePopUp>();
    const Handle<ChooseLanguagePopUp> self(&controller);
    float y = height / 2 - 140;
    for (const LanguageName& name : names) {
        Ui::ButtonStyle style;
        style.size = { 380, 80 };
        style.color = Theme::ROW;
        Button& button = Ui::CreateButton(content, name.language, style, std::string(), { 0, y });
        GameObject& item = button.GetGameObject();
        ChooseLanguageItemView& view = item.AddComponent<ChooseLanguageItemView>();
        view.language = name.language;
        view.nativeName = name.nativeName;
        // The caption is found by the child's name and used without a check, so the button must
        // have a child called "text" with a Label. Mark writes the language's name into it when
        // the pop-up is enabled.
        view.lbLanguage = item.Find("text")->GetComponent<Label>();
        view.btnChoose = &button;
        view.chooseLanuage = &item;
        // Every row gets its own tick; Mark then leaves only the current language's visible.
        view.selected = &Ui::CreateLabel(item, "Selected", "\u2713", Theme::TYPE_MARK, Theme::STAR_ON, { 150, 0 }).GetGameObject();
        const Handle<ChooseLanguageItemView> itemHandle(&view);
        button.AddClickHandler([self, itemHandle] {
            ChooseLanguagePopUp* popup = self.Get();
            ChooseLanguageItemView* chosen = itemHandle.Get();
            if (popup && chosen)
                popup->ChooseLanguageClick(*chosen);
        });
        controller.listLanguage.emplace_back(&view);
        // Rows are 80 tall and 96 apart, which leaves a gap of 16. A change of the step must also
        // be made in the height above.
        y -= 96;
    }
    Ui::ButtonStyle close;
    close.size = { 72, 72 };
    close.color = Theme::BUTTON_SECONDARY;
    Ui::CreateButton(content, "Close", close, "\u2715", { 190, height / 2 - 50 }).AddClickHandler([self] {
        if (ChooseLanguagePopUp* popup = self.Get())
            popup->ClosePopUp();
    });
}

} // namespace Velto::Pellora
