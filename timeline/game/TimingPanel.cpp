/*
 * Builds a box of labels and bars once, then rewrites only their texts and fills. Create lays out
 * the children and stores pointers to them in the component, which Show relies on. When the panel
 * is enabled, OnEnable takes the figures from the Timeline instance and hands them to Show. The
 * getters read back what the labels and bars hold, so they tell what the last Show wrote, not hits
 * counted since.
 */
#include "timeline/game/TimingPanel.h"

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/TimelineSettings.h"
#include "platform/render/Image.h"
#include "platform/render/Label.h"
#include "platform/ui/Localization.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Theme.h"
#include "platform/ui/Widgets.h"
#include "timeline/game/TimelineLook.h"
#include "timeline/game/Timeline.h"

#include <algorithm>
#include <cmath>

using namespace Velto::Platform;

namespace Ovo {

namespace {

constexpr float BAR_WIDTH = 18;
constexpr float BAR_GAP = 6;
// Narrower than this, the mean and the spread stand one above the other and the four counts in
// two rows of two, so that no text runs into its neighbour in a long language at a large size.
constexpr float ROOMY_WIDTH = 560;

// GRADE_KEYS, GRADE_ORDER and TimingPanel::grades share one index: entry i gives the text, the
// grade and the label of the same count. A new grade needs an entry at the same place in both
// tables, since the loops run to grades.size().
const char* const GRADE_KEYS[] = { "tl_grade_perfect", "tl_grade_good", "tl_grade_early", "tl_grade_miss" };
constexpr int GRADE_ORDER[] = { Grade::PERFECT, Grade::GOOD, Grade::EARLY, Grade::MISS };

} // namespace

TimingPanel& TimingPanel::Create(GameObject& parent, float width, Vec2 at)
{
    const Palette& palette = TimelineLook::PALETTE;
    Panel& box = Ui::CreatePanel(parent, "Timing", { width, HEIGHT }, palette.box, Theme::RADIUS_POPUP, at);
    GameObject& root = box.GetGameObject();
    TimingPanel& panel = root.AddComponent<TimingPanel>();
    Ui::CreateLabel(root, "Title", Ui::Key { "tl_timing_title" }, Theme::TYPE_BODY, palette.text, { 0, HEIGHT / 2 - 26 });
    const bool roomy = width >= ROOMY_WIDTH;
    // Positions are taken from the box's centre, so HEIGHT / 2 is its top edge. Side by side the
    // two texts share y = 65; stacked they stand at 69 and 41.
    const Vec2 meanAt = roomy ? Vec2 { -width / 4, HEIGHT / 2 - 60 } : Vec2 { 0, HEIGHT / 2 - 56 };
    const Vec2 spreadAt = roomy ? Vec2 { width / 4, HEIGHT / 2 - 60 } : Vec2 { 0, HEIGHT / 2 - 84 };
    panel.mean = &Ui::CreateLabel(root, "Mean", "", Theme::TYPE_CAPTION, palette.text, meanAt);
    panel.spread = &Ui::CreateLabel(root, "Spread", "", Theme::TYPE_CAPTION, palette.text, spreadAt);
    for (Label* line : { panel.mean, panel.spread })
        line->maxWidth = (roomy ? width / 2 : width) - 2 * Theme::SPACE_M;
    // Nine bars and eight gaps: 9 * 24 - 6 = 210. The bars stand on y = -125 + 62 = -63 and a full
    // one reaches -3, which leaves the strip below for the counts.
    const float barsWidth = TimingStats::BINS * (BAR_WIDTH + BAR_GAP) - BAR_GAP;
    const float barsBottom = -HEIGHT / 2 + 62;
    for (int i = 0; i < TimingStats::BINS; ++i) {
        const int centre = TimingStats::BINS / 2;
        const Color color = i < centre ? TimelineLook::TIMING_EARLY : i > centre ? TimelineLook::TIMING_LATE : TimelineLook::TIMING_CENTRE;
        // The centres run from -96 to 96 in steps of 24, so the middle bar, index 4, sits at x =
        // 0.
        const float x = -barsWidth / 2 + BAR_WIDTH / 2 + static_cast<float>(i) * (BAR_WIDTH + BAR_GAP);
        Image& bar = Ui::CreateImage(root, "Bar" + std::to_string(i), { BAR_WIDTH, BAR_HEIGHT }, color, { x, barsBottom + BAR_HEIGHT / 2 });
        // The image keeps its full size and only its fill changes, so Show never has to move or
        // resize a bar.
        bar.fillMethod = FillMethod::Vertical;
        bar.fillAmount = 0;
        panel.bars[static_cast<std::size_t>(i)] = &bar;
    }
    Ui::CreateLabel(root, "Early", Ui::Key { "tl_timing_early" }, Theme::TYPE_FINE, palette.textMuted,
        { -barsWidth / 2 - 40, barsBottom + 10 });
    Ui::CreateLabel(root, "Late", Ui::Key { "tl_timing_late" }, Theme::TYPE_FINE, palette.textMuted,
        { barsWidth / 2 + 40, barsBottom + 10 });
    const float counts = width - 2 * Theme::SPACE_M;
    const std::size_t perRow = roomy ? panel.grades.size() : 2;
    const float column = counts / static_cast<float>(perRow);
    for (std::size_t i = 0; i < panel.grades.size(); ++i) {
        // The added 0.5 centres a label in its column. With two per row, slots 0 and 1 stand at y
        // = -81 and slots 2 and 3 at -107.
        const float x = -counts / 2 + column * (static_cast<float>(i % perRow) + 0.5f);
        const float y = roomy ? -HEIGHT / 2 + 26 : -HEIGHT / 2 + (i < perRow ? 44 : 18);
        Label& count = Ui::CreateLabel(root, "Grade" + std::to_string(i), "", Theme::TYPE_CAPTION, TimelineLook::GradeColor(GRADE_ORDER[i]),
            { x, y });
        count.maxWidth = column - Theme::SPACE_S;
        panel.grades[i] = &count;
    }
    return panel;
}

// The figures are read once per enabling. Without a Timeline the panel keeps the texts and fills
// it had.
void TimingPanel::OnEnable()
{
    if (const Timeline* timeline = Timeline::instance())
        Show(timeline->timing);
}

void TimingPanel::Show(const TimingStats& stats)
{
    const Localization& texts = Localization::Of(GetEngine());
    mean->text = texts.Format("tl_timing_mean", SignedMs(stats.MeanMs()));
    spread->text = texts.Format("tl_timing_spread", std::to_string(std::lround(stats.SpreadMs())));
    for (std::size_t i = 0; i < grades.size(); ++i)
        grades[i]->text = texts.Get(GRADE_KEYS[i]) + " " + std::to_string(stats.CountOf(GRADE_ORDER[i]));
    const std::array<int, TimingStats::BINS> histogram = stats.Histogram();
    // Bars are scaled to the fullest bin: counts of 1 and 4 give fills of 0.25 and 1. The lower
    // limit of 1 avoids dividing by zero when there are no hits, and every bar is then empty.
    const int tallest = std::max(1, *std::max_element(histogram.begin(), histogram.end()));
    for (std::size_t i = 0; i < bars.size(); ++i)
        bars[i]->fillAmount = static_cast<float>(histogram[i]) / static_cast<float>(tallest);
}

const std::string& TimingPanel::MeanText() const { return mean->text; }
const std::string& TimingPanel::SpreadText() const { return spread->text; }
std::string TimingPanel::GradesText() const
{
    std::string line;
    for (const Label* count : grades)
        line += (line.empty() ? "" : "   ") + count->text;
    return line;
}

// Turns each fill back into a height: 0.25 of BAR_HEIGHT is 15.
std::array<float, TimingStats::BINS> TimingPanel::BarHeights() const
{
    std::array<float, TimingStats::BINS> heights {};
    for (std::size_t i = 0; i < bars.size(); ++i)
        heights[i] = bars[i]->fillAmount * BAR_HEIGHT;
    return heights;
}

} // namespace Ovo
