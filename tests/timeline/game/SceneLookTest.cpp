// The "Game" scene on portrait screens of several shapes: everything on screen, lanes side by
// side, and targets and notes that stand out from the background.

#include "platform/engine/Camera.h"
#include "platform/host/Harness.h"
#include "platform/render/Image.h"
#include "platform/ui/UiEvents.h"
#include "timeline/game/Note.h"
#include "timeline/game/Timeline.h"
#include "timeline/game/TimelineLook.h"
#include "timeline/game/TimelineScene.h"

#include <gtest/gtest.h>

namespace Velto::Testing {
namespace {

namespace Look = Ovo::TimelineLook;

// Checks the look of the scene twice: by arithmetic on its colour constants, and by drawing it and
// reading pixels back. The drawn test runs once per screen size. It loads the scene in a harness,
// projects each target's world bounds to screen pixels through the UI camera, and samples the
// captured frame there. Both tests use the same contrast ratio and the same floor of 3.
TEST(SceneLookTest, TargetsAndNotesStandOutFromWhatTheyAreDrawnOn)
{
    for (Platform::Color ground : { Look::PALETTE.background, Look::LANE })
        for (Platform::Color shape : { Look::TARGET, Look::NOTE, Look::NOTE_MARKER }) {
            EXPECT_GE(Look::ContrastRatio(shape, ground), 3.0f);
        }
    // Pins the scale behind that floor: white on black gives (1 + 0.05) / (0 + 0.05) = 21.
    EXPECT_NEAR(Look::ContrastRatio(Platform::Color::White(), Platform::Color::Black()), 21.0f, 0.01f);
}

struct Screen {
    int width;
    int height;
};

class SceneShapeTest : public ::testing::TestWithParam<Screen> {};

TEST_P(SceneShapeTest, TheLanesFitTheScreenAndTheTargetsAreDrawnInTheirColour)
{
    Platform::HarnessOptions options;
    options.assetsPath = PELLORA_ASSETS_DIR;
    options.width = GetParam().width;
    options.height = GetParam().height;
    options.setup = [](Platform::Engine& engine) { Ovo::TimelineScene::Register(engine, "Sakura Sakura"); };
    Platform::Harness harness(options);
    harness.LoadScene(Ovo::TimelineScene::NAME);
    harness.Step(2);
    Ovo::Timeline* timeline = Ovo::Timeline::instance();
    ASSERT_TRUE(timeline);
    Platform::Camera* camera = Platform::UiEvents::Of(harness.GetEngine()).UiCamera();
    const Platform::PixelBuffer frame = harness.Capture();
    ASSERT_FALSE(frame.pixels.empty());
    // Holds the previous target's right edge, so the overlap check relies on the notes being
    // listed from left to right.
    float lastRight = 0;
    for (Ovo::Note* target : timeline->notes) {
        const Platform::Image* ring = target->GetGameObject().Find("Look")->GetComponent<Platform::Image>();
        const Platform::Rect bounds = ring->WorldBounds();
        const Platform::Vec2 low = camera->WorldToScreenPoint({ bounds.x, bounds.y, 0 });
        const Platform::Vec2 high = camera->WorldToScreenPoint({ bounds.x + bounds.width, bounds.y + bounds.height, 0 });
        EXPECT_GE(low.x, 0);
        EXPECT_LE(high.x, static_cast<float>(GetParam().width));
        EXPECT_GE(low.y, 0);
        EXPECT_GE(low.x, lastRight); // side by side, never overlapping
        lastRight = high.x;
        // The ring's left edge, a few pixels in, is drawn in the target's colour.
        const int x = static_cast<int>(low.x + (high.x - low.x) * 0.06f);
        // Half way up, the ring reaches furthest left: bounds from 100 to 200 across put the
        // sample at x = 106.
        const int y = static_cast<int>((low.y + high.y) / 2);
        const Platform::Rgba pixel = frame.At(x, y);
        const Platform::Color drawn { pixel.r / 255.0f, pixel.g / 255.0f, pixel.b / 255.0f, 1 };
        // Compared with the background, not with the exact target colour, so a blended edge pixel
        // passes if it still stands out.
        EXPECT_GE(Look::ContrastRatio(drawn, Look::PALETTE.background), 3.0f) << "at " << x << "," << y;
    }
}

// Width to height runs from 0.45 (720x1600) to 0.75 (768x1024). The sizes are joined by a letter
// because test names allow only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Portrait, SceneShapeTest,
    ::testing::Values(Screen { 540, 960 }, Screen { 720, 1600 }, Screen { 768, 1024 }, Screen { 1080, 1920 }),
    [](const auto& info) { return std::to_string(info.param.width) + "x" + std::to_string(info.param.height); });

} // namespace
} // namespace Velto::Testing
