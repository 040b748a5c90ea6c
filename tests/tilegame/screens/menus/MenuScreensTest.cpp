// The game from process start to home and through its menus, in the headless harness: the
// start-up behind the splash, the home screen and menu bar, the daily reward, settings with the
// language pop-up, the message box and the exit question, the rating and song-request pop-ups.

#include "content/GameManager.h"
#include "platform/ads/HouseAds.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Device.h"
#include "platform/engine/WallClock.h"
#include "platform/render/ClipRect.h"
#include "platform/render/FontLibrary.h"
#include "platform/render/Image.h"
#include "platform/render/Label.h"
#include "platform/scenestack/SceneStack.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasShape.h"
#include "platform/ui/Localization.h"
#include "platform/ui/Panel.h"
#include "platform/ui/ScrollList.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/TweenPlayer.h"
#include "platform/ui/UiTrace.h"
#include "progression/ProfileHelper.h"
#include "progression/SceneManager.h"
#include "progression/bus/MessageBus.h"
#include "tests/support/HarnessTest.h"
#include "tilegame/screens/GameStart.h"
#include "tilegame/screens/menus/ChooseLanguagePopUp.h"
#include "tilegame/screens/menus/DailyRewardPopUp.h"
#include "tilegame/screens/menus/FeedbackPopupController.h"
#include "tilegame/screens/menus/GameInitializer.h"
#include "tilegame/screens/menus/HomeSceneController.h"
#include "tilegame/screens/menus/LastPlayItem.h"
#include "tilegame/screens/menus/LoadingImagesBar.h"
#include "tilegame/screens/menus/MainMenuController.h"
#include "tilegame/screens/menus/MessageBoxController.h"
#include "tilegame/screens/menus/RatingPopUpController.h"
#include "tilegame/screens/menus/SettingRowList.h"
#include "tilegame/screens/menus/SettingSceneController.h"
#include "tilegame/screens/menus/SplashScreenController.h"
#include "tilegame/screens/progress/SongItemView.h"
#include "tilegame/screens/progress/SongListView.h"
#include "tilegame/screens/progress/SongPlay.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <set>
#include <sstream>

namespace Velto::Testing {
namespace {

using namespace Velto::Pellora;
using Utils::MessageBus::Message;
using Utils::MessageBus::MessageBus;
using Utils::MessageBus::MessageBusType;

// Base for the tests that run the whole game from its first scene. They act through taps on the
// screen where the path of the input matters, and through SceneManager where only the resulting
// screen does.
class MenuScreensTest : public HarnessTest {
protected:
    void RegisterScenes(Platform::Engine& engine) override { RegisterGame(engine); }

    Platform::SceneStack& Kit() { return SceneManager::Instance().Kit(); }

    // Gives null when the scene has no controller or one of another type, so callers assert on it
    // before use.
    template<typename T>
    T* Controller(Scenes scene)
    {
        return dynamic_cast<T*>(Kit().Controller(GetName(scene)));
    }

    // Runs the start-up to the home screen and puts the daily reward aside.
    void StartToHome()
    {
        harness->LoadScene(GAME_SCENE);
        WaitForHome();
    }

    // Kept apart from StartToHome so that a test can change the store's data after the start-up
    // steps and before home shows. An ASSERT in a helper leaves only the helper; the test itself
    // goes on.
    void WaitForHome()
    {
        ASSERT_TRUE(StepUntilInRealTime([&] { return Kit().CurrentScreen() == "HomeUI"; }));
        // The daily reward opens over home a little after home becomes the current screen, so it
        // gets a few frames to appear before the check.
        Step(3);
        if (Kit().TopSceneName() == "DailyRewardPopUp") {
            SceneManager::Instance().CloseScene();
            Step();
        }
    }

    // Sends a real tap to the button's place on the screen instead of calling its handler. The
    // button has to be in view with nothing on top of it, or the tap lands elsewhere.
    void Click(Platform::Button& button)
    {
        harness->Tap(Kit().UiCamera()->WorldToScreenPoint(button.GetTransform().Position()));
        Step(2);
    }

    // The message box's second button: the one that goes ahead (buys, quits).
    void ConfirmMessageBox()
    {
        // In the game's questions the action that goes ahead sits on btnNo, the second button, and
        // the refusal on the first. Clicking btnYes here would turn the purchase down.
        auto* box = Controller<MessageBoxController>(Scenes::MessageBoxPopup);
        ASSERT_NE(box, nullptr);
        Click(*box->btnNo.Get());
    }

    // Throws with the path in the message instead of returning null, so a renamed object ends the
    // test with a readable reason.
    Platform::Button& ButtonAt(const std::string& scene, const std::string& path)
    {
        Platform::GameObject* object = Kit().SceneRoot(scene)->Find(path);
        if (!object || !object->GetComponent<Platform::Button>())
            throw std::runtime_error("no button " + path + " in " + scene);
        return *object->GetComponent<Platform::Button>();
    }

    std::string LabelText(const std::string& scene, const std::string& path)
    {
        Platform::GameObject* object = Kit().SceneRoot(scene)->Find(path);
        return object && object->GetComponent<Platform::Label>() ? object->GetComponent<Platform::Label>()->text : "<none>";
    }
};

TEST_F(MenuScreensTest, StartUpFillsTheBarStepByStepAndOpensHomeOnce)
{
    harness->LoadScene(GAME_SCENE);
    Step(2);
    auto* splash = Controller<SplashScreenController>(Scenes::SplashScreen);
    ASSERT_NE(splash, nullptr);
    LoadingImagesBar* bar = splash->loadingBar.Get();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->ShownSegments(), 1);
    // The condition runs again and again while the engine steps, so it can record the highest
    // segment count on the way. The bar belongs to the splash and is read only while that is the
    // current screen.
    int mostShown = 0;
    ASSERT_TRUE(StepUntilInRealTime([&] {
        if (Kit().CurrentScreen() == "SplashScreen")
            mostShown = std::max(mostShown, bar->ShownSegments());
        return Kit().CurrentScreen() == "HomeUI";
    }));
    EXPECT_EQ(mostShown, SplashScreenController::SEGMENTS);
    EXPECT_NE(Kit().MenuRoot(), nullptr);
    EXPECT_EQ(GameManager::Instance().GameData()->numStart, 1);
    // The splash is entered once: nothing reopens home over what the player does next.
    SceneManager::Instance().OpenScene(Scenes::SettingUI, {}, SceneChange::Instant);
    Step(60);
    EXPECT_EQ(Kit().CurrentScreen(), "SettingUI");

    // The second start reads what the first one stored, so the counter goes from 1 to 2.
    harness->Reboot();
    harness->LoadScene(GAME_SCENE);
    ASSERT_TRUE(StepUntilInRealTime([&] { return Kit().CurrentScreen() == "HomeUI"; }));
    EXPECT_EQ(GameManager::Instance().GameData()->numStart, 2);
}

TEST_F(MenuScreensTest, ARoadThroughHomeTheDailyRewardSettingsALanguageAndTheExitQuestion)
{
    // StartToHome would close the daily reward, which this test wants to claim.
    harness->LoadScene(GAME_SCENE);
    ASSERT_TRUE(StepUntilInRealTime([&] { return Kit().TopSceneName() == "DailyRewardPopUp"; }));
    Step(2);
    const int diamonds = ProfileHelper::Instance().CurrentDiamond();
    auto* reward = Controller<DailyRewardPopUp>(Scenes::DailyRewardPopUp);
    ASSERT_NE(reward, nullptr);
    EXPECT_EQ(reward->dayIndex, 0);
    Click(*reward->listDailyItem[0]->btnClaim.Get());
    EXPECT_EQ(ProfileHelper::Instance().CurrentDiamond(), diamonds + GameManager::Instance().GameConfigs().dailyrewardDiamonds.at(0));
    EXPECT_EQ(Kit().TopSceneName(), "HomeUI");
    // The stored text ends with the index of the claimed day, 0 for the first.
    EXPECT_TRUE(GetEngine().Prefs().GetString("DailyReward").ends_with("_0"));

    // A song from the home screen: the last played item starts the catalog's first song.
    Click(ButtonAt("HomeUI", "LastPlay/Replay"));
    ASSERT_TRUE(harness->StepUntil([&] { return Kit().CurrentScreen() == "MainGame"; }, 120));
    EXPECT_EQ(GameManager::Instance().SessionData()->currentLevel.songData.storeID, GameManager::Instance().StoreData().listAllSongs.front().storeID);
    SceneManager::Instance().OpenScene(Scenes::HomeUI, {}, SceneChange::Instant);
    Step(70); // the menu bar comes back after its one-second hide

    // The song list and the achievements, each from its tab of the menu bar.
    Click(ButtonAt("MainMenu", "BottomBar/Tabs/SongList"));
    ASSERT_TRUE(harness->StepUntil([&] { return Kit().CurrentScreen() == "SongList"; }, 60));
    // Gives the change of screen half a second to settle, so that the next tap finds the menu bar
    // in place.
    Step(30);
    Click(ButtonAt("MainMenu", "BottomBar/Tabs/AchievementListUI"));
    ASSERT_TRUE(harness->StepUntil([&] { return Kit().CurrentScreen() == "AchievementListUI"; }, 60));
    SceneManager::Instance().OpenScene(Scenes::HomeUI, {}, SceneChange::Instant);
    Step(30);

    // The settings tab, then Japanese from the language pop-up: every visible text follows.
    Click(ButtonAt("MainMenu", "BottomBar/Tabs/SettingUI"));
    ASSERT_TRUE(harness->StepUntil([&] { return Kit().CurrentScreen() == "SettingUI"; }, 60));
    SettingRowList& rows = *Controller<SettingSceneController>(Scenes::SettingUI)->wrapItemView.Get();
    // The click goes to the button's position, so the row has to be scrolled into view before it
    // is tapped.
    rows.List().ScrollToIndex(rows.IndexOf("Language"));
    Step();
    Click(*rows.Row("Language")->Find("Panel/Choose")->GetComponent<Platform::Button>());
    ASSERT_EQ(Kit().TopSceneName(), "ChooseLanguagePopUp");
    Click(ButtonAt("ChooseLanguagePopUp", "Box/Japanese"));
    Step(3);
    EXPECT_EQ(Platform::Localization::Of(GetEngine()).CurrentLanguage(), "Japanese");
    // A change of language also swaps the font. Both the game's reference font and the engine's
    // default have to follow, or texts that use the other one would be drawn without the Japanese
    // font.
    ASSERT_TRUE(GameManager::Instance().ReferenceFont() != nullptr);
    EXPECT_EQ(GameManager::Instance().ReferenceFont()->resourceName, "Fonts/fontJapanese");
    EXPECT_EQ(Platform::FontLibrary::Of(GetEngine()).Default()->Name(), "Fonts/fontJapanese");
    // The mark has to move, not just appear: the chosen language gains it and the earlier one
    // loses it.
    EXPECT_TRUE(Kit().SceneRoot("ChooseLanguagePopUp")->Find("Box/Japanese/Selected")->ActiveSelf());
    EXPECT_FALSE(Kit().SceneRoot("ChooseLanguagePopUp")->Find("Box/English/Selected")->ActiveSelf());
    EXPECT_EQ(LabelText("SettingUI", "Title"), "\u8A2D\u5B9A");
    EXPECT_EQ(LabelText("MainMenu", "BottomBar/Tabs/HomeUI/text"), "\u30DB\u30FC\u30E0");
    // Closed first, so that the back key below reaches the settings screen and brings up the exit
    // question.
    SceneManager::Instance().CloseScene();
    Step();

    // The exit question: "no" only closes it; "yes" writes the profile and quits.
    harness->Back();
    Step(2);
    ASSERT_EQ(Kit().TopSceneName(), "MessageBoxPopup");
    // The buttons are named by their place, so no path says "Yes" for the button that says no.
    EXPECT_EQ(LabelText("MessageBoxPopup", "Box/Buttons/First/text"), "\u3044\u3044\u3048");
    EXPECT_EQ(LabelText("MessageBoxPopup", "Box/Buttons/Second/text"), "\u306F\u3044");
    EXPECT_EQ(Kit().SceneRoot("MessageBoxPopup")->Find("Box/Buttons/Yes"), nullptr);
    Click(ButtonAt("MessageBoxPopup", "Box/Buttons/First"));
    EXPECT_EQ(Kit().TopSceneName(), "SettingUI");
    EXPECT_FALSE(GetEngine().QuitRequested());
    SceneManager::Instance().OpenExitConfirmation();
    Step();
    // Set while the question is already open, so finding this number in the file shows that the
    // profile was written by the "yes" and not at some earlier moment.
    ProfileHelper::Instance().SetCurrentDiamond(4321);
    Click(ButtonAt("MessageBoxPopup", "Box/Buttons/Second"));
    EXPECT_TRUE(GetEngine().QuitRequested());
    std::ifstream saved(GameManager::Instance().UserdataWritePath());
    std::stringstream text;
    text << saved.rdbuf();
    EXPECT_NE(text.str().find("4321"), std::string::npos);
}

TEST_F(MenuScreensTest, MessageBoxWithOneTextShowsOneCentredButton)
{
    StartToHome();
    MessageBoxDataModel box;
    box.message = "Saved";
    box.messageYes = "OK";
    int ran = 0;
    box.OnYesButtonClicked = [&] { ++ran; };
    SceneManager::Instance().OpenPopup(Scenes::MessageBoxPopup, box);
    Step(2);
    auto* controller = Controller<MessageBoxController>(Scenes::MessageBoxPopup);
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(controller->lbMessage->text, "Saved");
    // Checked through the hierarchy, because the button may be hidden by its own switch or by a
    // parent's.
    EXPECT_FALSE(controller->btnNo->GetGameObject().ActiveInHierarchy());
    EXPECT_NEAR(controller->btnYes->GetTransform().LocalPosition().x, 0, 0.01f);
    Click(*controller->btnYes.Get());
    EXPECT_EQ(ran, 1);
    // The click both runs the callback and closes the box, which leaves home on top.
    EXPECT_EQ(Kit().TopSceneName(), "HomeUI");
}

// The buying question, the locked row's hint and the notice of too few diamonds keep their text
// inside the box and clear of its buttons, in every language and at both text scales.
TEST_F(MenuScreensTest, TheBuyingBoxesFitInEveryLanguageAtBothTextScales)
{
    StartToHome();
    auto* home = Controller<HomeSceneController>(Scenes::HomeUI);
    ASSERT_NE(home, nullptr);
    SongItemView& locked = *home->listHotSongItems.front().Get();
    // All three boxes need a song that is still locked; the loop below opens them without buying
    // it.
    ASSERT_FALSE(IsSongPlayable(locked.Model()));
    // Rectangles are given by their lowest x and y with y growing upwards, so the far edge is the
    // position plus the size. Touching edges still count as inside.
    const auto inside = [](Platform::Rect inner, Platform::Rect outer) {
        return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.width <= outer.x + outer.width
            && inner.y + inner.height <= outer.y + outer.height;
    };
    // Five languages, two scales and three boxes make 30 combinations. Box 0 is the buying
    // question, 1 the locked row's hint and 2 the notice of too few diamonds.
    for (const char* language : { "English", "Vietnamese", "Russian", "Japanese", "Korean" })
        for (const int scale : { 100, 150 })
            for (const int box : { 0, 1, 2 }) {
                Platform::Localization::Of(GetEngine()).SetCurrentLanguage(language);
                Platform::Accessibility access = GetEngine().GetAccessibility();
                access.textScalePercent = scale;
                GetEngine().SetAccessibility(access);
                // The same call gives the question or the notice, depending on the diamonds: 500
                // covers the price, 0 doesn't.
                ProfileHelper::Instance().SetCurrentDiamond(box == 2 ? 0 : 500);
                if (box == 1)
                    ShowLockedSongHint(locked);
                else
                    TryToBuySong(locked);
                Step(3);
                auto* shown = Controller<MessageBoxController>(Scenes::MessageBoxPopup);
                ASSERT_NE(shown, nullptr);
                const Platform::Rect frame = Kit().SceneRoot("MessageBoxPopup")->Find("Box")->GetComponent<Platform::Image>()->WorldBounds();
                const Platform::Rect message = shown->lbMessage->WorldBounds();
                const Platform::Rect button = shown->btnYes->FocusBounds();
                EXPECT_TRUE(inside(message, frame)) << language << " " << scale << " " << box << ": " << shown->lbMessage->text;
                // The message has to stand above the button's upper edge; being inside the box
                // alone would still allow text across the button.
                EXPECT_GT(message.y, button.y + button.height) << language << " " << scale << " " << box << ": " << shown->lbMessage->text;
                // Each round closes its box, so the next one is built afresh with its own language
                // and scale.
                SceneManager::Instance().CloseScene();
                Step();
            }
}

TEST_F(MenuScreensTest, MenuBarCountdownWarningsAndStates)
{
    StartToHome();
    auto* menu = dynamic_cast<MainMenuController*>(Kit().Controller("MainMenu"));
    ASSERT_NE(menu, nullptr);
    // Whole seconds become minutes and seconds, both padded to two digits: 299 is 4 * 60 + 59,
    // shown as 04:59.
    const std::pair<int, const char*> countdowns[] = { { 299, "04:59" }, { 60, "01:00" }, { 1, "00:01" } };
    for (const auto& [seconds, shown] : countdowns) {
        // No frame is stepped before the checks, so the menu has to take the message while it is
        // being sent.
        MessageBus::Instance().SendMessage(std::make_shared<Message>(MessageBusType::TimeLifeCountDown, std::int32_t { seconds }), true);
        EXPECT_TRUE(menu->goLifeCountdown->ActiveSelf());
        EXPECT_EQ(menu->lbLifeCountdown->text, shown);
    }
    // Zero seconds hide the countdown instead of showing 00:00.
    MessageBus::Instance().SendMessage(std::make_shared<Message>(MessageBusType::TimeLifeCountDown, std::int32_t { 0 }), true);
    EXPECT_FALSE(menu->goLifeCountdown->ActiveSelf());

    ProfileHelper& profile = ProfileHelper::Instance();
    const auto lifeTo = [&](int lives) {
        profile.SetCurrentLife(lives);
        Step(3);
    };
    // The warning starts between 4 and 3 lives. The test crosses that edge downwards and back up,
    // because the animation for a gained life may play only on the way up.
    lifeTo(4);
    EXPECT_FALSE(menu->WarningPlaying(true));
    lifeTo(3);
    EXPECT_TRUE(menu->WarningPlaying(true));
    EXPECT_FALSE(menu->lifeAnims[MainMenuController::IndexAnimationAdd]->IsPlaying()); // going down adds nothing
    lifeTo(4);
    EXPECT_FALSE(menu->WarningPlaying(true));
    EXPECT_TRUE(menu->lifeAnims[MainMenuController::IndexAnimationAdd]->IsPlaying());
    // Two seconds later the warning animation must have ended, not merely have been covered by the
    // one for the added life.
    Step(120);
    EXPECT_FALSE(menu->lifeAnims[MainMenuController::IndexAnimationWarning]->IsPlaying());

    Step(30);
    // Both bars are already out, so asking for the same state again must not start them sliding a
    // second time.
    menu->SetMenuState(MainMenuState::ShowAll);
    EXPECT_FALSE(menu->tweenTopBar->IsPlaying());
    EXPECT_FALSE(menu->tweenBottomBar->IsPlaying());
    menu->SetMenuState(MainMenuState::ShowTopBar);
    Step(30);
    // From the top bar alone to both: just the bottom bar has a way to go, and the top one stays
    // still.
    menu->SetMenuState(MainMenuState::ShowAll);
    EXPECT_FALSE(menu->tweenTopBar->IsPlaying());
    EXPECT_TRUE(menu->tweenBottomBar->IsPlaying());

    // The bars slide out of the window and back to their places; with reduced motion they cut.
    const float topPlace = menu->tweenTopBar->to.y;
    const float bottomPlace = menu->tweenBottomBar->to.y;
    const auto topY = [&] { return menu->topBar->GetTransform().LocalPosition().y; };
    const auto bottomY = [&] { return menu->bottomBar->GetTransform().LocalPosition().y; };
    Step(30);
    menu->SetMenuState(MainMenuState::ShowBottomBar);
    // Five frames are enough to have left the resting place by more than one unit and too few to
    // have arrived, which shows a slide and not a jump.
    Step(5);
    EXPECT_GT(topY(), topPlace + 1);
    EXPECT_LT(topY(), topPlace + menu->menubarFloatDistance - 1); // on its way, not cut
    Step(30);
    EXPECT_FLOAT_EQ(topY(), topPlace + menu->menubarFloatDistance);
    EXPECT_FLOAT_EQ(bottomY(), bottomPlace);

    Platform::Accessibility calm = GetEngine().GetAccessibility();
    calm.reducedMotion = true;
    GetEngine().SetAccessibility(calm);
    // With reduced motion the positions are compared without a step: both bars have to be at their
    // ends when the call returns.
    menu->SetMenuState(MainMenuState::ShowTopBar);
    EXPECT_FLOAT_EQ(topY(), topPlace);
    EXPECT_FLOAT_EQ(bottomY(), bottomPlace - menu->menubarFloatDistance);
    EXPECT_FALSE(menu->tweenTopBar->IsPlaying());
    EXPECT_FALSE(menu->tweenBottomBar->IsPlaying());
}

TEST_F(MenuScreensTest, HomeNumbersHotThenNewSongsAndFindsTheLastPlayedSong)
{
    harness->LoadScene(GAME_SCENE);
    // Waits for the last start-up step, not for home. In between the catalog is loaded and home
    // has not yet read it, so the lists can be replaced.
    auto* initializer = GetEngine().FindObjectOfType<GameInitializer>();
    ASSERT_NE(initializer, nullptr);
    ASSERT_TRUE(StepUntilInRealTime([&] { return initializer->StepsDone() == GameInitializer::NUM_INITIALIZE_STEP; }));
    StoreDataModel& store = GameManager::Instance().StoreData();
    // A copy, because the lists it is used to fill include the catalog it came from.
    const std::vector<SongDataModel> all = store.listAllSongs;
    store.listHotSongs.assign(all.begin(), all.begin() + 2);
    store.listNewSongs.assign(all.begin() + 2, all.begin() + 5);
    store.listAllSongs = { all[0], all[1] };
    // The two ids are chosen so that one is contained in the other and the shorter stands first,
    // the order in which a search by parts would pick the wrong song.
    store.listAllSongs[0].storeID = "song1";
    store.listAllSongs[1].storeID = "song10";
    GameManager::Instance().GameData()->lastPlaySongID = "song10";
    WaitForHome();

    auto* home = Controller<HomeSceneController>(Scenes::HomeUI);
    ASSERT_NE(home, nullptr);
    ASSERT_EQ(home->listHotSongItems.size(), 2u);
    ASSERT_EQ(home->listNewSongItems.size(), 3u);
    std::vector<int> numbers;
    for (const auto* list : { &home->listHotSongItems, &home->listNewSongItems })
        for (const auto& item : *list)
            numbers.push_back(item->Index());
    // The numbering runs on from the hot songs into the new ones: two hot rows take 1 and 2, three
    // new rows 3 to 5.
    EXPECT_EQ(numbers, (std::vector<int> { 1, 2, 3, 4, 5 }));
    const auto& rows = home->songContainer->Children();
    // Two hot rows, three new ones and the spacer that closes the column.
    ASSERT_EQ(rows.size(), 6u);
    EXPECT_EQ(rows.back()->Name(), "Spacer");
    // The rows are the song list's: the number is drawn on the row.
    EXPECT_EQ(rows[2]->Find("Index")->GetComponent<Platform::Label>()->text, "3");
    // The id is matched whole before it is searched for parts, so "song1" (which occurs in
    // "song10" and comes first) does not take its place.
    EXPECT_EQ(home->itemLastPlay->Model()->storeID, "song10");

    // Hot and new songs stand in lists of their own; the last played one is found in them too,
    // and a stored id that names no song shows the catalog's first.
    const std::pair<std::string, std::string> cases[] = { { store.listHotSongs[1].storeID, store.listHotSongs[1].storeID },
        { store.listNewSongs[2].storeID, store.listNewSongs[2].storeID }, { "song1", "song1" },
        { "x-" + store.listNewSongs[0].storeID + "-1", store.listNewSongs[0].storeID }, { "gone", "song1" } };
    // The fourth case stores an id with extra text around a song's real one. No id equals it
    // whole, so the song is found by the part, while "gone" matches neither way and falls back to
    // the first song.
    for (const auto& [stored, shown] : cases) {
        GameManager::Instance().GameData()->lastPlaySongID = stored;
        home->ShowLastPlayedSong();
        EXPECT_EQ(home->itemLastPlay->Model()->storeID, shown) << stored;
    }
}

TEST_F(MenuScreensTest, HomeNamesTheLastPlayedSongInThePlayersLanguageAndFollowsAChange)
{
    StartToHome();
    auto* home = Controller<HomeSceneController>(Scenes::HomeUI);
    ASSERT_NE(home, nullptr);
    // A reference to the one label, read again after the change. The song stays the same, so a
    // view that skips an unchanged song would keep the English title.
    const Platform::Label& title = *home->itemLastPlay->lbSongTitle.Get();
    EXPECT_EQ(title.text, "Twinkle Twinkle Little Star");
    ASSERT_TRUE(Platform::Localization::Of(GetEngine()).SetCurrentLanguage("Russian"));
    home->ShowLastPlayedSong(); // as home does each time it shows, with the same song
    EXPECT_EQ(title.text, "Мерцай, мерцай, звёздочка");
}

TEST_F(MenuScreensTest, HomeRowsStartAndBuySongsAsTheSongListDoes)
{
    StartToHome();
    Step(70); // the menu bar has slid in
    auto* home = Controller<HomeSceneController>(Scenes::HomeUI);
    ASSERT_NE(home, nullptr);
    ASSERT_FALSE(home->listHotSongItems.empty());
    SongItemView& locked = *home->listHotSongItems.front().Get();
    const SongDataModel song = locked.Model();
    ASSERT_FALSE(IsSongPlayable(song)) << "the shipped catalog's first hot song waits for stars";
    ProfileHelper& profile = ProfileHelper::Instance();
    // Three more than the price, so exactly 3 have to be left after the purchase. A double charge
    // or none at all would show in the number.
    profile.SetCurrentDiamond(song.pricePrimary + 3);
    Step(2);

    // A tap on the locked row starts nothing but says what opens it; its buy button asks, then
    // buys it, and then it starts.
    Click(*locked.GetGameObject().GetComponent<Platform::Button>());
    EXPECT_EQ(Kit().CurrentScreen(), "HomeUI");
    ASSERT_EQ(Kit().TopSceneName(), "MessageBoxPopup");
    SceneManager::Instance().CloseScene();
    Step(2);
    // Neither the tap on the row nor its hint may have unlocked the song.
    ASSERT_TRUE(locked.lockedGroup->ActiveSelf());
    Click(*locked.lockedGroup->Find("Buy")->GetComponent<Platform::Button>());
    // The buy button only asks. The purchase has to wait for the second button of the message box.
    EXPECT_FALSE(IsBought(song.storeID)) << "asked first";
    ConfirmMessageBox();
    EXPECT_TRUE(IsBought(song.storeID));
    EXPECT_EQ(profile.CurrentDiamond(), 3);
    EXPECT_FALSE(locked.lockedGroup->ActiveSelf());
    // The same row as in the first tap: bought, it starts the song instead of giving the hint.
    Click(*locked.GetGameObject().GetComponent<Platform::Button>());
    ASSERT_TRUE(harness->StepUntil([&] { return Kit().CurrentScreen() == "MainGame"; }, 120));
    EXPECT_EQ(GameManager::Instance().SessionData()->currentLevel.songData.storeID, song.storeID);
}

// The UI trace tells a reader which song each row is, what a locked one needs and its price,
// and names the achievement list's tabs.
TEST_F(MenuScreensTest, TheTraceReadsEverySongRowWhole)
{
    StartToHome();
    Platform::UiTrace& trace = Platform::UiTrace::Attach(GetEngine(), harness->DataPath() / "ui.jsonl");
    SceneManager::Instance().OpenScene(Scenes::SongList, {}, SceneChange::Instant);
    Step(40);
    // Rows count from 0 and the numbers on them from 1, so index 2 is the row marked 3 and the
    // locked one after it, index 3, is marked 4.
    Kit().SceneRoot("SongList")->GetComponentInChildren<SongListView>()->itemScrollList->ScrollToIndex(2); // the first locked row whole
    Step(2);
    // The snapshot holds the elements as they stand at this moment, so the achievement list
    // further down needs one of its own.
    const auto elements = trace.Snapshot()["elements"];
    // Finds a button by the start of its text. The line break belongs to the search: "4\n" matches
    // row 4 but not a row 40.
    const auto find = [&](const std::string& start) -> std::string {
        for (const auto& element : elements)
            if (element["type"] == "button" && element["text"].get<std::string>().rfind(start, 0) == 0)
                return element["text"];
        return "<none>";
    };
    EXPECT_EQ(find("3\n"), "3\nAmazing Grace\nTraditional");
    const SongDataModel locked = SongListView::AllSongs(GameManager::Instance().StoreData())[3];
    // A locked row reads as number, title, author and then the stars it needs with the translated
    // words after them, one line each.
    EXPECT_EQ(find("4\n"),
        "4\n" + locked.name + "\n" + locked.author + "\n" + std::to_string(locked.starsToUnlock)
            + Platform::Localization::Of(GetEngine()).Get("deficientstarunlocksongs"));
    const std::string price = "\u25C6 x " + std::to_string(locked.pricePrimary);
    EXPECT_TRUE(std::any_of(elements.begin(), elements.end(), [&](const auto& element) { return element["text"] == price; })) << "its buy button";

    // The achievement list's tabs are listed with their words.
    SceneManager::Instance().OpenScene(Scenes::AchievementListUI, {}, SceneChange::Instant);
    Step(30);
    const auto shown = trace.Snapshot()["elements"];
    const Platform::Localization& text = Platform::Localization::Of(GetEngine());
    for (const char* key : { "ach_tab_daily", "ach_tab_goals" })
        EXPECT_TRUE(std::any_of(shown.begin(), shown.end(), [&](const auto& element) {
            return element["type"] == "toggle" && element["text"] == text.Get(key);
        })) << key;
}

TEST_F(MenuScreensTest, HomeSongsBelowTheFoldAreDraggedIntoReach)
{
    StartToHome();
    Step(70);
    auto* home = Controller<HomeSceneController>(Scenes::HomeUI);
    ASSERT_NE(home, nullptr);
    ASSERT_FALSE(home->listNewSongItems.empty());
    SongItemView& last = *home->listNewSongItems.back().Get();
    // The area that shows of the scrolling rows. A row is drawn and can be tapped within it, so
    // the checks compare the row's centre with its edges.
    const auto clip = Platform::ClipOf(last.GetGameObject());
    ASSERT_TRUE(clip.has_value());
    const auto rowCentreY = [&] { return last.GetTransform().Position().y; };
    ASSERT_LT(rowCentreY(), clip->y) << "the catalog's last new song starts out of view";

    // Drags that begin on a row scroll the rows (as many as the catalog's hot and new songs
    // need), and stop at the last one.
    const Platform::Camera& camera = *Kit().UiCamera();
    // 60 units above the lower edge of the visible area, so each drag starts on a row and has the
    // window's height to move through.
    const Platform::Vec2 from = camera.WorldToScreenPoint({ 0, clip->y + 60, 0 });
    // Drags until the last row's centre is more than half a row above the lower edge, which brings
    // the whole row into view. Four tries are the limit, so a list that doesn't scroll fails below
    // instead of looping on.
    for (int drag = 0; drag < 4 && rowCentreY() <= clip->y + SongItemView::ROW_HEIGHT / 2; ++drag) {
        harness->Down(0, from);
        Step();
        for (int i = 1; i <= 20; ++i) {
            // Moves 40 pixels a frame, 20 times, with a step after each one, so the list sees a
            // steady drag and not a single jump.
            harness->Move(0, from + Platform::Vec2 { 0, 40.0f * static_cast<float>(i) });
            Step();
        }
        // Lets go at the place of the last move, 20 * 40 = 800, so the release adds no movement of
        // its own.
        harness->Up(0, from + Platform::Vec2 { 0, 800 });
        Step(30);
    }
    EXPECT_EQ(Kit().CurrentScreen(), "HomeUI"); // the row pressed first did not start its song
    EXPECT_GT(rowCentreY(), clip->y + SongItemView::ROW_HEIGHT / 2);
    // The upper limit matters too: a list dragged past its end would carry the row out at the top.
    EXPECT_LT(rowCentreY(), clip->y + clip->height);

    // Exactly the price, the smallest amount that must be enough.
    ProfileHelper::Instance().SetCurrentDiamond(last.Model().pricePrimary);
    Step(2);
    ASSERT_TRUE(last.lockedGroup->ActiveSelf());
    Click(*last.lockedGroup->Find("Buy")->GetComponent<Platform::Button>());
    ConfirmMessageBox();
    EXPECT_TRUE(IsBought(last.Model().storeID));
}

TEST_F(MenuScreensTest, HomeOffersTheRewardedPromotionOnlyWhilePromotionsAreOn)
{
    // Half a second keeps the promotion short; the wait of 120 frames below leaves ample room for
    // it.
    Platform::HouseAdsSettings settings;
    settings.rewardedSeconds = 0.5f;
    // Replaces the engine's advert service before the game starts. The engine owns the new one,
    // and the reference is kept to watch and steer it from the test.
    auto& house = static_cast<Platform::HouseAds&>(
        GetEngine().SetService<Platform::AdService>(std::make_unique<Platform::HouseAds>(GetEngine(), settings)));
    // One promotion has to be on offer, as there must be something to show when the button is
    // tapped.
    house.SetPromotions([] { return std::vector<Platform::Promotion> { { "A song", "Play it", {} } }; });
    StartToHome();
    Step(70);
    auto* home = Controller<HomeSceneController>(Scenes::HomeUI);
    ASSERT_NE(home, nullptr);
    const int reward = GameManager::Instance().GameConfigs().videoAdsReward;
    ASSERT_GT(reward, 0);
    Platform::Button& watch = *home->btnRewardVideo.Get();
    ASSERT_TRUE(watch.GetGameObject().ActiveSelf());
    // The amount is looked for within the text, because words or signs around it may differ.
    EXPECT_NE(home->lblDiamondReward->text.find(std::to_string(reward)), std::string::npos);

    const int diamonds = ProfileHelper::Instance().CurrentDiamond();
    Click(watch);
    ASSERT_TRUE(house.IsShowing());
    ASSERT_TRUE(harness->StepUntil([&] { return !house.IsShowing(); }, 120));
    Step(2);
    // The reward is compared after the promotion has ended and is paid once: the old balance plus
    // the configured amount.
    EXPECT_EQ(ProfileHelper::Instance().CurrentDiamond(), diamonds + reward);

    // Promotions turned off (at the hub): home shown again offers none.
    house.SetPromotionsOn(false);
    // Home decides about the button as it is shown, so the test leaves it and comes back for the
    // switch to take effect.
    SceneManager::Instance().OpenScene(Scenes::SongList, {}, SceneChange::Instant);
    Step(30);
    SceneManager::Instance().OpenScene(Scenes::HomeUI, {}, SceneChange::Instant);
    Step(30);
    EXPECT_FALSE(watch.GetGameObject().ActiveSelf());
    // Turned on again, the button has to return; hiding it must not be for good.
    house.SetPromotionsOn(true);
    SceneManager::Instance().OpenScene(Scenes::SongList, {}, SceneChange::Instant);
    Step(30);
    SceneManager::Instance().OpenScene(Scenes::HomeUI, {}, SceneChange::Instant);
    Step(30);
    EXPECT_TRUE(watch.GetGameObject().ActiveSelf());
}

TEST_F(MenuScreensTest, HomeAndTheResultShowAFullScreenAdvertOnlyWhenTheConfigurationAndTheProfileAllowIt)
{
    // Set up before the start, so the line that home writes about its advert is caught.
    Platform::LogCapture log;
    Platform::HouseAdsSettings settings;
    settings.interstitials = true;
    settings.videoSeconds = 0.5f;
    auto& house = static_cast<Platform::HouseAds&>(
        GetEngine().SetService<Platform::AdService>(std::make_unique<Platform::HouseAds>(GetEngine(), settings)));
    house.SetPromotions([] { return std::vector<Platform::Promotion> { { "A song", "Play it", {} } }; });
    StartToHome();
    // Home asks 3 s after it first shows, when the configuration's first entry wants it.
    GameManager::Instance().GameConfigs().showFullscreenAds = { true };
    // Four seconds, one more than home waits before it asks.
    ASSERT_TRUE(harness->StepUntil([&] { return house.IsShowing(); }, 4 * 60));
    EXPECT_TRUE(log.Contains("Full-screen advert in HOME"));
    ASSERT_TRUE(harness->StepUntil([&] { return !house.IsShowing(); }, 120));

    // The result screen asks as it opens; not before the profile's timeToResumeAds.
    SceneManager::Instance().OpenScene(Scenes::ResultUI, {}, SceneChange::Instant);
    Step(2);
    EXPECT_TRUE(house.IsShowing());
    ASSERT_TRUE(harness->StepUntil([&] { return !house.IsShowing(); }, 120));
    // An hour ahead of the current time in seconds, so the result screen opens well before adverts
    // may resume.
    ProfileHelper::Instance().SetTimeToResumeAds(static_cast<std::int64_t>(Utils::WallClock::Current().UnixNow()) + 3600);
    // Back to home first, so that the result screen opens anew and puts its question again. The
    // half second spent here is shorter than home's own wait of three.
    SceneManager::Instance().OpenScene(Scenes::HomeUI, {}, SceneChange::Instant);
    Step(30);
    SceneManager::Instance().OpenScene(Scenes::ResultUI, {}, SceneChange::Instant);
    Step(2);
    EXPECT_FALSE(house.IsShowing());
}

TEST_F(MenuScreensTest, BackArrowsAndTheAchievementsBandTakeTapsClearOfTheMenuBar)
{
    StartToHome();
    Step(70);
    // Taps and waits for the screen it should lead to. An ASSERT inside a lambda ends the lambda
    // only, so after a failure the later taps still run, from whatever screen is showing.
    const auto tapTo = [&](Platform::Button& button, const char* screen) {
        Click(button);
        ASSERT_TRUE(harness->StepUntil([&] { return Kit().CurrentScreen() == screen; }, 60)) << "tap went elsewhere, at " << Kit().CurrentScreen();
        Step(30);
    };
    tapTo(ButtonAt("MainMenu", "BottomBar/Tabs/SongList"), "SongList");
    tapTo(ButtonAt("SongList", "Band/Back"), "HomeUI");
    tapTo(ButtonAt("MainMenu", "BottomBar/Tabs/SongList"), "SongList");
    tapTo(ButtonAt("SongList", "Bottom/Achievements"), "AchievementListUI");
    // Back leads to the screen the player came from, here the song list, not straight to home.
    tapTo(ButtonAt("AchievementListUI", "Band/Back"), "SongList");
}

TEST_F(MenuScreensTest, DailyRewardDaysRelabelWhenTheLanguageChanges)
{
    harness->LoadScene(GAME_SCENE);
    ASSERT_TRUE(StepUntilInRealTime([&] { return Kit().TopSceneName() == "DailyRewardPopUp"; }));
    Step(2);
    auto* reward = Controller<DailyRewardPopUp>(Scenes::DailyRewardPopUp);
    ASSERT_NE(reward, nullptr);
    // The item at index 2 is the third day: the number shown is the index plus one.
    EXPECT_EQ(reward->listDailyItem[2]->lblDate->text, "Day 3");
    Platform::Localization::Of(GetEngine()).SetCurrentLanguage("Japanese");
    Step(2);
    // In Japanese the number stands before the word, so the label can't be a fixed word with the
    // number put behind it.
    EXPECT_EQ(reward->listDailyItem[2]->lblDate->text, "3\u65E5\u76EE");
    Platform::Localization::Of(GetEngine()).SetCurrentLanguage("Russian");
    Step(2);
    // The last item is checked in the next language, so the change has to reach all the way down
    // the list and work more than once.
    EXPECT_EQ(reward->listDailyItem[6]->lblDate->text, "\u0414\u0435\u043D\u044C 7");
}

// A column of three days a row in a portrait window; in a landscape one the seven in one row, or
// four over three where seven do not fit; laid out again as the window changes shape, the box
// always within the window.
TEST_F(MenuScreensTest, DailyRewardLaysItsDaysOutForTheWindowsShape)
{
    harness->LoadScene(GAME_SCENE);
    ASSERT_TRUE(StepUntilInRealTime([&] { return Kit().TopSceneName() == "DailyRewardPopUp"; }));
    Step(2);
    auto* reward = Controller<DailyRewardPopUp>(Scenes::DailyRewardPopUp);
    ASSERT_NE(reward, nullptr);
    // The cases jump between wide, square and tall on one open pop-up, so each layout has to
    // replace the one before it. The square window already counts as landscape, but seven days
    // don't fit its width.
    const struct {
        Platform::Vec2 window;
        std::size_t rows;
    } cases[] = { { { 1920, 1080 }, 1 }, { { 1000, 1000 }, 2 }, { { 2520, 1080 }, 1 }, { { 540, 1170 }, 3 }, { { 480, 640 }, 3 } };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.window.x)) + "x" + std::to_string(static_cast<int>(c.window.y)));
        GetEngine().SetScreenSize(c.window);
        Step(2);
        // Days in the same row share a height, so the number of different heights is the number of
        // rows. Rounding keeps tiny differences in the positions from counting as rows.
        std::set<float> rows;
        for (const auto& day : reward->listDailyItem)
            rows.insert(std::round(day->GetTransform().LocalPosition().y));
        EXPECT_EQ(rows.size(), c.rows);
        const Platform::Vec2 box = Kit().SceneRoot("DailyRewardPopUp")->Find("Box")->GetComponent<Platform::Panel>()->Size();
        // Compared in canvas units, not in window pixels: the canvas has a fixed height and a
        // width that depends on the window's shape.
        EXPECT_LE(box.x, Platform::CanvasShape::Of(GetEngine()).width);
        EXPECT_LE(box.y, Platform::Theme::CANVAS_HEIGHT);
        if (c.rows < 3)
            EXPECT_LT(box.y, box.x) << "a landscape window's box is a landscape one";
    }
}

TEST_F(MenuScreensTest, RatingOfFourOrFiveOpensThePageAfterHalfASecond)
{
    StartToHome();
    std::vector<std::string> opened;
    // Stands in for the device's browser: it notes each address and reports success, so nothing is
    // opened outside the test.
    GetEngine().GetDevice().SetUrlOpener([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    // One low rating and both high ones. The low one has to stay in the pop-up and open nothing;
    // the high ones close it and open the page.
    for (int stars : { 2, 4, 5 }) {
        SceneManager::Instance().OpenPopup(Scenes::RatePopUp);
        Step();
        auto* rating = Controller<RatingPopUpController>(Scenes::RatePopUp);
        ASSERT_NE(rating, nullptr);
        // The stars are stored from index 0, so a rating of 4 is the item at index 3.
        Click(*rating->rateItem[static_cast<std::size_t>(stars - 1)]->GetGameObject().GetComponent<Platform::Button>());
        EXPECT_EQ(rating->currentRate, stars);
        if (stars < 4) {
            // A full second, twice the delay of the high ratings, to show that a low one doesn't
            // open the page late either.
            Step(60);
            EXPECT_TRUE(rating->OptionsShown());
            EXPECT_FALSE(rating->btnSendRating->ActiveSelf());
            // The send button depends on an option being checked, and goes again when the last
            // check is taken away.
            rating->listRatingOption[0]->toggle->SetIsOn(true);
            EXPECT_TRUE(rating->btnSendRating->ActiveSelf());
            rating->listRatingOption[0]->toggle->SetIsOn(false);
            EXPECT_FALSE(rating->btnSendRating->ActiveSelf());
            EXPECT_EQ(Kit().TopSceneName(), "RatePopUp");
            EXPECT_TRUE(opened.empty());
            SceneManager::Instance().CloseScene();
            Step();
            continue;
        }
        // Brackets the half second. Click has already stepped 2 frames, so this check comes at
        // frame 22, before the 30 of the delay, and the next one at frame 42, after it.
        Step(20);
        EXPECT_EQ(Kit().TopSceneName(), "RatePopUp");
        Step(20);
        EXPECT_EQ(Kit().TopSceneName(), "HomeUI");
        ASSERT_FALSE(opened.empty());
        EXPECT_EQ(opened.back(), RatingPopUpController::StorePage());
    }
    // Ratings 4 and 5 opened the page once each, and the 2 added nothing.
    EXPECT_EQ(opened.size(), 2u);
}

// The rating pop-up fits its box to what it shows: the close button clear of the question, no
// empty half, and the rate button centred while it stands alone; at both text scales.
TEST_F(MenuScreensTest, TheRatingPopUpFitsWhatItShows)
{
    StartToHome();
    // Comparisons are strict, so rectangles that merely touch along an edge don't overlap.
    const auto overlap = [](Platform::Rect a, Platform::Rect b) {
        return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
    };
    for (const int scale : { 100, 150 }) {
        Platform::Accessibility access = GetEngine().GetAccessibility();
        access.textScalePercent = scale;
        GetEngine().SetAccessibility(access);
        SceneManager::Instance().OpenPopup(Scenes::RatePopUp);
        Step(3);
        auto* rating = Controller<RatingPopUpController>(Scenes::RatePopUp);
        ASSERT_NE(rating, nullptr);
        const Platform::Rect box = rating->box->GetGameObject().GetComponent<Platform::Image>()->WorldBounds();
        const Platform::Rect title = rating->title->GetComponent<Platform::Label>()->WorldBounds();
        // Measures a button by its focus bounds, the same measure for each button compared below.
        const auto bounds = [](Platform::GameObject& object) { return object.GetComponent<Platform::Button>()->FocusBounds(); };
        const Platform::Rect close = bounds(*rating->btnClose.Get());
        const Platform::Rect star = bounds(rating->rateItem[0]->GetGameObject());
        const Platform::Rect rate = bounds(*rating->btnRate.Get());
        EXPECT_FALSE(overlap(title, close)) << scale << ": the close button covers the question";
        // The gap runs from the upper edge of the rate button to the lower edge of the stars,
        // since y grows upwards. Space left for hidden options would make it larger than the
        // limit.
        EXPECT_LT(star.y - (rate.y + rate.height), 130) << scale << ": an empty stretch between the stars and the button";
        EXPECT_LT(rate.y - box.y, 60) << scale << ": an empty foot";
        EXPECT_NEAR(rate.x + rate.width / 2, box.x + box.width / 2, 1) << scale << ": the rate button alone is centred";

        // A low rating shows the options: the box grows to hold them, and with one checked the
        // send button stands beside the rate button, the pair centred.
        Click(*rating->rateItem[1]->GetGameObject().GetComponent<Platform::Button>());
        // The third option, which is also the lowest one measured below. Checking it brings in the
        // send button.
        rating->listRatingOption[2]->toggle->SetIsOn(true);
        Step(3);
        // Everything is measured again, because the box grows and the rate button makes room for
        // the send button. The rectangles from before are copies of the old layout.
        const Platform::Rect grown = rating->box->GetGameObject().GetComponent<Platform::Image>()->WorldBounds();
        const Platform::Rect lowest = bounds(rating->listRatingOption[2]->GetGameObject());
        const Platform::Rect rateNow = bounds(*rating->btnRate.Get());
        const Platform::Rect send = bounds(*rating->btnSendRating.Get());
        EXPECT_GT(lowest.y, rateNow.y + rateNow.height) << scale;
        EXPECT_FALSE(overlap(rating->starLabel->WorldBounds(), bounds(rating->listRatingOption[0]->GetGameObject()))) << scale;
        EXPECT_GT(rateNow.y, grown.y) << scale;
        EXPECT_FALSE(overlap(rateNow, send)) << scale;
        // The pair reaches from the rate button's left edge to the send button's right edge, and
        // half the sum of the two is its middle. Neither button is centred by itself any more.
        EXPECT_NEAR((rateNow.x + send.x + send.width) / 2, grown.x + grown.width / 2, 1) << scale;
        SceneManager::Instance().CloseScene();
        Step();
    }
}

// The pop-ups whose title shares its line with the close button in the box's corner.
TEST_F(MenuScreensTest, PopUpTitlesStayClearOfTheCloseButtonBesideThemInEveryLanguage)
{
    StartToHome();
    const auto overlap = [](Platform::Rect a, Platform::Rect b) {
        return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
    };
    for (const char* language : { "English", "Vietnamese", "Russian", "Japanese", "Korean" })
        for (const int scale : { 100, 150 })
            for (const Scenes popup : { Scenes::FeedbackPopup, Scenes::ChooseLanguagePopUp }) {
                Platform::Localization::Of(GetEngine()).SetCurrentLanguage(language);
                Platform::Accessibility access = GetEngine().GetAccessibility();
                access.textScalePercent = scale;
                GetEngine().SetAccessibility(access);
                SceneManager::Instance().OpenPopup(popup);
                Step(3);
                Platform::GameObject& box = *Kit().SceneRoot(GetName(popup))->Find("Box");
                const Platform::Label& title = *box.Find("Title")->GetComponent<Platform::Label>();
                const Platform::Rect close = box.Find("Close")->GetComponent<Platform::Button>()->FocusBounds();
                // The title's text goes into the message, since a failure usually concerns the
                // length of one translation.
                EXPECT_FALSE(overlap(title.WorldBounds(), close)) << GetName(popup) << " " << language << " " << scale << ": " << title.text;
                SceneManager::Instance().CloseScene();
                Step();
            }
}

TEST(SongRequest, ValidatesTheMessageAndAnEmailOfFourCharactersOrMore)
{
    struct Case {
        const char* message;
        const char* email;
        bool messageValid;
        bool emailValid;
    };
    const Case cases[] = {
        { "1234567", "", false, true },
        { "12345678", "abc", true, true },
        { "12345678", "abcd", true, false },
        { "12345678", "a@b.c", true, true },
        { "12345678", "a@bc", true, false },
        { "\u00E9\u00E9\u00E9\u00E9\u00E9\u00E9\u00E9", "", false, true }, // seven letters, fourteen bytes
        { "", "nope", false, false },
    };
    for (const Case& c : cases) {
        // Both fields are judged independently, as the last case shows: it fails the two of them
        // at once.
        const auto check = FeedbackPopupController::Validate(c.message, c.email);
        EXPECT_EQ(check.messageValid, c.messageValid) << c.message;
        EXPECT_EQ(check.emailValid, c.emailValid) << c.email;
    }
}

TEST_F(MenuScreensTest, LanguageItemsMatchTheCurrentLanguageInAnyCase)
{
    StartToHome();
    SceneManager::Instance().OpenPopup(Scenes::ChooseLanguagePopUp);
    Step();
    auto* popup = Controller<ChooseLanguagePopUp>(Scenes::ChooseLanguagePopUp);
    ASSERT_NE(popup, nullptr);
    ChooseLanguageItemView& english = *popup->listLanguage[0].Get();
    // Passed in capitals on purpose, while the item's own name is written "English". The mark has
    // to appear regardless of case, and the label has to keep its spelling.
    english.Mark("ENGLISH");
    EXPECT_TRUE(english.selected->ActiveSelf());
    EXPECT_EQ(english.lbLanguage->text, "English");
    // Each language is listed by its own name for itself, whatever language is current, so players
    // can find theirs in a menu they can't read.
    EXPECT_EQ(popup->listLanguage[3]->lbLanguage->text, "\u65E5\u672C\u8A9E");
}

} // namespace
} // namespace Velto::Testing
