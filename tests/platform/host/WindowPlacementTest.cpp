// Where the window opens: inside the display's usable area with its shape kept, at the place it
// was left when that still lies on the display, never below the minimum size; and what the
// preferences remember of it.

#include "platform/host/WindowPlacement.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

using Velto::Platform::Preferences;
using Velto::Platform::WindowPlacement;

TEST(WindowPlacementTest, TheWindowOpensInsideTheDisplayWithItsShapeKept)
{
    struct Case {
        const char* name;
        int width, height;
        // Empty when no earlier place is known, which leaves the window to be centred.
        std::optional<SDL_Point> at;
        SDL_Rect usable;
        SDL_Rect placed;
    };
    const SDL_Rect laptop { 0, 0, 1280, 1024 };
    // Centring halves the space left over: (1280 - 540) / 2 = 370 and (1024 - 960) / 2 = 32. The
    // tall window shrinks by 1024 / 1280 = 0.8, so 720 becomes 576. Under the panel the area's own
    // origin is added: 30 + (1050 - 720) / 2 = 195. A window left at x 1000 would end at 1540,
    // past 1280, so its old place is dropped. In the last row the usable area wins over the
    // minimum.
    const Case cases[] = {
        { "fits: centred", 540, 960, std::nullopt, laptop, { 370, 32, 540, 960 } },
        { "too tall: shrunk, shape kept", 720, 1280, std::nullopt, laptop, { 352, 0, 576, 1024 } },
        { "where it was left", 540, 960, SDL_Point { 100, 40 }, laptop, { 100, 40, 540, 960 } },
        { "left off the display: centred", 540, 960, SDL_Point { 1000, 40 }, laptop, { 370, 32, 540, 960 } },
        { "a usable area below a top panel", 1280, 720, std::nullopt, { 0, 30, 1920, 1050 }, { 320, 195, 1280, 720 } },
        { "below the minimum: made the minimum", 360, 640, std::nullopt, laptop, { 400, 192, 480, 640 } },
        { "a display smaller than the minimum", 540, 960, std::nullopt, { 0, 0, 400, 600 }, { 0, 0, 400, 600 } },
    };
    for (const Case& c : cases) {
        const SDL_Rect placed = WindowPlacement::Fit(c.width, c.height, c.at, c.usable);
        // Field by field, since SDL_Rect is a plain C struct with no == of its own.
        EXPECT_EQ(placed.x, c.placed.x) << c.name;
        EXPECT_EQ(placed.y, c.placed.y) << c.name;
        EXPECT_EQ(placed.w, c.placed.w) << c.name;
        EXPECT_EQ(placed.h, c.placed.h) << c.name;
    }
}

TEST(WindowPlacementTest, NothingIsRememberedUntilAWholeSizeIsStored)
{
    Velto::Testing::TempDir data;
    Preferences prefs(data / "preferences.json");
    EXPECT_FALSE(WindowPlacement::Remembered(prefs));
    // A stored width of 0 has to count as no size, even with a good height beside it.
    prefs.SetInt(WindowPlacement::WIDTH_PREFERENCE_KEY, 0);
    prefs.SetInt(WindowPlacement::HEIGHT_PREFERENCE_KEY, 720);
    EXPECT_FALSE(WindowPlacement::Remembered(prefs)) << "a broken size is no size";
    prefs.SetInt(WindowPlacement::WIDTH_PREFERENCE_KEY, 1280);
    prefs.SetInt(WindowPlacement::X_PREFERENCE_KEY, 12);
    // The y key was never set, and the size is still remembered: only the width and height decide.
    // Nothing is saved to disk either; the values are read back from the same Preferences object.
    const std::optional<SDL_Rect> remembered = WindowPlacement::Remembered(prefs);
    ASSERT_TRUE(remembered);
    EXPECT_EQ(remembered->x, 12);
    EXPECT_EQ(remembered->w, 1280);
    EXPECT_EQ(remembered->h, 720);
}
