#pragma once
// The timing panel beside the game-over panel: the song's mean offset from the perfect moments,
// their spread, a small early/late histogram and the count of each grade, read from the track
// player's timing figures whenever the panel is shown. The early and late bars and the grade
// counts keep the grades' colours, which colour-blind players tell apart, beside their words. Built under the game-over panel by the
// "Game" scene and living with it; the labels and bars it fills are its own children.

#include "platform/core/Math.h"
#include "platform/engine/Component.h"
#include "timeline/game/TimingStats.h"

#include <array>
#include <string>

namespace Velto::Platform {
class Image;
class Label;
} // namespace Velto::Platform

namespace Ovo {

class TimingPanel final : public Velto::Platform::Component {
public:
    static constexpr float HEIGHT = 250;
    static constexpr float BAR_HEIGHT = 60; // the tallest bar of the histogram

    // Builds the panel, centred at `at` on `parent`.
    static TimingPanel& Create(Velto::Platform::GameObject& parent, float width, Velto::Platform::Vec2 at);

    // Shows these figures now (the panel does so by itself from the track player when shown).
    void Show(const TimingStats& stats);

    const std::string& MeanText() const;
    const std::string& SpreadText() const;
    // The counts per grade, each in its grade's colour, as one line ("Perfect 2   Good 1 ...").
    std::string GradesText() const;
    // The histogram's bar heights, early bins first.
    std::array<float, TimingStats::BINS> BarHeights() const;

    void OnEnable() override;
    const char* TypeName() const override { return "TimingPanel"; }

private:
    Velto::Platform::Label* mean { nullptr };
    Velto::Platform::Label* spread { nullptr };
    std::array<Velto::Platform::Label*, Grade::COUNT + 1> grades {}; // perfect, good, early, miss
    std::array<Velto::Platform::Image*, TimingStats::BINS> bars {};
};

} // namespace Ovo
