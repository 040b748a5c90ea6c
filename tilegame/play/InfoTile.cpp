/*
 * Puts the song's title, composer and best score into whichever of the card's and side panel's
 * labels exist, skipping null ones. Both best-score labels go through one helper, so they fill and
 * clear by the same rule.
 */
#include "tilegame/play/InfoTile.h"

#include "platform/engine/GameObject.h"
#include "platform/render/Label.h"
#include "platform/ui/LocalizedLabel.h"

namespace Velto::Pellora {

namespace {

void ShowBest(Platform::Label* label, int best)
{
    if (!label)
        return;
    // The caption follows a change of language; with no best there is nothing to show.
    Platform::LocalizedLabel* caption = label->GetGameObject().GetComponent<Platform::LocalizedLabel>();
    if (best <= 0) {
        if (caption)
            caption->SetKey(std::string());
        label->text.clear();
        return;
    }
    if (!caption) {
        // A label without a LocalizedLabel gets fixed English text, so a best of 1200 reads "Best:
        // 1200".
        label->text = "Best: " + std::to_string(best);
        return;
    }
    caption->SetAffixes(std::string(), " " + std::to_string(best));
    caption->SetKey(InfoTile::BEST_SCORE_KEY);
}

} // namespace

void InfoTile::SetTitle(const std::string& title)
{
    for (Platform::Label* label : { lbTitle, lbSideTitle })
        if (label)
            label->text = title;
}

void InfoTile::SetComposer(const std::string& composer)
{
    if (lbSideComposer)
        lbSideComposer->text = composer;
}

void InfoTile::SetBestScore(int best)
{
    ShowBest(lbBestScore, best);
    ShowBest(lbSideBest, best);
}

} // namespace Velto::Pellora
