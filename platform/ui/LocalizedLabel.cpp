/*
 * Writes the translated text, with its prefix and suffix, into the Label on the same object.
 * Setters and enabling refresh it at once, while LateUpdate catches table and language changes by
 * revision.
 */
#include "platform/ui/LocalizedLabel.h"

#include "platform/engine/Engine.h"
#include "platform/render/Label.h"
#include "platform/ui/Localization.h"

namespace Velto::Platform {

void LocalizedLabel::SetKey(std::string value)
{
    key = std::move(value);
    Refresh();
}

void LocalizedLabel::SetAffixes(std::string before, std::string after)
{
    prefix = std::move(before);
    suffix = std::move(after);
    Refresh();
}

void LocalizedLabel::OnEnable() { Refresh(); }

void LocalizedLabel::LateUpdate()
{
    // One comparison a frame; the text is fetched again only after a change.
    if (!shown || Localization::Of(GetEngine()).Revision() != shownRevision)
        Refresh();
}

void LocalizedLabel::Refresh()
{
    Label* label = GetGameObject().GetComponent<Label>();
    // Leaving before `shown` is set makes LateUpdate try again each frame until there is a Label
    // and a key. Clearing the key later leaves the last text standing.
    if (!label || key.empty())
        return;
    const Localization& table = Localization::Of(GetEngine());
    label->text = prefix + table.Get(key) + suffix;
    shownRevision = table.Revision();
    shown = true;
}

} // namespace Velto::Platform
