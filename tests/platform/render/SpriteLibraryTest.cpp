/*
 * Checks loading sprites from PNG files, from name to drawn pixels, including failed loads and a
 * sprite kept longer than its engine. Each test gets its own temporary assets folder, holding one
 * good and one broken picture, and a harness that reads from it. Sprites are shared by pointer
 * between the library, the renderers and the test, which is what the caching and lifetime tests
 * depend on.
 */
#include "platform/host/Harness.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/render/SpriteRenderer.h"
#include "tests/platform/render/RenderTestScene.h"
#include "tests/support/TempDir.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <fstream>

using namespace Velto::Platform;
using namespace Velto::Testing;

// Sprites from real PNG files in a scratch assets folder.
class SpriteLibraryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::filesystem::create_directories(assets / "Sprites");
        // A 4x2 picture: the left half opaque red, the right half transparent.
        SurfacePtr picture(SDL_CreateRGBSurfaceWithFormat(0, 4, 2, 32, SDL_PIXELFORMAT_RGBA32));
        SDL_Rect left { 0, 0, 2, 2 };
        SDL_FillRect(picture.get(), nullptr, SDL_MapRGBA(picture->format, 0, 0, 0, 0));
        SDL_FillRect(picture.get(), &left, SDL_MapRGBA(picture->format, 255, 0, 0, 255));
        ASSERT_EQ(IMG_SavePNG(picture.get(), (assets / "Sprites" / "half.png").c_str()), 0);
        // This name is found but cannot be decoded, a different failure from a missing file. The
        // temporary stream closes at the end of the statement, so the text is on disk before any
        // load.
        std::ofstream(assets / "Sprites" / "broken.png") << "not a picture";

        HarnessOptions options;
        options.assetsPath = assets.Path();
        harness = std::make_unique<Harness>(options);
    }

    // Declared before the harness so that it is destroyed after it: the folder still exists while
    // the engine shuts down.
    TempDir assets;
    std::unique_ptr<Harness> harness;
};

TEST_F(SpriteLibraryTest, LoadsPngsByNameOnceAndDrawsThemWithAlpha)
{
    Engine& engine = harness->GetEngine();
    SpriteLibrary& sprites = SpriteLibrary::Of(engine);
    auto sprite = sprites.Load("Sprites/half", 1);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->rect.width, 4);
    EXPECT_EQ(sprite->rect.height, 2);
    EXPECT_EQ(sprites.Load("Sprites/half", 1), sprite);

    PixelCamera(engine, Color { 0, 0, 1, 1 });
    SpriteRenderer& renderer = engine.CreateObject("half").AddComponent<SpriteRenderer>();
    renderer.sprite = sprite;
    // The 4x2 picture is stretched over x 220 to 320, so pixel 245 falls in the red half and pixel
    // 295 in the transparent one. Flipping swaps the halves, which turns pixel 295 red.
    renderer.size = { 100, 50 };
    harness->Step();
    PixelBuffer frame = harness->Capture();
    EXPECT_EQ(frame.At(270 - 25, 480), (Rgba { 255, 0, 0, 255 }));
    EXPECT_EQ(frame.At(270 + 25, 480), (Rgba { 0, 0, 255, 255 })) << "the transparent half shows the background";

    renderer.flipX = true;
    harness->Step();
    frame = harness->Capture();
    EXPECT_EQ(frame.At(270 + 25, 480), (Rgba { 255, 0, 0, 255 }));
}

TEST_F(SpriteLibraryTest, MissingAndBrokenPicturesAnswerNullAndLogOnce)
{
    SpriteLibrary& sprites = SpriteLibrary::Of(harness->GetEngine());
    EXPECT_EQ(sprites.Load("Sprites/none"), nullptr);
    // The second request must fail as well, but without a second log entry, so a missing sprite
    // asked for every frame does not flood the log.
    EXPECT_EQ(sprites.Load("Sprites/none"), nullptr);
    EXPECT_EQ(harness->Log().Count("Cannot load sprite 'Sprites/none': no such resource"), 1);
    EXPECT_EQ(sprites.Load("Sprites/broken"), nullptr);
    EXPECT_TRUE(harness->Log().Contains(LogLevel::Error, "Cannot load sprite 'Sprites/broken'"));
    EXPECT_EQ(sprites.Load("../outside"), nullptr);
}

// Game code may keep a sprite after the engine (and its drawing device) is gone; letting go of
// it then must not free the device's texture a second time.
TEST_F(SpriteLibraryTest, ASpriteMayOutliveTheEngine)
{
    auto sprite = SpriteLibrary::Of(harness->GetEngine()).Load("Sprites/half");
    ASSERT_NE(sprite, nullptr);
    PixelCamera(harness->GetEngine());
    harness->GetEngine().CreateObject("s").AddComponent<SpriteRenderer>().sprite = sprite;
    // Drawing a frame puts the picture on the device; without it there would be no device texture
    // that could be freed twice.
    harness->Step();
    // Destroys the engine and its device while the test still holds the sprite. The picture's
    // width must remain readable without them.
    harness.reset();
    EXPECT_EQ(sprite->texture->Width(), 4);
    sprite.reset(); // ASan reports a double free here if the guard fails
}
