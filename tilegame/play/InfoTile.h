#pragma once
// The card above the start tile that names the song and shows the player's best score on it
// before the run starts. Part of the game screen; hidden with the other start decorations once
// play begins. In a landscape window the side panel's labels show the song the whole run long.

#include "platform/engine/Component.h"

#include <string>

namespace Velto::Platform {
class Label;
}

namespace Velto::Pellora {

class InfoTile final : public Platform::Component {
public:
    // "Best:", followed by the score; the best-score label carries a LocalizedLabel for it.
    static constexpr const char* BEST_SCORE_KEY = "maingame_highscore";

    Platform::Label* lbTitle { nullptr };
    Platform::Label* lbBestScore { nullptr };
    // The side panel's, where there is one (null otherwise); they live with the screen as the card does.
    Platform::Label* lbSideTitle { nullptr };
    Platform::Label* lbSideComposer { nullptr };
    Platform::Label* lbSideBest { nullptr };

    void SetTitle(const std::string& title);
    void SetComposer(const std::string& composer);
    void SetBestScore(int best);

    const char* TypeName() const override { return "InfoTile"; }
};

} // namespace Velto::Pellora
