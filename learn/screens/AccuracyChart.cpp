/*
 * Paints the track, then the mark line, then the bars over both, in a box centred on the object's
 * position. With no attempts the track and the line still show.
 */
#include "learn/screens/AccuracyChart.h"

#include "platform/engine/GameObject.h"
#include "platform/render/RenderContext.h"
#include "platform/ui/Theme.h"

#include <algorithm>

namespace Velto::Learn {

using namespace Platform;

void AccuracyChart::Draw(RenderContext& context)
{
    const Vec3 centre = GetTransform().Position();
    const Rect box { centre.x - size.x / 2, centre.y - size.y / 2, size.x, size.y };
    context.FillRect(box, Theme::PROGRESS_TRACK);
    const float learned = box.y + box.height * static_cast<float>(LEARNED_ACCURACY_PERCENT / 100);
    context.FillRect({ box.x, learned - 1, box.width, 2 }, Theme::LEARN_LOOP);
    const std::size_t shown = std::min(attempts.size(), MOST_BARS);
    if (shown == 0)
        return;
    // Slots are sized for a full chart, so a few attempts keep their bar width and fill from the
    // left.
    const float slot = box.width / static_cast<float>(MOST_BARS);
    const float gap = std::max(2.0f, slot * 0.2f);
    for (std::size_t i = 0; i < shown; ++i) {
        // With 30 attempts the last 24 show, from attempts[6] to attempts[29].
        const Attempt& attempt = attempts[attempts.size() - shown + i];
        // Two units at least, so an attempt at zero still leaves a visible bar.
        const float height = std::max(2.0f, box.height * static_cast<float>(attempt.accuracyPercent / 100));
        const Color colour = attempt.mode == PracticeMode::PlayAlong ? Theme::LEARN_RIGHT_HAND : Theme::LEARN_LEFT_HAND;
        context.FillRect({ box.x + slot * static_cast<float>(i) + gap / 2, box.y, slot - gap, height }, colour);
    }
}

} // namespace Velto::Learn
