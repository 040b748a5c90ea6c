#include "platform/render/FontLibrary.h"
#include "platform/render/Font.h"
#include "platform/render/Label.h"
#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"
#include "platform/render/TextCache.h"
#include "tests/platform/render/RenderTestScene.h"
#include "tests/support/HarnessTest.h"

#include <SDL_ttf.h>

#include <map>

using namespace Velto::Platform;
using namespace Velto::Testing;

namespace {

// Makes a label of size 40, the size the thresholds in these tests are chosen for. A null font
// name leaves the label's font unset, so drawing has to choose one. A name that does not resolve
// also gives a null font, which the caller has to check for.
Label& MakeLabel(Engine& engine, const std::string& text, const char* font, Vec2 position = {})
{
    GameObject& object = engine.CreateObject("label");
    object.GetTransform().SetPosition(position);
    Label& label = object.AddComponent<Label>();
    label.text = text;
    label.fontSize = 40;
    if (font)
        label.font = FontLibrary::Of(engine).Load(font);
    return label;
}

} // namespace

struct ScriptCase {
    const char* name;
    const char* text;
    const char* font;
};

class LabelScripts : public HarnessTest, public ::testing::WithParamInterface<ScriptCase> {};

// Each script the game's languages need draws glyphs in its own font, not empty boxes: the
// font has every character, and the label's area gets plenty of ink.
TEST_P(LabelScripts, DrawsPixelsForTheScript)
{
    const ScriptCase& c = GetParam();
    PixelCamera(GetEngine());
    Label& label = MakeLabel(GetEngine(), c.text, c.font);
    // Stops the test here on a null font, because the next check dereferences it.
    ASSERT_NE(label.font, nullptr) << c.font << " does not resolve";
    EXPECT_TRUE(label.font->Covers(c.text));
    Step();

    // A fallback font would leave ink too, so the pixel count alone could not show that the
    // requested font did the drawing.
    EXPECT_EQ(label.DrawnFont(), label.font);
    Vec2 size = label.DrawnSize();
    EXPECT_GT(size.x, 40);
    EXPECT_GT(size.y, 30);
    PixelBuffer frame = harness->Capture();
    // The text is centred on the screen's centre, so its box reaches half the drawn size each way
    // from (270, 480). The casts drop fractions, which can leave out a thin edge but never reaches
    // beyond the box.
    const int ink = CountDiffering(frame, 270 - static_cast<int>(size.x / 2), 480 - static_cast<int>(size.y / 2), 270 + static_cast<int>(size.x / 2),
        480 + static_cast<int>(size.y / 2), ToRgba(Color::Black()));
    EXPECT_GT(ink, 200);
    EXPECT_EQ(CountDiffering(frame, 0, 0, 540, 400, ToRgba(Color::Black())), 0); // nothing outside the text's place
}

INSTANTIATE_TEST_SUITE_P(Languages, LabelScripts,
    ::testing::Values(ScriptCase { "English", "Pellora", FontLibrary::LATIN }, ScriptCase { "Vietnamese", "Tiếng Việt", FontLibrary::LATIN },
        ScriptCase { "Russian", "Русский", FontLibrary::LATIN }, ScriptCase { "Japanese", "日本語のうた", FontLibrary::JAPANESE },
        ScriptCase { "Korean", "한국어 노래", FontLibrary::KOREAN }),
    [](const auto& info) { return std::string(info.param.name); });

// The first label names a font without Japanese characters and the second names none at all.
// DrawnFont tells which font was really used, and that is known only after a frame has been drawn.
TEST_F(HarnessTest, TextTheFontLacksFallsBackToAFontThatHasIt)
{
    PixelCamera(GetEngine());
    Label& japanese = MakeLabel(GetEngine(), "ピアノ", FontLibrary::LATIN);
    Label& plain = MakeLabel(GetEngine(), "Piano", nullptr, { 0, 200 });
    Step();
    ASSERT_NE(japanese.DrawnFont(), nullptr);
    EXPECT_EQ(japanese.DrawnFont()->Name(), FontLibrary::JAPANESE);
    ASSERT_NE(plain.DrawnFont(), nullptr);
    EXPECT_EQ(plain.DrawnFont()->Name(), FontLibrary::LATIN);
    EXPECT_GT(japanese.DrawnSize().x, 0);
}

struct AlignmentCase {
    HorizontalAlignment horizontal;
    VerticalAlignment vertical;
    // World y points up. Left and top alignment put the position at the text's top left corner, so
    // the text's centre is half a width to the right (+0.5) and half a height down (-0.5).
    Vec2 expectedCentreOffset; // in units of the drawn size, from the label's position
};

class LabelAlignment : public HarnessTest, public ::testing::WithParamInterface<AlignmentCase> {};

TEST_P(LabelAlignment, PlacesTheTextAroundThePosition)
{
    const AlignmentCase& c = GetParam();
    PixelCamera(GetEngine());
    Label& label = MakeLabel(GetEngine(), "MMMM", FontLibrary::LATIN);
    label.alignment = c.horizontal;
    label.verticalAlignment = c.vertical;
    Step();

    // The ink's bounding box centre, against where the alignment puts the text's box.
    PixelBuffer frame = harness->Capture();
    // The box starts inside out, so the first bright pixel sets all four sides; a maxX still at -1
    // means that nothing was drawn.
    int minX = frame.width, maxX = -1, minY = frame.height, maxY = -1;
    for (int y = 0; y < frame.height; ++y)
        for (int x = 0; x < frame.width; ++x)
            if (frame.At(x, y).r > 128) {
                minX = std::min(minX, x), maxX = std::max(maxX, x);
                minY = std::min(minY, y), maxY = std::max(maxY, y);
            }
    ASSERT_GE(maxX, 0) << "no text drawn";
    Vec2 size = label.DrawnSize();
    // With left alignment and text 120 pixels wide, the centre is expected at 270 + 0.5 * 120 =
    // 330.
    const float expectedX = 270 + c.expectedCentreOffset.x * size.x;
    const float expectedY = 480 + c.expectedCentreOffset.y * size.y;
    EXPECT_NEAR((minX + maxX) / 2.0f, expectedX, size.x * 0.1f);
    EXPECT_NEAR((minY + maxY) / 2.0f, expectedY, size.y * 0.25f); // glyphs sit off the line box's centre
}

INSTANTIATE_TEST_SUITE_P(Cases, LabelAlignment,
    ::testing::Values(AlignmentCase { HorizontalAlignment::Center, VerticalAlignment::Middle, { 0, 0 } },
        AlignmentCase { HorizontalAlignment::Left, VerticalAlignment::Top, { 0.5f, -0.5f } },
        AlignmentCase { HorizontalAlignment::Right, VerticalAlignment::Bottom, { -0.5f, 0.5f } }));

// The size of the text cache stands for the number of renderings made. Three unchanged frames and
// a new colour leave it at 1; the new text adds a second entry and the new font size a third, with
// the earlier entries still counted.
TEST_F(HarnessTest, ALabelRendersAgainOnlyWhenItsTextOrSizeChanges)
{
    PixelCamera(GetEngine());
    Label& label = MakeLabel(GetEngine(), "Score 10", FontLibrary::LATIN);
    TextCache& texts = harness->GetRenderer()->Texts();
    Step(3);
    EXPECT_EQ(texts.Size(), 1u);

    label.color = Color { 1, 0, 0, 1 };
    Step();
    EXPECT_EQ(texts.Size(), 1u) << "a colour change must not render the text again";
    // The recoloured label must still be on the screen; an unchanged cache would also be seen if
    // nothing were drawn.
    EXPECT_GT(CountDiffering(harness->Capture(), 200, 440, 340, 520, ToRgba(Color::Black())), 0);
    EXPECT_EQ(harness->Capture().At(0, 0), ToRgba(Color::Black()));

    label.text = "Score 11";
    Step();
    label.fontSize = 20;
    Step();
    EXPECT_EQ(texts.Size(), 3u);
}

// A font opens its face once and sets it to each size asked for: going back to a size gives
// the same metrics as the first time.
TEST_F(HarnessTest, OneFaceServesEverySize)
{
    const std::shared_ptr<Font> font = FontLibrary::Of(GetEngine()).Load(FontLibrary::LATIN);
    ASSERT_NE(font, nullptr);
    const int sizes[] = { 20, 40, 80, 20, 40 };
    std::map<int, int> heights;
    TTF_Font* first = font->AtSize(sizes[0]);
    for (int pixels : sizes) {
        // Every call returns the same face set to a new size, so a pointer kept from an earlier
        // call changes along with it. The height has to be read before the next call.
        TTF_Font* face = font->AtSize(pixels);
        ASSERT_EQ(face, first) << pixels;
        const int height = TTF_FontHeight(face);
        // The second 20 and the second 40 are not added; the iterator then points to the height
        // stored the first time, which must match.
        if (auto [it, added] = heights.emplace(pixels, height); !added)
            EXPECT_EQ(it->second, height) << pixels;
    }
    EXPECT_LT(heights[20], heights[40]);
    EXPECT_LT(heights[40], heights[80]);
}

// Pictures that can be made again (drawn shapes, rendered text) are held once, on the device,
// and made again for a new device; a picture that cannot keeps its pixels in memory.
TEST_F(HarnessTest, RemakablePicturesAreHeldOnceAndMadeAgainForANewDevice)
{
    // A stand-alone drawing device that renders into a surface in memory. Members are destroyed in
    // reverse order, so the token goes first, then the renderer, and last the surface it draws
    // into.
    struct Device {
        SurfacePtr target { SDL_CreateRGBSurfaceWithFormat(0, 200, 100, 32, SDL_PIXELFORMAT_ARGB8888) };
        SdlRendererPtr renderer { SDL_CreateSoftwareRenderer(target.get()) };
        DeviceToken token { std::make_shared<int>(0) };
    };
    TextCache texts;
    const auto font = FontLibrary::Of(GetEngine()).Load(FontLibrary::LATIN);
    const struct {
        const char* name;
        std::shared_ptr<Texture> texture;
        bool remade;
    } cases[] = {
        { "shape", MakeRoundedRectSprite(48, 32, 6)->texture, true },
        { "text", texts.Get(font, 40, 0, HorizontalAlignment::Center, "Pellora"), true },
        { "picture", std::make_shared<Texture>(SurfacePtr(SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888))), false },
    };
    for (const auto& c : cases) {
        ASSERT_NE(c.texture, nullptr) << c.name;
        const int width = c.texture->Width(), height = c.texture->Height();
        Device first;
        ASSERT_NE(c.texture->On(first.renderer.get(), first.token), nullptr) << c.name;
        // After the upload, a picture that can be remade must have no surface left in memory,
        // while the plain picture must still have one, its only source for a later device.
        EXPECT_EQ(c.texture->Surface() == nullptr, c.remade) << c.name;
        first.token.reset();
        // Destroying an SDL renderer also destroys its textures, so the pointer obtained from the
        // first device is dead from here on and the second device needs a texture of its own.
        first.renderer.reset();

        Device second;
        SDL_Texture* copy = c.texture->On(second.renderer.get(), second.token);
        ASSERT_NE(copy, nullptr) << c.name;
        EXPECT_EQ(c.texture->Width(), width) << c.name;
        EXPECT_EQ(c.texture->Height(), height) << c.name;
        // The plain picture's surface was never painted, so it has no ink to look for.
        if (!c.remade)
            continue;
        // Null rectangles stretch the texture over the whole 200x100 target. Presenting carries
        // out any queued drawing, so it must come before the pixels are read.
        SDL_RenderCopy(second.renderer.get(), copy, nullptr, nullptr);
        SDL_RenderPresent(second.renderer.get());
        int ink = 0;
        const auto* pixels = static_cast<const std::uint32_t*>(second.target->pixels);
        // The mask drops the alpha byte, so opaque black does not count as ink. Using one index
        // for all rows relies on 32-bit rows having no padding between them.
        for (int i = 0; i < second.target->w * second.target->h; ++i)
            ink += (pixels[i] & 0x00FFFFFF) != 0;
        EXPECT_GT(ink, 500) << c.name << " was not drawn again";
    }
}

TEST_F(HarnessTest, FontNamesResolveOrWarn)
{
    FontLibrary& fonts = FontLibrary::Of(GetEngine());
    for (const char* name : { FontLibrary::LATIN, FontLibrary::JAPANESE, FontLibrary::KOREAN })
        EXPECT_NE(fonts.Load(name), nullptr) << name;
    // Comparing the pointers shows that both calls give the same font object, not two equal ones.
    EXPECT_EQ(fonts.Load(FontLibrary::LATIN), fonts.Load(FontLibrary::LATIN)); // cached
    EXPECT_EQ(fonts.Load("Fonts/fontKlingon"), nullptr);
    EXPECT_TRUE(harness->Log().Contains(LogLevel::Warning, "Font 'Fonts/fontKlingon' is neither among the resources nor installed"));
}

TEST_F(HarnessTest, WrappedTextBreaksIntoLinesWithinItsWidth)
{
    PixelCamera(GetEngine());
    Label& line = MakeLabel(GetEngine(), "one two three four five six", FontLibrary::LATIN);
    Label& wrapped = MakeLabel(GetEngine(), "one two three four five six", FontLibrary::LATIN, { 0, 200 });
    wrapped.wrapWidth = 150;
    Label& broken = MakeLabel(GetEngine(), "first\nsecond", FontLibrary::LATIN, { 0, -200 });
    Step();
    EXPECT_LE(wrapped.DrawnSize().x, 150);
    // The unwrapped label is the measure for one line: more than 2.5 times its height needs at
    // least three lines, and the 1.5 below needs the line break to give two.
    EXPECT_GT(wrapped.DrawnSize().y, line.DrawnSize().y * 2.5f);
    EXPECT_GT(broken.DrawnSize().y, line.DrawnSize().y * 1.5f);
}

TEST_F(HarnessTest, TextWiderThanItsLimitIsDrawnSmallerToFit)
{
    PixelCamera(GetEngine());
    Label& free = MakeLabel(GetEngine(), "In the Hall of the Mountain King", FontLibrary::LATIN);
    Label& fitted = MakeLabel(GetEngine(), "In the Hall of the Mountain King", FontLibrary::LATIN, { 0, 200 });
    fitted.maxWidth = 300;
    Label& narrow = MakeLabel(GetEngine(), "Ode", FontLibrary::LATIN, { 0, -200 });
    narrow.maxWidth = 300;
    Step();
    // If the free text were not wider than 300, the limit would never act and the checks below
    // would prove nothing.
    ASSERT_GT(free.DrawnSize().x, 300);
    EXPECT_NEAR(fitted.DrawnSize().x, 300, 0.5f);
    // Both sides shrink by the same factor: text of 600x50 limited to 300 must come out as 300x25.
    EXPECT_NEAR(fitted.DrawnSize().y, free.DrawnSize().y * 300 / free.DrawnSize().x, 0.5f) << "shrunk whole, not squeezed";
    const Vec2 shortText = narrow.DrawnSize();
    // A limit of 0 means no limit, which gives the text's natural size to compare with.
    narrow.maxWidth = 0;
    Step();
    EXPECT_EQ(narrow.DrawnSize(), shortText) << "text within its limit keeps its size";
}

// An outlined label draws an edge of its outline colour round its glyphs from the same rendered
// text, and nothing of the edge far from them.
TEST_F(HarnessTest, AnOutlineEdgesTheGlyphsFromTheSameRenderedText)
{
    PixelCamera(GetEngine());
    Label& label = MakeLabel(GetEngine(), "Score 10", FontLibrary::LATIN);
    label.outline = Color { 0, 1, 0, 1 };
    Step();
    const PixelBuffer frame = harness->Capture();
    const Rgba green = ToRgba(Color { 0, 1, 0, 1 });
    int edge = 0;
    for (int y = 440; y < 520; ++y)
        for (int x = 180; x < 360; ++x)
            edge += frame.At(x, y) == green ? 1 : 0;
    EXPECT_GT(edge, 50);
    EXPECT_GT(CountDiffering(frame, 200, 440, 340, 520, green), edge) << "the text itself stays white over its edge";
    EXPECT_EQ(harness->GetRenderer()->Texts().Size(), 1u);
    EXPECT_EQ(frame.At(0, 0), ToRgba(Color::Black()));
}
