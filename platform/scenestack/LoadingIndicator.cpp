/*
 * Lays out a loading text above three dots once, then moves a highlight along them by changing
 * their alpha each frame.
 */
#include "platform/scenestack/LoadingIndicator.h"

#include "platform/engine/Engine.h"
#include "platform/render/Label.h"
#include "platform/ui/Theme.h"
#include "platform/ui/Widgets.h"

namespace Velto::Platform {

void LoadingIndicator::Awake()
{
    GameObject& self = GetGameObject();
    Ui::CreateLabel(self, "Text", Ui::Key { "loading" }, Theme::TYPE_HEADING, Theme::TEXT, { 0, 30 });
    for (std::size_t i = 0; i < dots.size(); ++i)
        dots[i] = &Ui::CreateLabel(self, "Dot", "\u25CF", Theme::TYPE_BODY, Theme::TEXT, { (static_cast<float>(i) - 1) * 36, -24 });
}

void LoadingIndicator::Update()
{
    // Real time: the indicator keeps moving while the game's clock is stopped.
    elapsed += GetEngine().GetTime().unscaledDeltaTime;
    // Whole steps since the start, wrapped to the row: 0.7 s / 0.3 gives 2, the last dot; 1.0 s
    // gives 3, which wraps to the first.
    const auto lit = static_cast<std::size_t>(elapsed / DOT_SECONDS) % dots.size();
    for (std::size_t i = 0; i < dots.size(); ++i)
        if (Label* dot = dots[i].Get())
            dot->color.a = i == lit ? 1.0f : 0.35f;
}

} // namespace Velto::Platform
