// The grades' colours stay apart for players with the common colour-vision deficiencies: each
// colour is seen as such a player sees it (the full-severity simulations of Machado, Oliveira
// and Fernandes, 2009, applied in linear RGB) and every two grades, and the timing panel's early
// and late bars, must stay a clear distance apart in CIELAB. What the game draws is checked too:
// the shipped configuration's colours, the hit effects and the timing panel's counts.

#include "platform/render/Image.h"
#include "platform/render/Label.h"
#include "tests/timeline/game/TimelineFixture.h"
#include "timeline/game/NoteEffect.h"
#include "timeline/game/TimelineLook.h"
#include "timeline/game/TimingPanel.h"

#include <array>
#include <cmath>
#include <utility>

namespace Velto::Testing {
namespace {

namespace Look = Ovo::TimelineLook;
using Platform::Color;
using Matrix = std::array<std::array<float, 3>, 3>;

// Colours nearer than this in CIELAB (CIE76) read as one at a glance; 2.3 is the least that
// anyone notices side by side.
constexpr float CLEARLY_APART = 20;

struct Vision {
    const char* name;
    Matrix simulate;
};

const Vision VISIONS[] = {
    { "typical", { { { 1, 0, 0 }, { 0, 1, 0 }, { 0, 0, 1 } } } },
    { "protanopia", { { { 0.152286f, 1.052583f, -0.204868f }, { 0.114503f, 0.786281f, 0.099216f }, { -0.003882f, -0.048116f, 1.051998f } } } },
    { "deuteranopia", { { { 0.367322f, 0.860646f, -0.227968f }, { 0.280085f, 0.672501f, 0.047413f }, { -0.011820f, 0.042940f, 0.968881f } } } },
    { "tritanopia", { { { 1.255528f, -0.076749f, -0.178779f }, { -0.078411f, 0.930809f, 0.147602f }, { 0.004733f, 0.691367f, 0.303900f } } } },
};

float Linear(float c) { return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); }

// The colour as that vision sees it, in CIELAB (D65).
std::array<float, 3> Seen(Color color, const Matrix& simulate)
{
    const std::array<float, 3> in { Linear(color.r), Linear(color.g), Linear(color.b) };
    std::array<float, 3> rgb {};
    for (std::size_t i = 0; i < 3; ++i)
        rgb[i] = std::clamp(simulate[i][0] * in[0] + simulate[i][1] * in[1] + simulate[i][2] * in[2], 0.0f, 1.0f);
    const float x = (0.4124f * rgb[0] + 0.3576f * rgb[1] + 0.1805f * rgb[2]) / 0.95047f;
    const float y = 0.2126f * rgb[0] + 0.7152f * rgb[1] + 0.0722f * rgb[2];
    const float z = (0.0193f * rgb[0] + 0.1192f * rgb[1] + 0.9505f * rgb[2]) / 1.08883f;
    const auto f = [](float t) { return t > 0.008856f ? std::cbrt(t) : 7.787f * t + 16.0f / 116; };
    return { 116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z)) };
}

float Apart(Color a, Color b, const Matrix& simulate)
{
    const auto la = Seen(a, simulate);
    const auto lb = Seen(b, simulate);
    return std::hypot(la[0] - lb[0], la[1] - lb[1], la[2] - lb[2]);
}

// The smallest distance between two of the colours, for that vision.
float Closest(const std::vector<Color>& colours, const Matrix& simulate)
{
    float closest = 1e9f;
    for (std::size_t i = 0; i < colours.size(); ++i)
        for (std::size_t j = i + 1; j < colours.size(); ++j)
            closest = std::min(closest, Apart(colours[i], colours[j], simulate));
    return closest;
}

std::vector<Color> GradeColours()
{
    return { Look::GradeColor(Ovo::Grade::EARLY), Look::GradeColor(Ovo::Grade::GOOD), Look::GradeColor(Ovo::Grade::PERFECT),
        Look::GradeColor(Ovo::Grade::MISS) };
}

class GradeColoursTest : public TimelineTest {};

TEST_F(GradeColoursTest, EveryTwoGradesStayClearlyApartUnderEachColourVision)
{
    // A red and a green that differ plainly to most eyes are what the measure must catch.
    const std::vector<Color> protanRedGreen { Color::FromRgb(0xD32F2F), Color::FromRgb(0x306030) };
    const std::vector<Color> deutanRedGreen { Color::FromRgb(0xC62828), Color::FromRgb(0x558B2F) };
    EXPECT_GE(Closest(protanRedGreen, VISIONS[0].simulate), 4 * CLEARLY_APART);
    EXPECT_GE(Closest(deutanRedGreen, VISIONS[0].simulate), 4 * CLEARLY_APART);
    EXPECT_LT(Closest(protanRedGreen, VISIONS[1].simulate), CLEARLY_APART / 2);
    EXPECT_LT(Closest(deutanRedGreen, VISIONS[2].simulate), CLEARLY_APART / 2);

    GameConfig::Install(GameConfig::FromJson(*Platform::ReadFileText(std::filesystem::path(PELLORA_ASSETS_DIR) / "Data/GameConfig.json")));
    const std::vector<Color> shipped = GradeColours();
    EXPECT_EQ(shipped, (std::vector<Color> { Look::GRADE_EARLY, Look::GRADE_GOOD, Look::GRADE_PERFECT, Look::GRADE_MISS }))
        << "the shipped configuration keeps the game's palette";
    for (const Vision& vision : VISIONS) {
        SCOPED_TRACE(vision.name);
        EXPECT_GE(Closest(shipped, vision.simulate), CLEARLY_APART);
        EXPECT_GE(Closest({ Look::TIMING_EARLY, Look::TIMING_LATE, Color::White() }, vision.simulate), CLEARLY_APART);
    }
    // Read on the screen and on the panels they are drawn on.
    for (const Color colour : shipped)
        for (const Color ground : { Look::PALETTE.background, Look::PALETTE.box, Look::LANE })
            EXPECT_GE(Look::ContrastRatio(colour, ground), 4.5f);
}

TEST_F(GradeColoursTest, TheEffectsAndTheTimingPanelDrawEachGradeInItsColourBesideItsWord)
{
    BuildScene();
    ASSERT_TRUE(timeline->PlayTrack(Song({ { 0.2, 60 }, { 0.4, 61 } })));
    StepToSongTime(0.2 + 0.85);
    TapLane(0); // perfect
    TapLane(2); // nothing on its way: a miss
    Step();
    std::vector<std::pair<Platform::Color, const Platform::Sprite*>> effects;
    for (NoteEffect* effect : engine->FindObjectsOfType<NoteEffect>())
        if (effect->GetGameObject().ActiveSelf())
            effects.push_back({ effect->_Render()->color, effect->_Render()->sprite.get() });
    ASSERT_EQ(effects.size(), 2u);
    const auto hue = [](Color c) { return std::array<float, 3> { c.r, c.g, c.b }; };
    std::vector<std::array<float, 3>> hues;
    for (const auto& [colour, sprite] : effects)
        hues.push_back(hue(colour));
    EXPECT_NE(std::find(hues.begin(), hues.end(), hue(Look::GradeColor(Ovo::Grade::PERFECT))), hues.end());
    EXPECT_NE(std::find(hues.begin(), hues.end(), hue(Look::GradeColor(Ovo::Grade::MISS))), hues.end());
    EXPECT_NE(effects[0].second, effects[1].second) << "a perfect hit and a miss differ in shape too";

    for (int i = 0; i < 20000 && !ui->gameOverUI->ActiveSelf(); ++i)
        Step(1, 0.01);
    const auto* panel = ui->gameOverUI->GetComponentInChildren<Ovo::TimingPanel>();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->GradesText(), "Perfect 1   Good 0   Early 0   Miss 1");
    const char* const words[] = { "Perfect", "Good", "Early", "Miss" };
    const int grades[] = { Ovo::Grade::PERFECT, Ovo::Grade::GOOD, Ovo::Grade::EARLY, Ovo::Grade::MISS };
    for (std::size_t i = 0; i < std::size(words); ++i) {
        const Platform::GameObject* count = panel->GetGameObject().Find("Grade" + std::to_string(i));
        ASSERT_NE(count, nullptr);
        const Platform::Label* label = count->GetComponent<Platform::Label>();
        EXPECT_EQ(label->text.rfind(words[i], 0), 0u);
        EXPECT_EQ(label->color, Look::GradeColor(grades[i]));
    }
}

} // namespace
} // namespace Velto::Testing
