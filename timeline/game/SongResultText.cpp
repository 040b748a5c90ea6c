/*
 * Builds three stacked labels on the game-over panel and refills them each time the component is
 * enabled. The figures come from the track player's last result, so that result must be recorded
 * before the panel is activated.
 */
#include "timeline/game/SongResultText.h"

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Label.h"
#include "platform/ui/Localization.h"
#include "platform/ui/Theme.h"
#include "platform/ui/Widgets.h"
#include "timeline/framework/StringExtensions.h"
#include "timeline/game/Timeline.h"
#include "timeline/game/TimelineLook.h"

using namespace Velto::Platform;

namespace Ovo {

SongResultText& SongResultText::Create(GameObject& parent, float width, float y)
{
    GameObject& root = Ui::CreateNode(parent, "Result", { 0, y });
    SongResultText& text = root.AddComponent<SongResultText>();
    // Rows count downwards around the middle one: with y = 100, row 0 sits at 134, row 1 at 100
    // and row 2 at 66.
    const auto line = [&](const char* name, float size, Color color, int row) {
        // Siblings of the node, so each line is found by its own name on the panel.
        Label& label = Ui::CreateLabel(parent, name, "", size, color, { 0, y + LINE_HEIGHT * static_cast<float>(1 - row) });
        label.maxWidth = width;
        return &label;
    };
    const Palette& palette = TimelineLook::PALETTE;
    text.accuracy = line("Accuracy", Theme::TYPE_BODY, palette.text, 0);
    text.bestCombo = line("BestCombo", Theme::TYPE_CAPTION, palette.text, 1);
    text.bests = line("Bests", Theme::TYPE_CAPTION, palette.textMuted, 2);
    return text;
}

void SongResultText::OnEnable()
{
    const Timeline* timeline = Timeline::instance();
    if (!timeline)
        return;
    const SongResult& result = timeline->LastResult();
    const Localization& texts = Localization::Of(GetEngine());
    // The text receives the percentage, the hits and the launched notes in this order, so the
    // placeholders of every translation depend on it.
    accuracy->text = String::format(texts.Get("tl_result_accuracy"), WholePercent(result.Accuracy()), result.hits, result.notes);
    bestCombo->text = String::format(texts.Get("tl_result_best_combo"), result.bestCombo);
    bests->text = String::format(texts.Get("tl_result_bests"), result.best.bestCombo, WholePercent(result.best.bestAccuracy));
}

} // namespace Ovo
