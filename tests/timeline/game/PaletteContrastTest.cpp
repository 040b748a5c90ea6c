// Both games' menu palettes, the tile game's (Theme::MENU_PALETTE) and the timeline game's
// (TimelineLook::PALETTE), are held to the same rules, pair by pair as their screens draw them:
// text 4.5:1 against what it sits on, a button's face, a card and a bar's fill 3:1; drawn in the
// high-contrast palette, text reaches 7:1 and the shapes keep an edge of 3:1.

#include "platform/ui/Theme.h"
#include "timeline/game/TimelineLook.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace Velto::Platform {
namespace {

using namespace Theme;

enum class Kind { Text, Button, Shape };

struct Rule {
    const char* name;
    Color Palette::*front;
    Color Palette::*back;
    Kind kind;
};

// What the menus of both games draw on one another.
constexpr Rule SHARED[] = {
    { "TextOnBackground", &Palette::text, &Palette::background, Kind::Text },
    { "TextOnBox", &Palette::text, &Palette::box, Kind::Text },
    { "TextOnCard", &Palette::text, &Palette::card, Kind::Text },
    { "MutedTextOnBackground", &Palette::textMuted, &Palette::background, Kind::Text },
    { "MutedTextOnBox", &Palette::textMuted, &Palette::box, Kind::Text },
    { "MutedTextOnCard", &Palette::textMutedOnCard, &Palette::card, Kind::Text },
    { "AccentOnBackground", &Palette::accent, &Palette::background, Kind::Text },
    { "AccentOnBox", &Palette::accent, &Palette::box, Kind::Text },
    { "TextOnPrimary", &Palette::buttonText, &Palette::buttonPrimary, Kind::Text },
    { "TextOnSecondary", &Palette::buttonText, &Palette::buttonSecondary, Kind::Text },
    { "TextOnReward", &Palette::buttonText, &Palette::buttonReward, Kind::Text },
    { "TextOnCardButton", &Palette::buttonText, &Palette::buttonOnCard, Kind::Text },
    { "PrimaryOnBackground", &Palette::buttonPrimary, &Palette::background, Kind::Button },
    { "PrimaryOnBox", &Palette::buttonPrimary, &Palette::box, Kind::Button },
    { "SecondaryOnBackground", &Palette::buttonSecondary, &Palette::background, Kind::Button },
    { "SecondaryOnBox", &Palette::buttonSecondary, &Palette::box, Kind::Button },
    { "RewardOnBackground", &Palette::buttonReward, &Palette::background, Kind::Button },
    { "CardButtonOnCard", &Palette::buttonOnCard, &Palette::card, Kind::Button },
    { "CardOnBackground", &Palette::card, &Palette::background, Kind::Shape },
    { "ProgressFillOnTrack", &Palette::progressFill, &Palette::progressTrack, Kind::Shape },
};

// What only the timeline game's screens draw: its song list's rows, cards that are buttons, on
// the list's box.
constexpr Rule TIMELINE_ONLY[] = {
    { "SongRowOnBox", &Palette::card, &Palette::box, Kind::Button },
};

struct Case {
    std::string name;
    Color front;
    Color back;
    Kind kind;
};

std::vector<Case> Cases()
{
    std::vector<Case> cases;
    const auto add = [&](const char* palette, const Palette& colours, const auto& rules) {
        for (const Rule& rule : rules)
            cases.push_back({ std::string(palette) + "_" + rule.name, colours.*rule.front, colours.*rule.back, rule.kind });
    };
    add("Menus", MENU_PALETTE, SHARED);
    add("Timeline", Ovo::TimelineLook::PALETTE, SHARED);
    add("Timeline", Ovo::TimelineLook::PALETTE, TIMELINE_ONLY);
    return cases;
}

void PrintTo(const Case& pair, std::ostream* out) { *out << pair.name; }

class PaletteContrastTest : public ::testing::TestWithParam<Case> {};

TEST_P(PaletteContrastTest, MeetsTheThemesMinimum)
{
    const Case& pair = GetParam();
    EXPECT_GE(ContrastRatio(pair.front, pair.back), pair.kind == Kind::Text ? TEXT_CONTRAST : GRAPHIC_CONTRAST);
}

TEST_P(PaletteContrastTest, InHighContrastTextReachesSevenToOneAndShapesKeepTheirEdge)
{
    const Case& pair = GetParam();
    const Color back = HighContrast::Surface(pair.back);
    if (pair.kind == Kind::Text) {
        EXPECT_GE(ContrastRatio(HighContrast::Text(pair.front, pair.back), back), HighContrast::TEXT_CONTRAST);
        return;
    }
    // A surface the palette darkens to the page's black stands out by its border instead.
    const std::optional<Color> border = pair.kind == Kind::Button ? HighContrast::OutlineOf(pair.front) : HighContrast::Border(pair.front);
    EXPECT_GE(border ? ContrastRatio(*border, back) : ContrastRatio(HighContrast::Surface(pair.front), back), GRAPHIC_CONTRAST);
}

INSTANTIATE_TEST_SUITE_P(Pairs, PaletteContrastTest, ::testing::ValuesIn(Cases()), [](const auto& info) { return info.param.name; });

} // namespace
} // namespace Velto::Platform
