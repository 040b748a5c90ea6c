// The theme's colour pairs, as the screens draw them on one another, keep WCAG 2.1 AA contrast:
// 4.5:1 for text, 3:1 for tiles, marks and buttons; drawn in the high-contrast palette, text
// reaches 7:1 (AAA) and the rest keeps 3:1.

#include "platform/ui/Theme.h"

#include <gtest/gtest.h>

namespace Velto::Platform {
namespace {

using namespace Theme;

// Checks the theme's colours against the contrast floors they must hold, in the normal palette and
// in the high-contrast one. A table of front and back colours, extended with tile and sky
// combinations built in a loop, feeds a parameterized suite, so both of its tests run once for
// each pair. A pair carries its own minimum, and that minimum with the two flags picks the
// high-contrast rule it is judged by. A separate test pins the ratio function itself to known
// values, since the other results rest on it.
struct Pair {
    // Borrowed, not owned: the characters must outlive the test run. It also becomes the last part
    // of the gtest name, so it has to be unique and hold only letters, digits and underscores.
    const char* name;
    Color front;
    Color back;
    float minimum;
    bool button { false }; // a button's face, outlined in high contrast whatever its colour
    bool flat { false };   // filled straight, with no border in high contrast: its surface against the one behind
};

class ThemeContrastTest : public ::testing::TestWithParam<Pair> {};

// The colours go in exactly as the theme defines them, and the comparison has no tolerance: a
// ratio just below the minimum fails.
TEST_P(ThemeContrastTest, MeetsItsMinimum)
{
    const Pair& pair = GetParam();
    EXPECT_GE(ContrastRatio(pair.front, pair.back), pair.minimum) << pair.name;
}

// Three rules, tried in order: text, flat fills, then shapes that may have a border. The first two
// return early, so a pair is measured by one rule only.
TEST_P(ThemeContrastTest, InHighContrastTextReachesSevenToOneAndShapesKeepTheirEdge)
{
    const Pair& pair = GetParam();
    // The minimum doubles as the kind of pair. The exact float comparison works because the table
    // uses the same constant; a text pair given another number would be judged as a shape.
    const bool text = pair.minimum == TEXT_CONTRAST;
    // The palette changes the background too, so ratios are taken against the changed surface,
    // while the text lookup below still gets the original back colour.
    const Color back = HighContrast::Surface(pair.back);
    if (text) {
        EXPECT_GE(ContrastRatio(HighContrast::Text(pair.front, pair.back), back), HighContrast::TEXT_CONTRAST) << pair.name;
        return;
    }
    // This has to come before the border is looked up: a flat pair is drawn without one, and a
    // border colour must not make it pass.
    if (pair.flat) {
        EXPECT_GE(ContrastRatio(HighContrast::Surface(pair.front), back), GRAPHIC_CONTRAST) << pair.name;
        return;
    }
    // A box the palette darkens to the page's black stands out by its border instead.
    const std::optional<Color> border = pair.button ? HighContrast::OutlineOf(pair.front) : HighContrast::Border(pair.front);
    // With a border, only the border has to stand out from the surface behind; without one, the
    // fill must do so itself.
    const float edge = border ? ContrastRatio(*border, back) : ContrastRatio(HighContrast::Surface(pair.front), back);
    EXPECT_GE(edge, GRAPHIC_CONTRAST) << pair.name;
}

// Every sky the tiles can scroll over, as the stars and crowns warm it.
constexpr Color SKIES[] = { PLAY_BACKGROUND_TOP, PLAY_BACKGROUND_BOTTOM, PLAY_BACKGROUND_STAR, PLAY_BACKGROUND_CROWN_1, PLAY_BACKGROUND_CROWN_2,
    PLAY_BACKGROUND_CROWN_3 };

std::vector<Pair> Pairs()
{
    // The flags are positional after the minimum and default to false, so a flat entry spells out
    // "false, true", as LearnLeftBar does.
    std::vector<Pair> pairs {
        { "TextOnBackground", TEXT, BACKGROUND, TEXT_CONTRAST },
        { "MutedTextOnBackground", TEXT_MUTED, BACKGROUND, TEXT_CONTRAST },
        { "MutedTextOnBox", TEXT_MUTED, POPUP_BOX, TEXT_CONTRAST },
        { "TextOnCard", TEXT, CARD, TEXT_CONTRAST },
        { "MutedTextOnCard", TEXT_MUTED_ON_CARD, CARD, TEXT_CONTRAST },
        { "StampOnCard", DONE_STAMP, CARD, TEXT_CONTRAST },
        { "TextOnPrimary", BUTTON_TEXT, BUTTON_PRIMARY, TEXT_CONTRAST },
        { "TextOnSecondary", BUTTON_TEXT, BUTTON_SECONDARY, TEXT_CONTRAST },
        { "TextOnBuy", BUTTON_TEXT, BUTTON_BUY, TEXT_CONTRAST },
        { "TextOnCardButton", BUTTON_TEXT, BUTTON_ON_CARD, TEXT_CONTRAST },
        { "BannerText", BANNER_TEXT, BANNER_HOT, TEXT_CONTRAST },
        { "BannerNewText", BANNER_TEXT, BANNER_NEW, TEXT_CONTRAST },
        { "NewBestOnBackground", NEW_BEST, BACKGROUND, TEXT_CONTRAST },
        { "TitleGoldOnBox", STAR_ON, POPUP_BOX, TEXT_CONTRAST },
        { "PrimaryOnBackground", BUTTON_PRIMARY, BACKGROUND, GRAPHIC_CONTRAST },
        { "SecondaryOnBackground", BUTTON_SECONDARY, BACKGROUND, GRAPHIC_CONTRAST },
        { "PrimaryOnBox", BUTTON_PRIMARY, POPUP_BOX, GRAPHIC_CONTRAST },
        { "SecondaryOnBox", BUTTON_SECONDARY, POPUP_BOX, GRAPHIC_CONTRAST },
        { "BuyOnBox", BUTTON_BUY, POPUP_BOX, GRAPHIC_CONTRAST },
        { "CardOnBackground", CARD, BACKGROUND, GRAPHIC_CONTRAST },
        { "CardButtonOnCard", BUTTON_ON_CARD, CARD, GRAPHIC_CONTRAST, true },
        { "StarOnCard", STAR_ON, CARD, GRAPHIC_CONTRAST },
        { "StarOffOnCard", STAR_OFF, CARD, GRAPHIC_CONTRAST },
        { "CrownOnCard", CROWN_ON, CARD, GRAPHIC_CONTRAST },
        { "BannerOnCard", BANNER_HOT, CARD, GRAPHIC_CONTRAST },
        { "BannerNewOnCard", BANNER_NEW, CARD, GRAPHIC_CONTRAST },
        { "DiamondOnCardButton", DIAMOND, BUTTON_ON_CARD, GRAPHIC_CONTRAST },
        { "DiamondOnBuy", DIAMOND, BUTTON_BUY, GRAPHIC_CONTRAST },
        { "LifeOnBuy", LIFE, BUTTON_BUY, GRAPHIC_CONTRAST },
        { "LifeOnBox", LIFE, POPUP_BOX, GRAPHIC_CONTRAST },
        { "ProgressFillOnTrack", PROGRESS_FILL, PROGRESS_TRACK, GRAPHIC_CONTRAST },
        { "TabMarkOnSecondary", TAB_MARK, BUTTON_SECONDARY, GRAPHIC_CONTRAST },
        { "TextOnField", TEXT, FIELD, TEXT_CONTRAST },
        { "PlaceholderOnField", TEXT_MUTED, FIELD, TEXT_CONTRAST },
        { "FocusRingOnBackground", FOCUS_RING, BACKGROUND, GRAPHIC_CONTRAST },
        { "FocusRingOnBox", FOCUS_RING, POPUP_BOX, GRAPHIC_CONTRAST },
        { "FocusRingOnCard", FOCUS_RING, CARD, GRAPHIC_CONTRAST },
        { "LongTileText", TILE_LONG_TEXT, TILE_LONG, TEXT_CONTRAST },
        { "StartTileText", TILE_START_TEXT, TILE_START, TEXT_CONTRAST },
        { "LearnLeftBar", LEARN_LEFT_HAND, BACKGROUND, GRAPHIC_CONTRAST, false, true },
        { "LearnRightBar", LEARN_RIGHT_HAND, BACKGROUND, GRAPHIC_CONTRAST, false, true },
        { "LearnAccompanimentBar", LEARN_ACCOMPANIMENT, BACKGROUND, GRAPHIC_CONTRAST, false, true },
        { "LearnTextOnLeftBar", LEARN_BAR_TEXT, LEARN_LEFT_HAND, TEXT_CONTRAST },
        { "LearnTextOnRightBar", LEARN_BAR_TEXT, LEARN_RIGHT_HAND, TEXT_CONTRAST },
        { "LearnLeftKeyOnWhite", LEARN_LEFT_KEY, LEARN_WHITE_KEY, GRAPHIC_CONTRAST, false, true },
        { "LearnRightKeyOnWhite", LEARN_RIGHT_KEY, LEARN_WHITE_KEY, GRAPHIC_CONTRAST, false, true },
        { "LearnPlayedKeyOnWhite", LEARN_PLAYED_KEY, LEARN_WHITE_KEY, GRAPHIC_CONTRAST, false, true },
        { "LearnWrongKeyOnWhite", LEARN_WRONG_KEY, LEARN_WHITE_KEY, GRAPHIC_CONTRAST, false, true },
        { "LearnWrongStripe", LEARN_WRONG_STRIPE, LEARN_WRONG_KEY, GRAPHIC_CONTRAST, false, true },
        { "LearnKeyText", LEARN_KEY_TEXT, LEARN_WHITE_KEY, TEXT_CONTRAST },
        { "LearnComputerKeyText", BUTTON_PRIMARY, LEARN_WHITE_KEY, TEXT_CONTRAST },
        { "LearnWhiteKeyOnBlack", LEARN_WHITE_KEY, LEARN_BLACK_KEY, GRAPHIC_CONTRAST, false, true },
        { "LearnLoopOnTrack", LEARN_LOOP, PROGRESS_TRACK, GRAPHIC_CONTRAST },
    };
    // Matched to SKIES by position, so both arrays need the same length and order.
    const char* skyNames[] = { "Top", "Bottom", "Star", "Crown1", "Crown2", "Crown3" };
    static std::vector<std::string> names; // the table's names live as long as the test program
    // Pairs keep pointers into these strings, and a reallocation would leave them dangling. Six
    // skies times four tiles is 24 names, which fits the reserve; another kind of tile needs the 4
    // raised.
    names.reserve(std::size(SKIES) * 4);
    for (std::size_t i = 0; i < std::size(SKIES); ++i)
        for (const auto& [what, tile] : { std::pair { "Tile", TILE }, std::pair { "LongTile", TILE_LONG }, std::pair { "StartTile", TILE_START },
                 std::pair { "DiamondTile", TILE_DIAMOND } }) {
            // For example, "LongTile" over the fifth sky becomes "LongTileOnSkyCrown2".
            names.push_back(std::string(what) + "OnSky" + skyNames[i]);
            pairs.push_back({ names.back().c_str(), tile, SKIES[i], GRAPHIC_CONTRAST });
        }
    return pairs;
}

// The generator replaces gtest's numeric suffixes, so a failing pair can be found, or filtered
// for, by name.
INSTANTIATE_TEST_SUITE_P(Pairs, ThemeContrastTest, ::testing::ValuesIn(Pairs()), [](const auto& info) { return std::string(info.param.name); });

TEST(ThemeContrast, RatioMatchesTheDefinition)
{
    // The two ends of the scale: (1 + 0.05) / (0 + 0.05) = 21 for black on white, and 1 for a
    // colour on itself.
    EXPECT_NEAR(ContrastRatio(Color::Black(), Color::White()), 21.0f, 1e-3f);
    // This grey has a relative luminance of about 0.184, so 1.05 / 0.234 gives about 4.48, just
    // short of the 4.5 for text. A ratio computed without undoing the sRGB curve would miss it.
    EXPECT_NEAR(ContrastRatio(Color::FromRgb(0x777777), Color::White()), 4.48f, 0.01f);
    EXPECT_FLOAT_EQ(ContrastRatio(TEXT, TEXT), 1.0f);
}

} // namespace
} // namespace Velto::Platform
