#pragma once
// The headless harness with a UI canvas: a black world camera under the canvas camera, so a
// captured frame shows only what the UI drew. Taps go to the screen pixel where a widget is
// drawn, found through the canvas camera, so they travel the same road a player's finger does.

#include "platform/engine/Camera.h"
#include "platform/render/Canvas.h"
#include "platform/render/PixelBuffer.h"
#include "platform/render/Renderer.h"
#include "tests/support/HarnessTest.h"

#include <cmath>

namespace Velto::Testing {

class UiTest : public HarnessTest {
protected:
    void SetUp() override { BootUi(); }

    void BootUi(int width = 540, int height = 960)
    {
        Boot(width, height);
        Platform::Camera& world = GetEngine().CreateObject("Main Camera").AddComponent<Platform::Camera>();
        world.backgroundColor = Platform::Color::Black();
        world.cullingMask = 0;
        canvas = &Platform::CreateCanvasCamera(GetEngine());
    }

    Platform::Vec2 ScreenOf(Platform::Vec2 world) const { return canvas->WorldToScreenPoint(world); }
    Platform::Vec2 ScreenOf(const Platform::GameObject& object) const { return ScreenOf(object.GetTransform().Position().XY()); }
    // A tap: the finger is down for one frame and up on the next.
    void TapAt(Platform::Vec2 screen)
    {
        harness->Tap(screen);
        Step(2);
    }
    void Tap(const Platform::GameObject& object) { TapAt(ScreenOf(object)); }
    // A press that moves by `distance` pixels over `frames` frames, then lifts (or not).
    void Drag(Platform::Vec2 from, Platform::Vec2 distance, int frames, bool lift = true)
    {
        harness->Down(0, from);
        Step();
        for (int i = 1; i <= frames; ++i) {
            harness->Move(0, from + distance * (static_cast<float>(i) / frames));
            Step();
        }
        if (lift) {
            harness->Up(0, from + distance);
            Step();
        }
    }

    Platform::Rgba PixelAt(Platform::Vec2 screen)
    {
        Platform::PixelBuffer frame = harness->Capture();
        return frame.At(static_cast<int>(std::lround(screen.x)), static_cast<int>(std::lround(screen.y)));
    }

    Platform::Camera* canvas { nullptr };
};

} // namespace Velto::Testing
