// The player's accessibility choice as the renderer applies it to whatever is drawn: the
// high-contrast palette (text at 7:1 or more against its surface, borders on flattened boxes),
// the text scale (every label larger, none past its box or the view) and reduced motion's
// stilled particles, each on the frame after the choice changes.

#include "platform/render/FontLibrary.h"
#include "platform/render/HighContrast.h"
#include "platform/render/Image.h"
#include "platform/render/Label.h"
#include "platform/render/ParticleSystem.h"
#include "tests/platform/render/RenderTestScene.h"
#include "tests/support/HarnessTest.h"

using namespace Velto::Platform;
using namespace Velto::Testing;

namespace {

// Text on any surface of a grid of colours, drawn in the high-contrast palette, reaches 7:1
// against it; without its surface known, light text does, on any surface it could be designed
// on (4.6:1: at 4.5:1 a middle grey takes black or white text alike). The palette keeps light
// surfaces light, darkens veils and leaves glows faint.
TEST(HighContrastPalette, TextReachesSevenToOne)
{
    std::vector<Color> grid;
    // Seven levels per channel, in steps of one sixth, give 343 colours and so 117649 pairs of
    // text and surface. Black, white and the pure hues are all among them.
    constexpr int LEVELS = 7;
    for (int r = 0; r < LEVELS; ++r)
        for (int g = 0; g < LEVELS; ++g)
            for (int b = 0; b < LEVELS; ++b)
                grid.push_back({ r / (LEVELS - 1.0f), g / (LEVELS - 1.0f), b / (LEVELS - 1.0f), 1 });
    const auto name = [](Color c) { return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b); };
    for (Color text : grid)
        for (Color surface : grid) {
            const Color back = HighContrast::Surface(surface);
            // Text is given the surface as designed, while the contrast is measured against the
            // converted surface, which is what ends up behind it on screen.
            ASSERT_GE(ContrastRatio(HighContrast::Text(text, surface), back), HighContrast::TEXT_CONTRAST) << name(text) << " on " << name(surface);
            // The form without a surface is held to the target only for light text that was
            // readable as designed. Dark text, or a pair already too close, gives it nothing to
            // infer the surface from.
            if (Luminance(text) >= HighContrast::LIGHT_LUMINANCE && ContrastRatio(text, surface) >= 4.6f) {
                ASSERT_GE(ContrastRatio(HighContrast::Text(text), back), HighContrast::TEXT_CONTRAST) << name(text) << " on " << name(surface);
            }
        }
    // A surface must stay on its side of the light threshold, so that a light panel does not turn
    // dark or the reverse.
    for (Color surface : grid)
        EXPECT_EQ(Luminance(HighContrast::Surface(surface)) >= HighContrast::LIGHT_SURFACE_LUMINANCE,
            Luminance(surface) >= HighContrast::LIGHT_SURFACE_LUMINANCE);
    // A translucent black gains opacity, from 0.6 to at least 0.85, and gets no border. A faint
    // white keeps its 0.2, since making it opaque would cover what it lies over.
    const Color shield { 0, 0, 0, 0.6f };
    EXPECT_GE(HighContrast::Surface(shield).a, 0.85f) << "a veil hides more of what is behind";
    EXPECT_FALSE(HighContrast::Border(shield));
    const Color glow { 1, 1, 1, 0.2f };
    EXPECT_FLOAT_EQ(HighContrast::Surface(glow).a, 0.2f) << "a glow stays faint";
}

class AccessibilityDrawingTest : public HarnessTest {
protected:
    // The whole choice is replaced, not merged: fields left out take their defaults, so Choose({})
    // switches everything back. The cases step a frame before looking at the result.
    void Choose(Accessibility choice) { GetEngine().SetAccessibility(choice); }

    // Positions are in world space even under a parent: the label on the button at y 300 is given
    // y 300 as well.
    Label& MakeLabel(GameObject* parent, const std::string& text, Vec2 position, float fontSize = 40)
    {
        GameObject& object = GetEngine().CreateObject("label", parent);
        object.GetTransform().SetPosition(position);
        Label& label = object.AddComponent<Label>();
        label.text = text;
        label.fontSize = fontSize;
        label.font = FontLibrary::Of(GetEngine()).Load(FontLibrary::LATIN);
        return label;
    }
    Image& MakeImage(Vec2 centre, Vec2 size, Color color)
    {
        GameObject& object = GetEngine().CreateObject("card");
        object.GetTransform().SetPosition(centre);
        Image& image = object.AddComponent<Image>();
        image.size = size;
        image.color = color;
        // Cards are drawn beneath objects of order 0, so labels and boxes show on top of them. A
        // card that lies on another card needs its order raised.
        image.sortingOrder = -1;
        return image;
    }
};

// The pixel of a world point of the pixel camera (whose origin is the screen's centre).
Rgba PixelAt(const PixelBuffer& frame, Vec2 world) { return frame.At(270 + static_cast<int>(world.x), 480 + static_cast<int>(world.y)); }

TEST_F(AccessibilityDrawingTest, HighContrastRedrawsTheNextFrameInItsPalette)
{
    const Color page = Color::FromRgb(0x1D2B53);
    const Color card = Color::FromRgb(0x4A5FA0);
    const Color tile = Color::FromRgb(0xD3DAEE);
    PixelCamera(GetEngine(), page);
    MakeImage({ 0, 200 }, { 300, 120 }, card);
    Box(GetEngine(), { 0, -200 }, { 100, 100 }, tile);
    Step();
    // This frame is the baseline: it proves that the colours are drawn as designed before the
    // choice is made.
    PixelBuffer before = harness->Capture();
    EXPECT_EQ(PixelAt(before, { 200, 0 }), ToRgba(page));
    EXPECT_EQ(PixelAt(before, { 0, 200 }), ToRgba(card));

    Choose({ .highContrast = true });
    Step();
    PixelBuffer after = harness->Capture();
    // The expected colours come from the same palette functions the renderer is meant to use, so
    // this checks that they are applied. Their values are checked by the palette test.
    EXPECT_EQ(PixelAt(after, { 200, 0 }), ToRgba(HighContrast::Surface(page)));
    EXPECT_LT(Luminance(HighContrast::Surface(card)), 0.02f);
    EXPECT_EQ(PixelAt(after, { 0, 200 }), ToRgba(HighContrast::Surface(card)));
    EXPECT_EQ(PixelAt(after, { 0, -200 }), ToRgba(tile)) << "a light tile is light enough already";
    // The card that now shares the page's black has a light edge, just outside where it was.
    EXPECT_EQ(PixelAt(after, { -151, 200 }), ToRgba(HighContrast::BORDER));
    // The card spans y 140 to 260, so 261 lies just outside it, on the border, and 266 is page
    // again. That keeps the border to at most six units. PixelAt adds half the view, so world (0,
    // 261) is read at pixel (270, 741).
    EXPECT_EQ(PixelAt(after, { 0, 261 }), ToRgba(HighContrast::BORDER));
    EXPECT_EQ(PixelAt(after, { 0, 266 }), ToRgba(HighContrast::Surface(page)));

    Choose({});
    Step();
    // The corner pixel lies far from the card and the tile, so it shows the page alone.
    EXPECT_EQ(harness->Capture().At(0, 0), ToRgba(page)) << "and back";
}

TEST_F(AccessibilityDrawingTest, HighContrastTextIsWhiteYellowOrBlack)
{
    PixelCamera(GetEngine(), Color::FromRgb(0x0B1026));
    Label& muted = MakeLabel(nullptr, "MMMM", { 0, 200 });
    muted.color = Color::FromRgb(0xB8C2D9);
    Label& gold = MakeLabel(nullptr, "MMMM", { 0, 0 });
    gold.color = Color::FromRgb(0xFFB74D);
    Choose({ .highContrast = true });
    Step();
    // The brightest pixel of each label's area is its text's colour.
    const PixelBuffer frame = harness->Capture();
    // Glyph edges are blended with the page, so a single chosen pixel could hold a mixed colour.
    // On a dark page the pixel with the largest channel sum is fully covered by the glyph, and the
    // wide strokes of M make sure that there is one.
    const auto brightest = [&](const Label& label) {
        const Rect area = label.WorldBounds();
        Rgba best {};
        for (int y = static_cast<int>(area.y); y < static_cast<int>(area.y + area.height); ++y)
            for (int x = static_cast<int>(area.x); x < static_cast<int>(area.x + area.width); ++x)
                if (const Rgba p = PixelAt(frame, { static_cast<float>(x), static_cast<float>(y) }); p.r + p.g + p.b > best.r + best.g + best.b)
                    best = p;
        return best;
    };
    // The greyish blue becomes the light text colour and the orange the accent, so a label marked
    // out by its hue stays distinct from plain text.
    EXPECT_EQ(brightest(muted), ToRgba(HighContrast::TEXT_LIGHT));
    EXPECT_EQ(brightest(gold), ToRgba(HighContrast::TEXT_ACCENT));
}

TEST_F(AccessibilityDrawingTest, ScaledTextGrowsYetStaysInsideItsBoxAndTheView)
{
    PixelCamera(GetEngine());
    // The button is the box for the labels parented to it, 220 by 72 units around y 300. Labels
    // without such a parent are held back by the view alone.
    Image& button = MakeImage({ 0, 300 }, { 220, 72 }, Color::FromRgb(0x2F62D0));
    Label& onButton = MakeLabel(&button.GetGameObject(), "Continue", { 0, 300 }, 30);
    Label& free = MakeLabel(nullptr, "Score", { 0, 0 }, 30);
    Label& atEdge = MakeLabel(nullptr, "A long line that reaches the edge", { -260, -200 }, 30);
    atEdge.alignment = HorizontalAlignment::Left;
    Label& wrapped = MakeLabel(&button.GetGameObject(), "one two three four five six seven", { 0, 300 }, 30);
    // The wrapped label needs several lines at size 30, so the height of the box limits it,
    // whereas the single word is limited by the width.
    wrapped.wrapWidth = 200;
    Step();
    // Sizes are taken at full scale first, since the checks after the change are relative to them.
    const Vec2 freeAtFull = free.DrawnSize();
    const Vec2 buttonAtFull = onButton.DrawnSize();

    Choose({ .textScalePercent = 150 });
    Step();
    // With room on every side the free label takes the full factor of 1.5. The tolerance of a few
    // units allows for glyph measures that do not scale exactly.
    EXPECT_NEAR(free.DrawnSize().y, freeAtFull.y * 1.5f, 2);
    EXPECT_NEAR(free.DrawnSize().x, freeAtFull.x * 1.5f, 4);
    // The label on the button has to grow, but by how much is left open, because the box may stop
    // it before 1.5.
    EXPECT_GT(onButton.DrawnSize().x, buttonAtFull.x);
    const Rect box = button.WorldBounds();
    for (const Label* label : { &onButton, &wrapped }) {
        const Rect drawn = label->WorldBounds();
        // Box is tested first to show that the label was fitted to its parent and did not merely
        // happen to lie inside it.
        ASSERT_TRUE(label->Box());
        EXPECT_GE(drawn.x, box.x - 0.01f) << label->text;
        EXPECT_LE(drawn.x + drawn.width, box.x + box.width + 0.01f) << label->text;
        EXPECT_GE(drawn.y, box.y - 0.01f) << label->text;
        EXPECT_LE(drawn.y + drawn.height, box.y + box.height + 0.01f) << label->text;
    }
    const Rect edge = atEdge.WorldBounds();
    // The view is 540 units wide around the origin, so its right edge is at 270. The line starts
    // at -260, which leaves it 530 units.
    EXPECT_LE(edge.x + edge.width, 270.01f) << "inside the view";
    EXPECT_FALSE(atEdge.Box());

    Choose({});
    Step();
    // The size returns exactly, so scaling has to start from the designed size each time and not
    // from the last drawn one.
    EXPECT_EQ(free.DrawnSize(), freeAtFull);
}

// The comparisons are strict, so rectangles that only touch do not overlap: spans 0 to 10 and 10
// to 20 give false.
bool Overlap(const Rect& a, const Rect& b) { return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height; }

// A row as the settings draw it: a name on the left, a button on the right, a caption below.
TEST_F(AccessibilityDrawingTest, ScaledTextKeepsOutOfItsNeighbours)
{
    PixelCamera(GetEngine());
    Image& row = MakeImage({ 0, 0 }, { 460, 120 }, Color::FromRgb(0x1D2B53));
    GameObject& rowObject = row.GetGameObject();
    Image& button = MakeImage({ 150, 20 }, { 140, 56 }, Color::FromRgb(0x2F62D0));
    button.GetGameObject().SetParent(&rowObject, Reparent::KeepWorldPosition);
    button.sortingOrder = 0;
    Label& name = MakeLabel(&rowObject, "Sound buffer", { -210, 20 }, 34);
    name.alignment = HorizontalAlignment::Left;
    Label& caption = MakeLabel(&rowObject, "Smaller is quicker", { -210, -30 }, 22);
    caption.alignment = HorizontalAlignment::Left;
    Step();
    ASSERT_LT(name.WorldBounds().x + name.WorldBounds().width, button.WorldBounds().x) << "fits beside the button as designed";

    Choose({ .textScalePercent = 150 });
    Step(2);
    EXPECT_LE(name.WorldBounds().x + name.WorldBounds().width, button.WorldBounds().x + 0.01f) << "stops at the button";
    EXPECT_FALSE(Overlap(name.WorldBounds(), caption.WorldBounds())) << "the two share the gap between them";
    EXPECT_GT(caption.DrawnSize().y, caption.Footprint().height * 1.2f) << "the caption has room to grow";
}

TEST_F(AccessibilityDrawingTest, ReducedMotionStillsParticlesAtOnce)
{
    PixelCamera(GetEngine());
    ParticleSystem& sparks = GetEngine().CreateObject("sparks").AddComponent<ParticleSystem>();
    sparks.emissionRate = 600;
    sparks.startSize = sparks.endSize = 8;
    Step(10);
    ASSERT_GT(sparks.ParticleCount(), 0);
    // Particles must be both counted and visible before the choice, or the zeros after it would
    // prove nothing.
    ASSERT_GT(CountDiffering(harness->Capture(), 0, 0, 540, 960, ToRgba(Color::Black())), 0);

    Choose({ .reducedMotion = true });
    Step();
    EXPECT_EQ(sparks.ParticleCount(), 0);
    // An explicit burst is suppressed as well as the steady emission, so game code that emits
    // needs no check of its own.
    sparks.Emit(20);
    Step(10);
    EXPECT_EQ(sparks.ParticleCount(), 0);
    EXPECT_TRUE(sparks.IsPlaying()) << "the game's own play and stop are left alone";
    EXPECT_EQ(CountDiffering(harness->Capture(), 0, 0, 540, 960, ToRgba(Color::Black())), 0);
}

} // namespace
