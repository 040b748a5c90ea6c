/*
 * Checks partly filled images by stepping one frame and reading back the captured pixels. One
 * parameterised test counts the filled pixels and averages their position along the fill axis, so
 * it proves both how much is filled and from which side. A second test proves which part of a
 * sprite's picture is visible. The pixel positions depend on PixelCamera, where one world unit is
 * one pixel, and on a 540x960 screen with its centre at (270, 480) and y counted upward.
 */
#include "platform/render/Image.h"
#include "tests/platform/render/RenderTestScene.h"
#include "tests/support/HarnessTest.h"

using namespace Velto::Platform;
using namespace Velto::Testing;

struct FillCase {
    const char* name;
    FillMethod method;
    FillOrigin origin;
    float amount;
    bool withSprite;
};

class ImageFill : public HarnessTest, public ::testing::WithParamInterface<FillCase> {};

// A 200x100 image (centred on the screen) shows `amount` of its area, starting at the side
// the origin names; the rest of its rectangle stays background.
TEST_P(ImageFill, DrawsTheFilledFractionFromItsOrigin)
{
    const FillCase& c = GetParam();
    PixelCamera(GetEngine());
    GameObject& object = GetEngine().CreateObject("bar");
    Image& image = object.AddComponent<Image>();
    image.size = { 200, 100 };
    image.color = Color { 0, 1, 0, 1 };
    image.fillMethod = c.method;
    image.fillOrigin = c.origin;
    image.fillAmount = c.amount;
    if (c.withSprite)
        image.sprite = SpriteLibrary::Of(GetEngine()).RoundedRect(200, 100, 0, 1);
    Step();

    PixelBuffer frame = harness->Capture();
    const int left = 270 - 100, bottom = 480 - 50;
    // Without a fill method the amount is ignored, so 0.3 still expects the whole area; with one,
    // 1.7 is clamped to 1.
    const float expected = std::clamp(c.method == FillMethod::None ? 1.0f : c.amount, 0.0f, 1.0f);
    int filled = 0;
    float sum = 0; // along the fill axis, to find where the filled part lies
    for (int y = bottom; y < bottom + 100; ++y)
        for (int x = left; x < left + 200; ++x)
            if (frame.At(x, y).g > 128) {
                ++filled;
                sum += c.method == FillMethod::Vertical ? (y - bottom) / 100.0f : (x - left) / 200.0f;
            }
    EXPECT_NEAR(filled / 20000.0f, expected, 0.02f);
    // An empty image has no pixels to average and would divide by zero, and a full one has its
    // centre at 0.5 from either side, so neither says anything about the origin. Otherwise 0.25
    // from the start centres on 0.125, and 0.6 from the end on 1 - 0.3 = 0.7.
    if (filled > 0 && expected < 1) {
        const float centre = sum / filled; // 0..1 along the axis
        const float expectedCentre = c.origin == FillOrigin::Start ? expected / 2 : 1 - expected / 2;
        EXPECT_NEAR(centre, expectedCentre, 0.02f);
    }
    EXPECT_EQ(CountDiffering(frame, 0, 0, 540, bottom - 1, ToRgba(Color::Black())), 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, ImageFill,
    ::testing::Values(FillCase { "noFillIgnoresAmount", FillMethod::None, FillOrigin::Start, 0.3f, false },
        FillCase { "horizontalFromLeft", FillMethod::Horizontal, FillOrigin::Start, 0.25f, false },
        FillCase { "horizontalFromRight", FillMethod::Horizontal, FillOrigin::End, 0.6f, true },
        FillCase { "verticalFromBottom", FillMethod::Vertical, FillOrigin::Start, 0.3f, true },
        FillCase { "verticalFromTop", FillMethod::Vertical, FillOrigin::End, 0.75f, false },
        FillCase { "empty", FillMethod::Horizontal, FillOrigin::Start, 0.0f, true },
        FillCase { "overfullIsClamped", FillMethod::Vertical, FillOrigin::Start, 1.7f, true }),
    [](const auto& info) { return std::string(info.param.name); });

// A sprite's picture is cut, not squeezed: the visible half of a half-filled bar shows the
// picture's own half.
TEST_F(HarnessTest, AFilledSpriteShowsItsOwnPartOfThePicture)
{
    PixelCamera(GetEngine());
    // Left half red, right half blue, 100x10 pixels.
    SurfacePtr picture(SDL_CreateRGBSurfaceWithFormat(0, 100, 10, 32, SDL_PIXELFORMAT_RGBA32));
    SDL_Rect leftHalf { 0, 0, 50, 10 }, rightHalf { 50, 0, 50, 10 };
    SDL_FillRect(picture.get(), &leftHalf, SDL_MapRGBA(picture->format, 255, 0, 0, 255));
    SDL_FillRect(picture.get(), &rightHalf, SDL_MapRGBA(picture->format, 0, 0, 255, 255));
    Image& image = GetEngine().CreateObject("bar").AddComponent<Image>();
    image.sprite = MakeSprite("halves", std::make_shared<Texture>(std::move(picture)), 1);
    image.size = { 200, 20 };
    image.fillMethod = FillMethod::Horizontal;
    image.fillOrigin = FillOrigin::End;
    image.fillAmount = 0.5f;
    Step();
    PixelBuffer frame = harness->Capture();
    // The image spans x 170 to 370 and the fill from its end covers 270 to 370. Pixel 320 is three
    // quarters along, which is column 75 of the picture, in the blue half; pixel 220 lies in the
    // unfilled half and stays background.
    EXPECT_EQ(frame.At(270 + 50, 480), (Rgba { 0, 0, 255, 255 }));
    EXPECT_EQ(frame.At(270 - 50, 480), (Rgba { 0, 0, 0, 255 }));
}
