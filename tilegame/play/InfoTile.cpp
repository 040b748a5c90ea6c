#include "tilegame/play/InfoTile.h"

#include "platform/engine/GameObject.h"
#include "platform/render/Label.h"
#include "platform/ui/LocalizedLabel.h"

namespace Velto::Pellora {

void InfoTile::SetTitle(const std::string& title)
{
    if (lbTitle)
        lbTitle->text = title;
}

void InfoTile::SetBestScore(int best)
{
    if (!lbBestScore)
        return;
    // The caption follows a change of language; with no best there is nothing to show.
    Platform::LocalizedLabel* caption = lbBestScore->GetGameObject().GetComponent<Platform::LocalizedLabel>();
    if (best <= 0) {
        if (caption)
            caption->SetKey(std::string());
        lbBestScore->text.clear();
        return;
    }
    if (!caption) {
        lbBestScore->text = "Best: " + std::to_string(best);
        return;
    }
    caption->SetAffixes(std::string(), " " + std::to_string(best));
    caption->SetKey(BEST_SCORE_KEY);
}

} // namespace Velto::Pellora
