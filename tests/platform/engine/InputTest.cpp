/*
 * Feeds hand-made pointer and key events to the engine's input, and checks camera mapping and 2D
 * collider picking. Events given between frames show up when Step runs the next one, and a press
 * and a lift of the same finger or key are spread over successive frames so that both can be seen.
 * The camera cases map a screen point to the world and back at two aspect ratios. The picking test
 * moves, scales and deactivates boxes and asks which one a point or ray meets.
 */
#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Physics2D.h"
#include "tests/support/EngineTest.h"

#include <string>
#include <vector>

using namespace Velto::Platform;
using Velto::Testing::EngineTest;

TEST_F(EngineTest, TouchPhasesAcrossFrames)
{
    Input& input = engine->GetInput();
    input.PointerDown(0, { 10, 20 });
    Step();
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
    Step();
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Stationary);
    input.PointerMove(0, { 15, 20 });
    Step();
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Moved);
    // The delta is the movement since the frame before: x went from 10 to 15.
    EXPECT_EQ(input.GetTouch(0).deltaPosition, (Vec2 { 5, 0 }));
    input.PointerUp(0, { 15, 20 });
    Step();
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
    // An ended touch is listed for one frame and then drops out of the count.
    Step();
    EXPECT_EQ(input.TouchCount(), 0);

    // A tap faster than a frame still shows its Began frame before it ends.
    input.PointerDown(3, { 1, 1 });
    // Finger 3's lift has to wait a frame, but finger 4's press does not wait for it: both fingers
    // begin in the same frame. GetTouch takes a position in the list, not a finger id, so finger 4
    // is at index 1.
    input.PointerUp(3, { 1, 1 });
    input.PointerDown(4, { 2, 2 });
    Step();
    ASSERT_EQ(input.TouchCount(), 2);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(input.GetTouch(1).fingerId, 4);
    Step();
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(input.GetTouch(1).phase, TouchPhase::Stationary);
}

// Raw events given before each frame, and the phases of finger 0 seen in the frames that follow.
struct PressCase {
    const char* name;
    std::vector<std::vector<char>> eventsBeforeFrame; // 'd' down, 'u' up, 'c' cancel
    std::string phases;                               // per frame: B began, S stationary, E ended, C canceled, - none
};

class PressesAcrossFrames : public EngineTest, public ::testing::WithParamInterface<PressCase> {};

TEST_P(PressesAcrossFrames, NoPressIsLost)
{
    const PressCase& c = GetParam();
    Input& input = engine->GetInput();
    std::string seen;
    // The length of phases sets how many frames run. Frames beyond the listed events get no new
    // input and show what is still queued or held.
    for (std::size_t frame = 0; frame < c.phases.size(); ++frame) {
        if (frame < c.eventsBeforeFrame.size())
            for (char event : c.eventsBeforeFrame[frame]) {
                if (event == 'd')
                    input.PointerDown(0, { 5, 5 });
                else if (event == 'u')
                    input.PointerUp(0, { 5, 5 });
                else
                    input.PointerCancel(0);
            }
        Step();
        if (input.TouchCount() == 0) {
            seen += '-';
            continue;
        }
        ASSERT_EQ(input.TouchCount(), 1);
        // The phase's numeric value picks the letter, so the string must keep the order of the
        // TouchPhase values: began, moved, stationary, ended, canceled.
        seen += "BMSEC"[static_cast<int>(input.GetTouch(0).phase)];
    }
    EXPECT_EQ(seen, c.phases);
}

// Each frame shows one change of the finger. With down, up, down, up all given before the first
// frame, the four changes take four frames, BEBE, and the fifth has no touch. After a cancel and a
// new press in one gap, the cancel shows first, then the press, which is held and turns
// stationary.
INSTANTIATE_TEST_SUITE_P(Input, PressesAcrossFrames,
    ::testing::Values(PressCase { "PressInTheFrameOfTheLift", { { 'd' }, { 'u', 'd' }, { 'u' } }, "BEBE-" },
        PressCase { "TwoTapsInConsecutiveFrames", { { 'd', 'u' }, { 'd', 'u' } }, "BEBE-" },
        PressCase { "TwoTapsBeforeOneFrame", { { 'd', 'u', 'd', 'u' } }, "BEBE-" },
        PressCase { "PressInTheFrameOfACancel", { { 'd' }, { 'c', 'd' } }, "BCBS" }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EngineTest, BackKeyIsTakenOnce)
{
    engine->GetInput().KeyDown(Key::Back);
    Step();
    // Taking the key uses it up, so a second caller in the same frame gets false.
    EXPECT_TRUE(engine->GetInput().TakeBackKey());
    EXPECT_FALSE(engine->GetInput().TakeBackKey());
    Step();
    EXPECT_FALSE(engine->GetInput().GetKeyDown(Key::Back));
}

// A screen size, a point on it in pixels and the world point expected there. Screen y grows
// upwards: { 0, 0 } maps to the lower left of the view.
struct AspectCase {
    int width, height;
    Vec2 screen;
    Vec2 world;
};

class ScreenToWorld : public EngineTest, public ::testing::WithParamInterface<AspectCase> {};

TEST_P(ScreenToWorld, FollowsTheAspectRatio)
{
    const AspectCase& c = GetParam();
    Boot(c.width, c.height);
    GameObject& object = engine->CreateObject("camera");
    object.GetTransform().SetPosition({ 100, 200, -10 });
    Camera& camera = object.AddComponent<Camera>();
    // Half the view's height in world units; half the width follows from the aspect ratio. At 600
    // by 1200 it is 960 * 600 / 1200 = 480, so x = 150, a quarter of the way across, lies 240 left
    // of the camera.
    camera.orthographicSize = 960;
    Vec3 world = camera.ScreenToWorldPoint(c.screen);
    EXPECT_NEAR(world.x, c.world.x, 1e-3);
    EXPECT_NEAR(world.y, c.world.y, 1e-3);
    Vec2 back = camera.WorldToScreenPoint(world);
    EXPECT_NEAR(back.x, c.screen.x, 1e-3);
    EXPECT_NEAR(back.y, c.screen.y, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(Aspects, ScreenToWorld,
    ::testing::Values(AspectCase { 540, 960, { 270, 480 }, { 100, 200 } }, // centre is the camera position
        AspectCase { 540, 960, { 0, 0 }, { 100 - 540, 200 - 960 } },       // 9:16: half width 540
        AspectCase { 600, 1200, { 600, 1200 }, { 100 + 480, 200 + 960 } }, // 1:2: half width 480
        AspectCase { 600, 1200, { 150, 900 }, { 100 - 240, 200 + 480 } }));

TEST_F(EngineTest, RaycastHonoursLayersAndActivity)
{
    // Boxes are centred on their object's position, so an unscaled one reaches 50 units to each
    // side.
    auto makeBox = [&](const char* name, int layer, Vec3 position) -> GameObject& {
        GameObject& object = engine->CreateObject(name);
        object.SetLayer(layer);
        object.GetTransform().SetPosition(position);
        auto& box = object.AddComponent<BoxCollider2D>();
        box.size = { 100, 100 };
        return object;
    };
    GameObject& background = makeBox("background", 9, { 0, 0 });
    GameObject& note = makeBox("note", 8, { 20, 0 });
    note.GetTransform().SetLocalScale({ 0.5f, 1, 1 }); // 50 wide: from -5 to 45

    auto hit = [&](Vec2 point, std::uint32_t mask) {
        BoxCollider2D* collider = Physics2D::OverlapPoint(point, mask);
        return collider ? collider->Name() : std::string("none");
    };
    EXPECT_EQ(hit({ 0, 0 }, LayerBit(8)), "note");
    EXPECT_EQ(hit({ -10, 0 }, LayerBit(8)), "none");
    EXPECT_EQ(hit({ -10, 0 }, LayerBit(8) | LayerBit(9)), "background");
    EXPECT_EQ(hit({ 0, 0 }, LayerBit(9)), "background");
    note.SetActive(false);
    EXPECT_EQ(hit({ 0, 0 }, LayerBit(8)), "none");
    // The offset shifts the box away from its object, so it now covers x from 50 to 150: the point
    // at 0 misses and the one at 120 hits.
    background.GetComponent<BoxCollider2D>()->offset = { 100, 0 };
    EXPECT_EQ(hit({ 0, 0 }, LayerBit(9)), "none");
    EXPECT_EQ(hit({ 120, 0 }, LayerBit(9)), "background");

    RaycastHit2D ray = Physics2D::Raycast({ -500, 0 }, { 1, 0 }, 1000, LayerBit(9));
    ASSERT_TRUE(ray);
    // From the start at -500 to the shifted box's left edge at 50.
    EXPECT_NEAR(ray.distance, 550, 1e-3);
}

TEST_F(EngineTest, AKeyPressedAndReleasedBetweenFramesShowsItsPressThenItsRelease)
{
    Input& input = engine->GetInput();
    // F's release and second press each wait for a frame of their own, while J, a different key,
    // shows at once beside F's first press. The last frame is empty because a held key sends no
    // further events.
    input.KeyPress("F");
    input.KeyRelease("F");
    input.KeyPress("F");
    input.KeyPress("J");
    std::vector<std::string> frames;
    for (int frame = 0; frame < 4; ++frame) {
        Step();
        std::string seen;
        for (const KeyEvent& key : input.KeyEvents())
            seen += key.name + (key.pressed ? "+" : "-");
        frames.push_back(seen);
    }
    EXPECT_EQ(frames, (std::vector<std::string> { "F+J+", "F-", "F+", "" }));
}
