// Every progress screen drawn at the window shapes the game supports (9:16, 9:19.5, 3:4, 16:9,
// 16:10 and 21:9) in each of the five languages, with the catalog's longest song names and every
// achievement's text: no label leaves the window, none is cut (wider or taller than the room it
// was given, after shrinking), and none overlaps another. The frames are saved as PNG files in
// the build folder (screens/<size>/<language>-<screen>.png) for a person to look at.

#include "content/GameManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/render/ClipRect.h"
#include "platform/render/Label.h"
#include "platform/ui/Localization.h"
#include "platform/ui/ScrollList.h"
#include "progression/HighScoreManager.h"
#include "progression/ProfileHelper.h"
#include "tests/support/GameStart.h"
#include "tests/support/HarnessTest.h"
#include "tilegame/play/Counter.h"
#include "tilegame/screens/progress/AchievementListSceneController.h"
#include "tilegame/screens/progress/ScreenParts.h"
#include "tilegame/screens/progress/SongListView.h"
#include "tilegame/screens/progress/UnlockSongPopupController.h"

#include <filesystem>
#include <sstream>

namespace Velto::Testing {
namespace {

using namespace Velto::Pellora;
using Platform::GameObject;
using Platform::Label;
using Platform::Rect;

// The name serves twice, as the test's suffix and as the folder the pictures of this shape go to.
struct WindowShape {
    const char* name;
    int width;
    int height;
};

// One test per window shape, each going through all the languages. BootIn starts the game afresh
// for a language, CheckAndSave gathers the visible labels of one scene with Collect, measures them
// with BoxOf and compares the boxes, and the test itself only brings up one screen after another.
class ScreenLayoutTest : public HarnessTest, public ::testing::WithParamInterface<WindowShape> {
protected:
    // Left empty on purpose: the test boots by itself through BootIn, once for each language and
    // at the shape's own size.
    void SetUp() override {}

    // The engine has to exist before the services start on it, and the language is set once they
    // run; two frames then let the texts settle. Clearing the counters keeps the score and tally
    // of one language out of the next.
    void BootIn(const std::string& language)
    {
        Boot(GetParam().width, GetParam().height);
        Counter::Clear();
        StartGameServices(GetEngine());
        Platform::Localization::Of(GetEngine()).SetCurrentLanguage(language);
        Step(2);
    }

    // A label's position is its anchor, and the alignment says which edge lies on it. For a text
    // 100 wide at x = 20, the box starts at 20 when aligned left, at -80 when aligned right and at
    // -30 when centred. The y axis points up, so a top-aligned text hangs below its anchor. The
    // result holds the lower left corner and the size.
    static Rect BoxOf(const Label& label)
    {
        const Platform::Vec3 at = label.GetTransform().Position();
        const Platform::Vec2 size = label.DrawnSize();
        float left = at.x - size.x / 2;
        if (label.alignment == Platform::HorizontalAlignment::Left)
            left = at.x;
        else if (label.alignment == Platform::HorizontalAlignment::Right)
            left = at.x - size.x;
        float bottom = at.y - size.y / 2;
        if (label.verticalAlignment == Platform::VerticalAlignment::Top)
            bottom = at.y - size.y;
        else if (label.verticalAlignment == Platform::VerticalAlignment::Bottom)
            bottom = at.y;
        return { left, bottom, size.x, size.y };
    }

    // The slack lets a box stick out by half a unit, so rounding in the measured text does not
    // fail a test.
    static bool Inside(const Rect& inner, const Rect& outer, float slack = 0.5f)
    {
        return inner.x >= outer.x - slack && inner.y >= outer.y - slack && inner.x + inner.width <= outer.x + outer.width + slack
            && inner.y + inner.height <= outer.y + outer.height + slack;
    }

    // Boxes must share more than the slack on both axes to count. If one ends at x = 100 and the
    // next begins at 99.5, they merely touch; beginning at 98 they overlap, provided they also do
    // so in height.
    static bool Overlap(const Rect& a, const Rect& b, float slack = 1.0f)
    {
        return a.x + slack < b.x + b.width && b.x + slack < a.x + a.width && a.y + slack < b.y + b.height && b.y + slack < a.y + a.height;
    }

    // Walks the tree depth first. An inactive object ends the walk for its whole branch, and
    // labels that draw nothing (disabled, empty or of no width) are left out, since their boxes
    // would mean nothing in the checks.
    static void Collect(const GameObject& object, std::vector<const Label*>& labels)
    {
        if (!object.ActiveInHierarchy())
            return;
        if (const Label* label = object.GetComponent<Label>(); label && label->Enabled() && !label->text.empty() && label->DrawnSize().x > 0)
            labels.push_back(label);
        for (const GameObject* child : object.Children())
            Collect(*child, labels);
    }

    // Checks the labels of the top scene and saves the frame.
    void CheckAndSave(Scenes scene, const std::string& language, const std::string& shot)
    {
        Step(12); // long wrapped texts take a few frames to shrink into their room

        // Only the named scene is searched, so a pop-up's texts are not compared with those of the
        // screen beneath it.
        const GameObject* root = Kit().SceneRoot(GetName(scene));
        ASSERT_NE(root, nullptr);
        std::vector<const Label*> labels;
        Collect(*root, labels);
        // The view is 960 units high in every window and centred on the origin; only its width
        // follows the shape. 540x960 gives a half width of 270, 1280x720 about 853 and 1680x720
        // gives 1120.
        const float halfWidth = 480.0f * static_cast<float>(GetParam().width) / static_cast<float>(GetParam().height);
        const Rect window { -halfWidth, -480, 2 * halfWidth, 960 };
        std::vector<std::pair<const Label*, Rect>> shown;
        for (const Label* label : labels) {
            const Rect box = BoxOf(*label);
            // A row scrolled part way out of its list is cut by the list, as it should be.
            if (const auto clip = Platform::ClipOf(label->GetGameObject()); clip && !Inside(box, *clip))
                continue;
            const std::string where = shot + ": \"" + label->text + "\" (" + label->GetGameObject().Name() + ")";
            EXPECT_TRUE(Inside(box, window)) << where << " leaves the window";
            // Only labels with a TextFit have a known room to be measured against; the others are
            // checked for the window and for overlaps alone.
            if (const TextFit* fit = label->GetGameObject().GetComponent<TextFit>()) {
                EXPECT_TRUE(box.width <= fit->box.x + 1 && box.height <= fit->box.y + 1)
                    << where << " is cut: " << box.width << "x" << box.height << " in " << fit->box.x << "x" << fit->box.y;
            }
            // Texts skipped above never get here, so a half-scrolled row cannot be reported as
            // overlapping what lies beside its list.
            shown.emplace_back(label, box);
        }
        // Starting at i + 1 compares each pair once and no label with itself.
        for (std::size_t i = 0; i < shown.size(); ++i)
            for (std::size_t j = i + 1; j < shown.size(); ++j)
                EXPECT_FALSE(Overlap(shown[i].second, shown[j].second))
                    << shot << ": \"" << shown[i].first->text << "\" overlaps \"" << shown[j].first->text << "\"";
        const auto folder = std::filesystem::path(PELLORA_BINARY_DIR) / "screens" / GetParam().name;
        // Does nothing when the folder is already there, as it is from the second picture on.
        std::filesystem::create_directories(folder);
        harness->SaveScreenshot(folder / (language + "-" + shot + ".png"));
    }

    Platform::SceneStack& Kit() { return SceneManager::Instance().Kit(); }

    // Length is taken as name and author together, counted in bytes, so accented letters weigh a
    // little more. The smaller of the two sizes keeps resize from padding a short catalog with
    // blank songs.
    static std::vector<SongDataModel> LongestNamedSongs(std::size_t count)
    {
        std::vector<SongDataModel> songs = SongListView::AllSongs(GameManager::Instance().StoreData());
        std::sort(songs.begin(), songs.end(),
            [](const SongDataModel& a, const SongDataModel& b) { return a.name.size() + a.author.size() > b.name.size() + b.author.size(); });
        songs.resize(std::min(count, songs.size()));
        return songs;
    }
};

TEST_P(ScreenLayoutTest, NoTextIsCutOrOverlapsInAnyLanguage)
{
    // This first start only serves to read the list of languages; each language, English included,
    // then gets its own start in the loop.
    BootIn("English");
    const std::vector<std::string> languages = Platform::Localization::Of(GetEngine()).Languages();
    // A language added or lost stops the test here instead of quietly changing what is covered.
    ASSERT_EQ(languages.size(), 5u);
    for (const std::string& language : languages) {
        SCOPED_TRACE(language);
        BootIn(language);
        ProfileHelper& profile = ProfileHelper::Instance();
        profile.SetCurrentDiamond(1234);
        profile.SetCurrentLife(88);
        const std::vector<SongDataModel> longest = LongestNamedSongs(3);
        // The longest-named song is the one just played, with a best that is not beaten.
        HighScoreManager::Instance().UpdateHighScore(longest[0].storeID, 99999, ScoreType::Score);

        // Home, where the tip once crossed the last played song at the largest text.
        SceneManager::Instance().OpenScene(Scenes::HomeUI, {}, SceneChange::Instant);
        Step(30);
        if (Kit().TopSceneName() != "HomeUI") { // the daily reward may come first
            SceneManager::Instance().CloseScene();
            Step(20);
        }
        // Checks both ends of the text scale, where texts are most likely to be lost or to
        // collide. The percentage is part of the picture's name, so the two do not overwrite each
        // other.
        for (const int percent : { Platform::Accessibility::MIN_TEXT_SCALE_PERCENT, Platform::Accessibility::MAX_TEXT_SCALE_PERCENT }) {
            GetEngine().SetAccessibility({ .textScalePercent = percent });
            CheckAndSave(Scenes::HomeUI, language, "home-" + std::to_string(percent));
        }
        // Back to the default settings, so the remaining screens are drawn at the normal text
        // size.
        GetEngine().SetAccessibility({});

        SceneManager::Instance().OpenScene(Scenes::SongList, {}, SceneChange::Instant);
        Step(30);
        CheckAndSave(Scenes::SongList, language, "songlist-top");
        auto* list = Kit().SceneRoot("SongList")->GetComponentInChildren<SongListView>();
        // The end of the list shows other songs than the top and is where the last row has to fit.
        list->itemScrollList->SetScrollOffset(list->itemScrollList->MaxScrollOffset());
        Step(5);
        CheckAndSave(Scenes::SongList, language, "songlist-bottom");

        SceneManager::Instance().OpenPopup(Scenes::LivesPopup);
        Step(10);
        CheckAndSave(Scenes::LivesPopup, language, "lives");
        SceneManager::Instance().CloseScene();

        // 12345 stays below the best of 99999 set earlier, so the result also has to find room for
        // the old best. The tally of 5 means three stars and two crowns.
        Counter::Count(Counter::KeyScore, 12345);
        Counter::Count(Counter::KeyStar, 5);
        GameManager::Instance().SessionData()->currentLevel.songData = longest[0];
        SceneManager::Instance().OpenScene(Scenes::ResultUI, {}, SceneChange::Instant);
        // Four seconds, long enough for the score to finish counting and the buttons to be in
        // place.
        Step(240);
        CheckAndSave(Scenes::ResultUI, language, "result");

        // Given its songs directly, the pop-up shows the three longest names whether or not
        // anything was unlocked.
        SceneManager::Instance().OpenPopup(Scenes::SongUnlockedPopup, NewlyUnlockedSongModel { longest });
        // The rows fill in and the close button appears only after a pause, so the check waits for
        // the finished pop-up.
        Step(160);
        CheckAndSave(Scenes::SongUnlockedPopup, language, "unlocked");
        SceneManager::Instance().CloseScene();

        SceneManager::Instance().OpenScene(Scenes::AchievementListUI, {}, SceneChange::Instant);
        Step(20);
        auto* achievements = dynamic_cast<AchievementListSceneController*>(Kit().Controller("AchievementListUI"));
        for (std::size_t tab = 0; tab < achievements->views.size(); ++tab) {
            achievements->ShowTab(tab);
            Step(20);
            Platform::ScrollList& rows = *achievements->views[tab]->list.Get();
            // Page by page through the whole list, so every achievement's texts are drawn.
            for (float offset = 0;; offset += rows.ViewportSize().y * 0.5f) {
                rows.SetScrollOffset(std::min(offset, rows.MaxScrollOffset()));
                Step(3);
                // The name carries the unclamped offset, so the last picture may bear a larger
                // number than the position it was drawn at.
                CheckAndSave(Scenes::AchievementListUI, language,
                    "achievements-" + std::to_string(tab) + "-" + std::to_string(static_cast<int>(offset)));
                if (offset >= rows.MaxScrollOffset())
                    break;
            }
        }
    }
}

// Sizes are in pixels; 480x1040 is the 9:19.5 shape, written with an underscore because gtest
// allows no dot in a parameter's name.
INSTANTIATE_TEST_SUITE_P(Windows, ScreenLayoutTest,
    ::testing::Values(WindowShape { "Tall9x16", 540, 960 }, WindowShape { "Taller9x19_5", 480, 1040 }, WindowShape { "Tablet3x4", 720, 960 },
        WindowShape { "Wide16x9", 1280, 720 }, WindowShape { "Wide16x10", 1280, 800 }, WindowShape { "Ultra21x9", 1680, 720 }),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace Velto::Testing
