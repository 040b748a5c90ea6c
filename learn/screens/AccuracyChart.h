#pragma once
// A song's attempts as a small chart of accuracy, oldest on the left, so the player sees the
// song getting better: one bar per attempt (the latest ones that fit), in the colour of its way
// of practising, over a line at the mark that counts as learnt. Lives on the results panel.

#include "learn/model/AttemptHistory.h"
#include "platform/core/Math.h"
#include "platform/render/Renderable.h"

#include <vector>

namespace Velto::Learn {

class AccuracyChart final : public Platform::Renderable {
public:
    static constexpr std::size_t MOST_BARS = 24;

    std::vector<Attempt> attempts;
    Platform::Vec2 size { 400, 120 }; // centred on the object

    void Draw(Platform::RenderContext& context) override;
    const char* TypeName() const override { return "AccuracyChart"; }
};

} // namespace Velto::Learn
