// The hub's small components: the camera size chosen by the screen's shape, and the ticker
// that scrolls a list by itself, smoothly or row by row, and starts again at its end.

#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Label.h"
#include "platform/ui/ScrollList.h"
#include "platform/ui/Widgets.h"
#include "tests/support/EngineTest.h"
#include "timeline/game/AspectRaito.h"
#include "timeline/game/AutoScroll.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Velto::Testing {

using HubComponentsTest = EngineTest;

TEST_F(HubComponentsTest, TheCameraTakesTheFilterClosestToTheScreensShape)
{
    const std::vector<AspectFilter> filters = { { 1080, 1920, 5 }, { 1536, 2048, 6 } };
    const struct {
        int width;
        int height;
        std::vector<AspectFilter> filters;
        float orthoSize;
    } cases[] = {
        { 1080, 1920, filters, 5 },
        { 1536, 2048, filters, 6 },
        { 1000, 1000, filters, 6 },
        { 1080, 1920, { { 0, 0, 3 }, { 1536, 2048, 6 } }, 6 },       // a filter without an aspect stands in only until one has one
        { 1080, 1920, { { 1080, 1920, 5 }, { 1080, 1920, 7 } }, 5 }, // a tie keeps the earlier
        { 1080, 1920, {}, 0 },
    };
    for (const auto& each : cases) {
        Boot(each.width, each.height);
        Platform::GameObject& object = engine->CreateObject("Camera");
        Platform::Camera& camera = object.AddComponent<Platform::Camera>();
        object.AddComponent<AspectRaito>().filters = each.filters;
        Step();
        EXPECT_EQ(camera.orthographicSize, each.orthoSize) << each.width << "x" << each.height;
    }
    EXPECT_TRUE(log.Contains("Width: 1536, Height: 2048, Aspect: 0.75"));
}

TEST_F(HubComponentsTest, TheTickerScrollsByItselfAndStartsAgainAtTheEnd)
{
    Platform::GameObject& root = Platform::Ui::CreateRoot(*engine, "Hub");
    Platform::ScrollList& list = Platform::Ui::CreateScrollList(root, "Ticker", { 200, 40 }, 40);
    list.Setup(
        [](Platform::GameObject& parent) -> Platform::GameObject& {
            return Platform::Ui::CreateLabel(parent, "Row", "", 20, Platform::Color::White()).GetGameObject();
        },
        [](Platform::GameObject&, int) {});
    list.SetCount(6);
    AutoScroll& scroll = root.AddComponent<AutoScroll>();
    scroll.scrollView = &list;
    scroll.scrollSpeed = 0.5f; // half the list a second
    Step();
    const float length = list.MaxScrollOffset();
    ASSERT_GT(length, 0);
    Step(30);
    EXPECT_NEAR(list.ScrollOffset(), length * 0.5f * 31 / 60, length * 0.05f);
    Step(100);                                      // the end comes two seconds in
    EXPECT_LT(list.ScrollOffset(), length * 0.25f); // past the end, round again
}

// Row by row over a list that holds its three names twice round: each shown whole in turn, and
// from the last on to the first's twin and round again, never further down the list.
TEST_F(HubComponentsTest, TheTickerStepsRowByRowAndRunsOnRoundAndRound)
{
    Platform::GameObject& root = Platform::Ui::CreateRoot(*engine, "Hub");
    Platform::ScrollList& list = Platform::Ui::CreateScrollList(root, "Ticker", { 200, 40 }, 40);
    list.Setup(
        [](Platform::GameObject& parent) -> Platform::GameObject& {
            return Platform::Ui::CreateLabel(parent, "Row", "", 20, Platform::Color::White()).GetGameObject();
        },
        [](Platform::GameObject&, int) {});
    list.SetCount(6);
    AutoScroll& scroll = root.AddComponent<AutoScroll>();
    scroll.scrollView = &list;
    scroll.holdSeconds = 0.5f;
    scroll.glideSeconds = 0.2f;
    scroll.roundRows = 3;
    Step(5);
    // Nothing moves while a row is held, yet a resting host wakes in time for the next step.
    EXPECT_LE(engine->NextFrameWanted(), engine->GetTime().realtimeSinceStartup + scroll.holdSeconds);
    std::vector<int> names; // the name shown whole, each time it changes
    float furthest = 0;
    for (int i = 0; i < 265; ++i) { // under the five seconds before the decorations rest
        Step();
        furthest = std::max(furthest, list.ScrollOffset());
        const float row = list.ScrollOffset() / 40;
        if (std::abs(row - std::round(row)) < 0.01f && (names.empty() || names.back() != static_cast<int>(std::lround(row)) % 3))
            names.push_back(static_cast<int>(std::lround(row)) % 3);
    }
    EXPECT_EQ(names, (std::vector<int> { 0, 1, 2, 0, 1, 2, 0 }));
    EXPECT_LE(furthest, 3 * 40.0f);
}

} // namespace Velto::Testing
