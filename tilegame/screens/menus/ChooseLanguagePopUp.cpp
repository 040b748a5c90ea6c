/*
 * Shows the languages to choose from and applies the choice. Enabling the pop-up marks the current
 * language directly; after that the marks move only when a LanguageChanged message arrives, so a
 * click does not touch the items itself. The subscription lasts exactly as long as the pop-up is
 * enabled.
 */
#include "tilegame/screens/menus/ChooseLanguagePopUp.h"

#include "content/GameManager.h"
#include "platform/engine/Engine.h"
#include "platform/render/Label.h"
#include "platform/ui/Localization.h"
#include "progression/SceneManager.h"
#include "progression/bus/MessageBus.h"

#include <algorithm>
#include <cctype>

namespace Velto::Pellora {

using namespace Platform;
using Utils::MessageBus::MessageBus;
using Utils::MessageBus::MessageBusType;

namespace {

bool SameIgnoringCase(const std::string& a, const std::string& b)
{
    // The sizes are compared first because std::equal reads as many characters from b as a has.
    // The characters are taken as unsigned because tolower is undefined for negative values.
    return a.size() == b.size()
        && std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

} // namespace

void ChooseLanguageItemView::Mark(const std::string& current)
{
    // An item without a native name falls back to the table's name for the language.
    if (Label* label = lbLanguage.Get())
        label->text = nativeName.empty() ? language : nativeName;
    if (GameObject* mark = selected.Get())
        mark->SetActive(SameIgnoringCase(language, current));
}

const std::vector<ChooseLanguagePopUp::LanguageName>& ChooseLanguagePopUp::Languages()
{
    // Built on the first call and kept for the rest of the program, so the returned reference
    // stays valid. The first name of each pair is what SetCurrentLanguage receives on a click, so
    // it must match the localization table.
    static const std::vector<LanguageName> names {
        { "English", "English" },
        { "Vietnamese", "Ti\u1EBFng Vi\u1EC7t" },
        { "Russian", "\u0420\u0443\u0441\u0441\u043A\u0438\u0439" },
        { "Japanese", "\u65E5\u672C\u8A9E" },
        { "Korean", "\uD55C\uAD6D\uC5B4" },
    };
    return names;
}

void ChooseLanguagePopUp::OnEnable()
{
    MessageBus::Instance().Subscribe(MessageBusType::LanguageChanged, { *this, &ChooseLanguagePopUp::OnLanguageChanged });
    MarkItems(Localization::Of(GetEngine()).CurrentLanguage());
}

void ChooseLanguagePopUp::OnDisable()
{
    MessageBus::Instance().Unsubscribe(MessageBusType::LanguageChanged, { *this, &ChooseLanguagePopUp::OnLanguageChanged });
}

void ChooseLanguagePopUp::MarkItems(const std::string& current)
{
    for (const auto& handle : listLanguage)
        if (ChooseLanguageItemView* item = handle.Get())
            item->Mark(current);
}

void ChooseLanguagePopUp::ChooseLanguageClick(ChooseLanguageItemView& item)
{
    Localization& localization = Localization::Of(GetEngine());
    localization.SetCurrentLanguage(item.language);
    // The language is read back from the localization instead of taken from the item, so listeners
    // hear what is really in force.
    MessageBus::Annouce(std::make_shared<Utils::MessageBus::Message>(MessageBusType::LanguageChanged, localization.CurrentLanguage()));
}

void ChooseLanguagePopUp::OnLanguageChanged(const Utils::MessageBus::Message& message)
{
    // A message whose data is not text gives null and changes neither font nor marks.
    const std::string* language = message.DataAs<std::string>();
    if (!language)
        return;
    GameManager::Instance().SetupGameFont(*language);
    MarkItems(*language);
}

void ChooseLanguagePopUp::ClosePopUp() { SceneManager::Instance().CloseScene(); }

} // namespace Velto::Pellora
