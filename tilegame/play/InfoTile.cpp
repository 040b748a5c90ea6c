#include "tilegame/play/InfoTile.h"

#include "platform/render/Label.h"

namespace Velto::Pellora {

void InfoTile::SetTitle(const std::string& title)
{
    if (lbTitle)
        lbTitle->text = title;
}

void InfoTile::SetBestScore(int best)
{
    if (lbBestScore)
        lbBestScore->text = best > 0 ? "Best " + std::to_string(best) : std::string();
}

} // namespace Velto::Pellora
