// The game-over panel as drawn at the largest text scale: one column in a portrait window, the
// timing panel under the result; two in a landscape one, the timing panel beside the result,
// tops level. Either way both stay inside the window, the buttons apart and inside their box,
// and every text inside its box at no less than half its size.

#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Image.h"
#include "platform/host/Harness.h"
#include "platform/render/Label.h"
#include "platform/ui/Button.h"
#include "platform/ui/Localization.h"
#include "platform/ui/Theme.h"
#include "platform/ui/UiEvents.h"
#include "timeline/game/TimelineScene.h"
#include "timeline/game/UI.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace Velto::Testing {
namespace {

using Platform::Rect;

bool Inside(const Rect& inner, const Rect& outer, float slack = 0.5f)
{
    return inner.x >= outer.x - slack && inner.y >= outer.y - slack && inner.x + inner.width <= outer.x + outer.width + slack
        && inner.y + inner.height <= outer.y + outer.height + slack;
}

bool Under(const Platform::GameObject& object, const Platform::GameObject& ancestor)
{
    for (const Platform::GameObject* at = &object; at; at = at->Parent())
        if (at == &ancestor)
            return true;
    return false;
}

struct PanelCase {
    const char* language;
    int width;
    int height;
};

void PrintTo(const PanelCase& test, std::ostream* out) { *out << test.language << " " << test.width << "x" << test.height; }

class GameOverLayoutTest : public ::testing::TestWithParam<PanelCase> {};

TEST_P(GameOverLayoutTest, TwoColumnsOnAWideCanvasOneOnANarrowAndEveryTextInItsBox)
{
    Platform::HarnessOptions options;
    options.assetsPath = PELLORA_ASSETS_DIR;
    options.width = GetParam().width;
    options.height = GetParam().height;
    options.setup = [](Platform::Engine& engine) { Ovo::TimelineScene::Register(engine, ""); };
    Platform::Harness harness(options);
    Platform::Engine& engine = harness.GetEngine();
    engine.SetAccessibility({ .textScalePercent = Platform::Accessibility::MAX_TEXT_SCALE_PERCENT });
    ASSERT_TRUE(Platform::Localization::Of(engine).LoadShipped());
    ASSERT_TRUE(Platform::Localization::Of(engine).SetCurrentLanguage(GetParam().language));
    harness.LoadScene(Ovo::TimelineScene::NAME);
    harness.Step(2);
    UI* ui = UI::instance();
    ASSERT_NE(ui, nullptr);
    ui->songUI->SetActive(false);
    ui->gameOverUI->SetActive(true);
    harness.Step(3);

    const Rect view = Platform::UiEvents::Of(engine).UiCamera()->ViewRect();
    const Rect box = ui->gameOverUI->Find("Box")->GetComponent<Platform::Image>()->WorldBounds();
    const Rect timing = ui->gameOverUI->Find("Timing")->GetComponent<Platform::Image>()->WorldBounds();
    EXPECT_TRUE(Inside(box, view));
    EXPECT_TRUE(Inside(timing, view));
    const bool wide = view.width >= Platform::Theme::WIDE_CANVAS;
    if (wide) {
        EXPECT_LE(box.x + box.width + Platform::Theme::COLUMN_GAP - 0.5f, timing.x) << "the timing panel beside the result";
        EXPECT_NEAR(box.y + box.height, timing.y + timing.height, 0.5f) << "tops level";
    } else {
        EXPECT_LE(timing.y + timing.height, box.y) << "the timing panel under the result";
    }

    // The buttons side by side on the box keep apart and inside it.
    const Rect restart = ui->gameOverUI->Find("Box/Restart")->GetComponent<Platform::Button>()->FocusBounds();
    const Rect hub = ui->gameOverUI->Find("Box/Hub")->GetComponent<Platform::Button>()->FocusBounds();
    EXPECT_LT(restart.x + restart.width, hub.x) << "the restart and hub buttons meet";
    EXPECT_TRUE(Inside(restart, box) && Inside(hub, box)) << "a button runs past the box";

    int checked = 0;
    engine.ForEachObjectOfType<Platform::Label>([&](Platform::Label& label) {
        const Platform::GameObject& object = label.GetGameObject();
        if (!object.ActiveInHierarchy() || label.text.empty() || !Under(object, *ui->gameOverUI))
            return;
        ++checked;
        // Drawn smaller to fit is fine; squeezed to under half its size by a neighbour is not.
        EXPECT_GE(label.DrawnSize().y, 0.5f * label.Footprint().height) << label.text << " is squeezed small";
        const Rect drawn = label.WorldBounds();
        EXPECT_TRUE(Inside(drawn, view)) << label.text << " leaves the window";
        if (const auto holder = label.Box())
            EXPECT_TRUE(Inside(drawn, *holder)) << label.text << " runs past its box";
    });
    EXPECT_GT(checked, 10);
}

INSTANTIATE_TEST_SUITE_P(Windows, GameOverLayoutTest,
    ::testing::Values(PanelCase { "English", 480, 1040 }, PanelCase { "Russian", 480, 1040 }, PanelCase { "Japanese", 480, 1040 },
        PanelCase { "Vietnamese", 480, 640 }, PanelCase { "Korean", 480, 1040 }, PanelCase { "English", 1280, 720 },
        PanelCase { "Russian", 1920, 1080 }, PanelCase { "Japanese", 2520, 1080 }, PanelCase { "Vietnamese", 2520, 1080 }),
    [](const auto& info) {
        return std::string(info.param.language) + "_" + std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
    });

} // namespace
} // namespace Velto::Testing
