// Every tile-game screen and the pop-ups over it, opened in a portrait window that is then
// dragged to landscape, full screen and back: what is on show is built again for the new shape
// (the menu's bars span the new width, the song list shows two columns, every element the UI
// trace names lies inside the window and the UI reaches across it), what the player was doing
// stays (the scene and its pop-ups, the keyboard's focus, a list's row, the achievements' tab, a
// key slot waiting for its key), nothing is counted or offered twice (a result resized does not
// record its run again), the new build is whole in its first frame with no entry animation, and
// the loop comes back to rest. A screen kept aside is built for the new shape when next shown,
// and a purchase asked for over a list goes through when the list is built again.

#include "content/GameManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/KeyboardFocus.h"
#include "platform/ui/Panel.h"
#include "platform/ui/ScrollList.h"
#include "platform/ui/UiEvents.h"
#include "platform/ui/UiTrace.h"
#include "progression/AchievementHelper.h"
#include "progression/HighScoreManager.h"
#include "progression/MessageBoxDataModel.h"
#include "progression/ProfileHelper.h"
#include "tests/support/GameStart.h"
#include "tests/support/HarnessTest.h"
#include "tilegame/play/Counter.h"
#include "tilegame/screens/menus/KeyBindingRow.h"
#include "tilegame/screens/menus/MainMenuController.h"
#include "tilegame/screens/menus/MessageBoxController.h"
#include "tilegame/screens/menus/SettingRowList.h"
#include "tilegame/screens/menus/SettingSceneController.h"
#include "tilegame/screens/progress/AchievementListSceneController.h"
#include "tilegame/screens/progress/SongItemView.h"
#include "tilegame/screens/progress/SongListView.h"
#include "tilegame/screens/progress/SongPlay.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <limits>
#include <ostream>

namespace Velto::Testing {
namespace {

using namespace Velto::Pellora;

struct Extent {
    float left { std::numeric_limits<float>::max() };
    float top { std::numeric_limits<float>::max() };
    float right { std::numeric_limits<float>::lowest() };
    float bottom { std::numeric_limits<float>::lowest() };
};

struct ResizeCase {
    const char* name;
    Scenes screen;
    Scenes popup; // Scenes::END for none
    std::function<std::any()> popupData;
    bool grows { true }; // laid out across a landscape window, not as a centred column
};

std::string CaseName(const ::testing::TestParamInfo<ResizeCase>& info) { return info.param.name; }
void PrintTo(const ResizeCase& c, std::ostream* out) { *out << c.name; }

class ResizeFixture : public HarnessTest {
protected:
    void SetUp() override
    {
        Boot(540, 960);
        Counter::Clear();
        StartGameServices(GetEngine());
        trace = std::make_unique<Platform::UiTrace>(GetEngine(), std::filesystem::path(PELLORA_BINARY_DIR) / "screen-resize-trace.jsonl");
        trace->SetSceneReporter([this] { return Platform::UiTrace::Scenes { Kit().CurrentScreen(), Kit().OpenPopups() }; });
        Step(2);
        SceneManager::Instance().LoadMenu();
        Step(2);
    }
    void TearDown() override
    {
        trace.reset();
        HarnessTest::TearDown();
    }

    Platform::SceneStack& Kit() { return SceneManager::Instance().Kit(); }

    void Resize(int width, int height)
    {
        GetEngine().SetScreenSize({ static_cast<float>(width), static_cast<float>(height) });
        Step();
        // Shown whole in the first frame at the new size: nothing comes in later.
        const std::size_t first = trace->Snapshot()["elements"].size();
        Step(2);
        EXPECT_EQ(trace->Snapshot()["elements"].size(), first) << "the new build filled in after its first frame";
    }

    // The elements the trace names, each inside the window; their reach.
    Extent CheckInside(int width, int height, const std::string& when)
    {
        const nlohmann::ordered_json shot = trace->Snapshot();
        Extent reach;
        for (const auto& element : shot["elements"]) {
            const auto& rect = element["rect"];
            const float x = rect[0], y = rect[1], w = rect[2], h = rect[3];
            if (w <= 0 || h <= 0)
                continue;
            EXPECT_TRUE(x >= -1 && y >= -1 && x + w <= width + 1 && y + h <= height + 1)
                << when << ": " << element["path"] << " at " << rect << " leaves the " << width << "x" << height << " window";
            reach.left = std::min(reach.left, x);
            reach.top = std::min(reach.top, y);
            reach.right = std::max(reach.right, x + w);
            reach.bottom = std::max(reach.bottom, y + h);
        }
        return reach;
    }

    // What a showing may record or offer: it must not move when the screen is only laid out again.
    std::vector<std::int64_t> Records()
    {
        const ProfileHelper& profile = ProfileHelper::Instance();
        auto& achievements = AchievementHelper::Instance().AchievementManager();
        return { profile.CurrentDiamond(), profile.CurrentLife(), HighScoreManager::Instance().TotalStars(),
            achievements.GetPropertyValue("songFinish"), achievements.GetPropertyValue("numSongPlayed"),
            static_cast<std::int64_t>(Kit().OpenPopups().size()) };
    }

    // The menu's bars, which span the window they were built for.
    float TopBarWidth()
    {
        const auto* menu = dynamic_cast<MainMenuController*>(Kit().Controller(GetName(Scenes::MainMenu)));
        const Platform::GameObject* bar = menu ? menu->topBar.Get() : nullptr;
        const Platform::Panel* panel = bar ? bar->GetComponent<Platform::Panel>() : nullptr;
        return panel ? panel->Size().x : 0;
    }

    Platform::ScrollList* SongRows()
    {
        const Platform::GameObject* root = Kit().SceneRoot(GetName(Scenes::SongList));
        const SongListView* view = root ? root->GetComponentInChildren<SongListView>() : nullptr;
        return view ? view->itemScrollList.Get() : nullptr;
    }

    // The screen's scrolling list whose place a new build keeps, or null.
    Platform::ScrollList* Rows(Scenes screen)
    {
        if (screen == Scenes::SongList)
            return SongRows();
        if (screen == Scenes::SettingUI)
            if (const auto* settings = dynamic_cast<SettingSceneController*>(Kit().Controller(GetName(Scenes::SettingUI))))
                return settings->wrapItemView ? &settings->wrapItemView->List() : nullptr;
        return nullptr;
    }

    std::unique_ptr<Platform::UiTrace> trace;
};

class ScreenResizeTest : public ResizeFixture, public ::testing::WithParamInterface<ResizeCase> {};

TEST_P(ScreenResizeTest, WhatIsOnShowIsLaidOutAgainForTheNewWindow)
{
    const ResizeCase& c = GetParam();
    if (c.screen == Scenes::ResultUI) {
        // A finished run with a new best: its showing records it, once.
        Counter::Count(Counter::KeyScore, 321);
        Counter::Count(Counter::KeyStar, 2);
        GameManager::Instance().SessionData()->currentLevel.songData = GameManager::Instance().StoreData().listAllSongs.at(0);
    }
    SceneManager::Instance().OpenScene(c.screen, {}, SceneChange::Instant);
    Step(30);
    Kit().CloseAllPopups(); // the daily reward greets the first home
    Step(2);
    if (c.popup != Scenes::END) {
        SceneManager::Instance().OpenPopup(c.popup, c.popupData ? c.popupData() : std::any {});
        Step(30);
    }
    Step(300); // every entry animation and count-up done
    if (Platform::ScrollList* rows = Rows(c.screen))
        rows->ScrollToIndex(9);
    if (c.screen == Scenes::AchievementListUI)
        dynamic_cast<AchievementListSceneController*>(Kit().Controller(GetName(Scenes::AchievementListUI)))->ShowTab(1);
    const auto tileKeys = [this] {
        const auto* settings = dynamic_cast<SettingSceneController*>(Kit().Controller(GetName(Scenes::SettingUI)));
        return settings ? settings->tileKeys.Get() : nullptr;
    };
    if (c.screen == Scenes::SettingUI && c.popup == Scenes::END)
        tileKeys()->Listen(2); // the player is changing a key
    Step(30);

    // The keyboard's focus on the first widget it can take.
    Platform::KeyboardFocus& focus = Platform::UiEvents::Of(GetEngine()).Focus();
    if (const std::vector<Platform::Component*> candidates = focus.Candidates(); !candidates.empty())
        focus.SetFocus(candidates.front());
    Step();
    const nlohmann::ordered_json focused = trace->Snapshot()["focus"];
    ASSERT_FALSE(focused.is_null());
    const std::string top = Kit().TopSceneName();
    const std::vector<std::string> popups = Kit().OpenPopups();
    const std::vector<std::int64_t> records = Records();
    const Extent portrait = CheckInside(540, 960, "portrait");
    const int firstRow = Rows(c.screen) ? Rows(c.screen)->FirstShownIndex() : 0;

    for (const auto& [width, height] : { std::pair { 1280, 720 }, std::pair { 1920, 1080 }, std::pair { 540, 960 } }) {
        const std::string when = std::to_string(width) + "x" + std::to_string(height);
        SCOPED_TRACE(when);
        Resize(width, height);
        EXPECT_EQ(Kit().TopSceneName(), top);
        EXPECT_EQ(Kit().OpenPopups(), popups);
        EXPECT_EQ(Records(), records) << "a showing was recorded or offered again";
        EXPECT_EQ(trace->Snapshot()["focus"], focused) << "the focus left its widget";
        const float canvasWidth = 960.0f * static_cast<float>(width) / static_cast<float>(height);
        if (Kit().MenuRoot() && Kit().MenuRoot()->ActiveSelf())
            EXPECT_NEAR(TopBarWidth(), canvasWidth, 1.0f) << "the menu's bars do not span the window";
        if (c.screen == Scenes::SongList)
            EXPECT_EQ(SongRows()->columns, width > height ? 2 : 1);
        if (const Platform::ScrollList* rows = Rows(c.screen))
            EXPECT_NEAR(rows->FirstShownIndex(), firstRow, 1) << "the list lost the player's place";
        if (c.screen == Scenes::SettingUI && c.popup == Scenes::END)
            EXPECT_EQ(tileKeys()->ListeningSlot(), 2) << "the key slot gave up its wait";
        if (c.screen == Scenes::AchievementListUI)
            EXPECT_EQ(dynamic_cast<AchievementListSceneController*>(Kit().Controller(GetName(Scenes::AchievementListUI)))->CurrentTab(), 1u);
        // Shown at once as it was: nothing slides in again, and the loop comes to rest.
        Step(2);
        const Extent reach = CheckInside(width, height, when);
        // Left as built, the portrait column would stand in the middle at the new scale.
        const float column = (portrait.right - portrait.left) * static_cast<float>(height) / 960.0f;
        if (width > height && c.grows)
            EXPECT_GT(reach.right - reach.left, 1.3f * column) << "the UI keeps to the portrait column";
        else if (width < height)
            EXPECT_NEAR(reach.right - reach.left, portrait.right - portrait.left, 2.0f);
        int restedAfter = -1;
        for (int frame = 0; frame < 240 && restedAfter < 0; ++frame) {
            Step();
            if (std::isinf(GetEngine().NextFrameWanted()))
                restedAfter = frame;
        }
        EXPECT_GE(restedAfter, 0) << "the loop never rests after the resize";
    }
}

TEST_F(ResizeFixture, AScreenKeptAsideIsBuiltForTheNewShapeWhenNextShownAndOffersNothingAgain)
{
    SceneManager::Instance().OpenScene(Scenes::HomeUI, {}, SceneChange::Instant);
    Step(30);
    Kit().CloseAllPopups(); // the daily reward, offered once
    SceneManager::Instance().OpenScene(Scenes::SongList, {}, SceneChange::Instant);
    Step(30);
    const Extent portrait = CheckInside(540, 960, "portrait");
    const std::vector<std::int64_t> records = Records();

    Resize(1280, 720);
    SceneManager::Instance().OpenScene(Scenes::HomeUI, {}, SceneChange::Instant);
    Step(60);
    EXPECT_EQ(Kit().TopSceneName(), "HomeUI");
    EXPECT_EQ(Records(), records) << "home's first showing was repeated";
    const Extent reach = CheckInside(1280, 720, "home in landscape");
    EXPECT_GT(reach.right - reach.left, 1.3f * (portrait.right - portrait.left) * 720.0f / 960.0f) << "home kept its portrait column";
}

TEST_F(ResizeFixture, APurchaseAskedForGoesThroughWhenTheListBelowIsBuiltAgain)
{
    ProfileHelper::Instance().SetCurrentDiamond(500);
    SceneManager::Instance().OpenScene(Scenes::SongList, {}, SceneChange::Instant);
    Step(30);
    Kit().CloseAllPopups();
    // The first songs are free: the list is scrolled on to where they are bought.
    ASSERT_NE(SongRows(), nullptr);
    SongRows()->ScrollToIndex(4);
    Step(2);
    SongItemView* locked = nullptr;
    GetEngine().ForEachObjectOfType<SongItemView>([&](SongItemView& row) {
        if (!locked && row.HasModel() && !IsSongPlayable(row.Model()) && row.Model().pricePrimary > 0)
            locked = &row;
    });
    ASSERT_NE(locked, nullptr);
    const SongDataModel song = locked->Model();
    TryToBuySong(*locked);
    Step(10);
    ASSERT_EQ(Kit().TopSceneName(), GetName(Scenes::MessageBoxPopup));

    Resize(1280, 720);
    ASSERT_EQ(Kit().TopSceneName(), GetName(Scenes::MessageBoxPopup));
    dynamic_cast<MessageBoxController*>(Kit().Controller(GetName(Scenes::MessageBoxPopup)))->OnNoButtonClicked(); // "Buy"
    Step(5);
    EXPECT_TRUE(IsBought(song.storeID));
    EXPECT_EQ(ProfileHelper::Instance().CurrentDiamond(), 500 - song.pricePrimary);
}

MessageBoxDataModel Notice()
{
    MessageBoxDataModel box("A notice", [] {});
    box.messageYes = "OK";
    return box;
}

INSTANTIATE_TEST_SUITE_P(Screens, ScreenResizeTest,
    ::testing::Values(ResizeCase { "Home", Scenes::HomeUI, Scenes::END, {} }, ResizeCase { "SongList", Scenes::SongList, Scenes::END, {} },
        ResizeCase { "Achievements", Scenes::AchievementListUI, Scenes::END, {} }, ResizeCase { "Settings", Scenes::SettingUI, Scenes::END, {} },
        ResizeCase { "Result", Scenes::ResultUI, Scenes::END, {}, false }, ResizeCase { "HomeAndLives", Scenes::HomeUI, Scenes::LivesPopup, {} },
        ResizeCase { "HomeAndDailyReward", Scenes::HomeUI, Scenes::DailyRewardPopUp, [] { return std::any(std::string()); } },
        ResizeCase { "SongListAndNotice", Scenes::SongList, Scenes::MessageBoxPopup, [] { return std::any(Notice()); } },
        ResizeCase { "SettingsAndLanguages", Scenes::SettingUI, Scenes::ChooseLanguagePopUp, {} }),
    CaseName);

} // namespace
} // namespace Velto::Testing
