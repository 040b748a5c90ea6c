// The hub's small components: the camera size chosen by the screen's shape, and the ticker
// that scrolls a list by itself and starts again at its end.

#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Label.h"
#include "platform/ui/ScrollList.h"
#include "platform/ui/Widgets.h"
#include "tests/support/EngineTest.h"
#include "timeline/game/AspectRaito.h"
#include "timeline/game/AutoScroll.h"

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

} // namespace Velto::Testing
