#include "platform/engine/Camera.h"
#include "platform/engine/Physics2D.h"
#include "platform/render/Renderer.h"
#include "tests/platform/render/RenderTestScene.h"
#include "tests/support/HarnessTest.h"
#include "tests/support/TempDir.h"

#include <SDL_image.h>

using namespace Velto::Platform;
using namespace Velto::Testing;

namespace {
constexpr Color RED { 1, 0, 0, 1 };
constexpr Color GREEN { 0, 1, 0, 1 };
constexpr Color BLUE { 0, 0, 1, 1 };
} // namespace

struct PlacementCase {
    int width, height;
    Vec3 cameraPosition;
    Vec3 spritePosition;
};

class SpritePlacement : public HarnessTest, public ::testing::WithParamInterface<PlacementCase> {};

// The sprite's centre pixel is where the camera's WorldToScreenPoint says, at any aspect ratio,
// with world y pointing up; a pixel just beyond its edge is background.
TEST_P(SpritePlacement, SpritesLandWhereTheCameraSays)
{
    const PlacementCase& c = GetParam();
    Boot(c.width, c.height);
    GameObject& cameraObject = GetEngine().CreateObject("camera");
    cameraObject.GetTransform().SetPosition(c.cameraPosition);
    Camera& camera = cameraObject.AddComponent<Camera>();
    camera.orthographicSize = 5;
    Box(GetEngine(), c.spritePosition.XY(), { 1, 1 }, RED);
    Step();

    PixelBuffer frame = harness->Capture();
    ASSERT_EQ(frame.width, c.width);
    ASSERT_EQ(frame.height, c.height);
    const float pixelsPerUnit = c.height / 10.0f;
    Vec2 centre = camera.WorldToScreenPoint(c.spritePosition);
    EXPECT_EQ(frame.At(static_cast<int>(centre.x), static_cast<int>(centre.y)), ToRgba(RED));
    const int beyond = static_cast<int>(pixelsPerUnit * 0.5f) + 2;
    EXPECT_EQ(frame.At(static_cast<int>(centre.x), static_cast<int>(centre.y) + beyond), ToRgba(Color::Black()));
    EXPECT_EQ(frame.At(static_cast<int>(centre.x) + beyond, static_cast<int>(centre.y)), ToRgba(Color::Black()));
    // The whole box, and nothing else, is red: one world unit squared.
    int red = 0;
    for (const Rgba& p : frame.pixels)
        red += p == ToRgba(RED);
    EXPECT_NEAR(red, pixelsPerUnit * pixelsPerUnit, pixelsPerUnit * 4);
}

INSTANTIATE_TEST_SUITE_P(Aspects, SpritePlacement,
    ::testing::Values(PlacementCase { 540, 960, { 0, 0, -10 }, { 2, 3, 0 } }, // 9:16, upper right of the centre
        PlacementCase { 540, 960, { 10, -4, -10 }, { 8, -7, 0 } },            // a moved camera
        PlacementCase { 800, 600, { 0, 0, -10 }, { -5, -3, 0 } }));           // 4:3 landscape shows more width

TEST_F(HarnessTest, CamerasDrawInDepthOrderWithTheirClearFlagsAndCullingMasks)
{
    Engine& engine = GetEngine();
    // Made first but deeper: it draws last, over the other, and clears nothing.
    Camera& overlay = PixelCamera(engine);
    overlay.depth = 1;
    overlay.clearFlags = CameraClear::Nothing;
    overlay.cullingMask = LayerBit(5);
    Camera& world = PixelCamera(engine, BLUE);
    world.cullingMask = LayerBit(0);

    Box(engine, { 0, 0 }, { 100, 100 }, RED, 0, 0);
    Box(engine, { 0, 0 }, { 40, 40 }, GREEN, -100, 5); // a low order does not matter across cameras
    Box(engine, { 200, 0 }, { 40, 40 }, GREEN, 0, 7);  // a layer no camera draws
    Step();

    PixelBuffer frame = harness->Capture();
    EXPECT_EQ(frame.At(270, 480), ToRgba(GREEN));    // the overlay drew over the world camera
    EXPECT_EQ(frame.At(270 + 40, 480), ToRgba(RED)); // the world camera's box around it survives
    EXPECT_EQ(frame.At(10, 10), ToRgba(BLUE));       // the overlay did not clear
    EXPECT_EQ(frame.At(470, 480), ToRgba(BLUE));     // layer 7 is drawn by nobody
}

struct OrderCase {
    const char* name;
    int firstOrder, secondOrder;
    Color expected;
};

class SortingOrder : public HarnessTest, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(SortingOrder, HigherOrderThenLaterCreationIsOnTop)
{
    const OrderCase& c = GetParam();
    PixelCamera(GetEngine());
    Box(GetEngine(), { 0, 0 }, { 50, 50 }, RED, c.firstOrder);
    Box(GetEngine(), { 0, 0 }, { 50, 50 }, GREEN, c.secondOrder);
    Step();
    EXPECT_EQ(harness->Capture().At(270, 480), ToRgba(c.expected));
}

INSTANTIATE_TEST_SUITE_P(Cases, SortingOrder,
    ::testing::Values(OrderCase { "equal", 0, 0, GREEN }, OrderCase { "firstHigher", 3, 1, RED }, OrderCase { "secondHigher", -2, 5, GREEN },
        OrderCase { "negativeFirst", -1, -5, RED }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HarnessTest, DisabledAndInactiveRenderersDrawNothing)
{
    PixelCamera(GetEngine());
    Box(GetEngine(), { -100, 0 }, { 40, 40 }, RED).SetEnabled(false);
    Box(GetEngine(), { 100, 0 }, { 40, 40 }, RED).GetGameObject().SetActive(false);
    Step();
    PixelBuffer frame = harness->Capture();
    EXPECT_EQ(CountDiffering(frame, 0, 0, frame.width, frame.height, ToRgba(Color::Black())), 0);
}

// A resize makes a new drawing surface; sprites drawn before must upload themselves again
// instead of using textures of the device that is gone.
TEST_F(HarnessTest, ResizeFollowsTheScreenAndKeepsSprites)
{
    Engine& engine = GetEngine();
    GameObject& cameraObject = engine.CreateObject("camera");
    Camera& camera = cameraObject.AddComponent<Camera>();
    camera.orthographicSize = 5;
    SpriteRenderer& box = Box(engine, { 0, 0 }, { 2, 2 }, RED);
    box.sprite = SpriteLibrary::Of(engine).RoundedRect(64, 64, 8);
    Step();
    ASSERT_EQ(harness->Capture().At(270, 480), ToRgba(RED));
    // A drawn shape is held once, on the device; the new device below gets it drawn again.
    EXPECT_EQ(box.sprite->texture->Surface(), nullptr);

    engine.SetScreenSize({ 300, 200 });
    Step();
    PixelBuffer frame = harness->Capture();
    ASSERT_EQ(frame.width, 300);
    ASSERT_EQ(frame.height, 200);
    EXPECT_EQ(frame.At(150, 100), ToRgba(RED));
    EXPECT_EQ(frame.At(150, 100 + 25), ToRgba(Color::Black())); // 2 units of 20 px: 20 px up is outside
}

TEST_F(HarnessTest, ScreenshotIsAPngOfTheFrame)
{
    PixelCamera(GetEngine(), BLUE);
    Box(GetEngine(), { -135, 240 }, { 20, 20 }, RED); // centred on screen pixel (135, 720)
    Step();
    TempDir folder;
    ASSERT_TRUE(harness->SaveScreenshot(folder / "frame.png"));

    SurfacePtr loaded(IMG_Load((folder / "frame.png").c_str()));
    ASSERT_NE(loaded, nullptr);
    SurfacePtr rgba(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    ASSERT_EQ(rgba->w, 540);
    ASSERT_EQ(rgba->h, 960);
    auto pixel = [&](int x, int rowFromTop) {
        const auto* p = static_cast<const std::uint8_t*>(rgba->pixels) + rowFromTop * rgba->pitch + x * 4;
        return Rgba { p[0], p[1], p[2], p[3] };
    };
    EXPECT_EQ(pixel(135, 960 - 1 - 720), ToRgba(RED));
    EXPECT_EQ(pixel(10, 10), ToRgba(BLUE));
    EXPECT_FALSE(harness->SaveScreenshot(folder / "no-such-folder" / "frame.png"));
}

TEST_F(HarnessTest, AnExceptionInADrawIsLoggedAndTheFrameGoesOn)
{
    struct Faulty final : Renderable {
        void Draw(RenderContext&) override { throw std::runtime_error("bad paint"); }
        const char* TypeName() const override { return "Faulty"; }
    };
    PixelCamera(GetEngine());
    GetEngine().CreateObject("faulty").AddComponent<Faulty>();
    Box(GetEngine(), { 0, 0 }, { 20, 20 }, RED, 1);
    Step();
    EXPECT_TRUE(harness->Log().Contains(LogLevel::Error, "Exception in Faulty.Draw on 'faulty': bad paint"));
    EXPECT_EQ(harness->Capture().At(270, 480), ToRgba(RED));
}
