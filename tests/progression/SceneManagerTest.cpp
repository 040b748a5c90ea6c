/*
 * Drives screen navigation over a real scene stack and checks which screen is up, what data it got
 * and when the change happened. The fixture registers a recording scene under the scene names, so
 * an accepted request ends as an entry in received and, through the stack's listener, in shown.
 * Tests step frames to look before and after each delay. Services, texts and the stack are set up
 * before the manager is initialized, and a test that restarts the app repeats that order through
 * StartGame, which points the fixture at the new stack and piano.
 */
#include "progression/SceneManager.h"

#include "content/MidiPlayer.h"
#include "platform/engine/Singleton.h"
#include "platform/engine/Resources.h"
#include "platform/scenestack/SceneStack.h"
#include "platform/ui/Localization.h"
#include "platform/ui/Button.h"
#include "progression/MessageBoxDataModel.h"
#include "progression/SceneNavigationButton.h"
#include "tests/support/GameServicesTest.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <any>

namespace Velto::Pellora {
namespace {

using ::testing::ElementsAre;
using Utils::MessageBus::MessageBusType;

// Writes down what the kit shows, with the data each scene got.
class ShownScene final : public Platform::SceneController {
public:
    // The scenes share the fixture's list, so an entry's place tells the order of showing, not
    // which scene it was.
    explicit ShownScene(std::vector<std::any>& received) : received(&received) {}
    void OnSet(const std::any& data) override { received->push_back(data); }
    std::vector<std::any>* received;
};

// A menu bar that records what navigation asks of it.
class RecordingMenu final : public Platform::Component, public MainMenuBar {
public:
    std::vector<std::string> calls;
    // Both kinds of call go into one list, so their order can be checked too; the state appears as
    // its enum number.
    void SetMenuState(MainMenuState state) override { calls.push_back("state " + std::to_string(static_cast<int>(state))); }
    void ResetToggleMainMenu(Scenes scene) override { calls.push_back("tab " + GetName(scene)); }
};

class SceneManagerTest : public Testing::GameServicesTest {
protected:
    void SetUp() override
    {
        GameServicesTest::SetUp();
        StartGame();
    }

    // Kept apart from SetUp because a test calls it again after Boot. The received and shown lists
    // and the tally are not cleared, so they go on growing across the restart.
    void StartGame()
    {
        StartServices();
        const auto table = Platform::ReadFileText(std::filesystem::path(PELLORA_ASSETS_DIR) / "Localization");
        ASSERT_TRUE(table && Platform::Localization::Of(*engine).LoadCsv(*table));
        kit = &engine->CreateObject("Kit").AddComponent<Platform::SceneStack>();
        for (int value = 1; value < static_cast<int>(Scenes::END); ++value)
            kit->Register(GetName(static_cast<Scenes>(value)),
                [this](Platform::Engine&, Platform::GameObject& root) { root.AddComponent<ShownScene>(received); });
        kit->AddSceneShownListener([this](const std::string& name) { shown.push_back(name); });
        manager().Initialize();
        piano = &Platform::Singleton<MidiPlayer>::Instance();
        Utils::MessageBus::MessageBus::Instance().Subscribe(MessageBusType::PlaySongAction,
            Utils::MessageBus::MessageHandler(playSongActions, &Tally::Count));
        Step();
    }

    SceneManager& manager() { return SceneManager::Instance(); }
    // Steps real seconds at 60 frames a second.
    void Wait(double seconds) { Step(static_cast<int>(seconds / FRAME + 0.5)); }

    Platform::SceneStack* kit { nullptr };
    MidiPlayer* piano { nullptr };
    std::vector<std::any> received;
    std::vector<std::string> shown;
    struct Tally {
        int count { 0 };
        void Count(const Utils::MessageBus::Message&) { ++count; }
    } playSongActions;
};

TEST(SceneNames, EachValueNamesItsSceneAndEverythingElseIsInvalid)
{
    EXPECT_EQ(SceneManager::GetSceneName(Scenes::MainGame), "MainGame");
    EXPECT_EQ(SceneManager::GetSceneName(Scenes::ResultOnlinePopUp), "ResultOnlinePopUp");
    EXPECT_EQ(GetName(Scenes::RatePopUp), "RatePopUp");
    // Numbers that name no scene, negative ones included, give one fixed name instead of failing.
    for (int value : { 0, 17, 24, 30, 31, -1 })
        EXPECT_EQ(SceneManager::GetSceneName(static_cast<Scenes>(value)), "InvalidScene") << value;
    EXPECT_EQ(ProjectConstants::SceneIDs::SongList, static_cast<int>(Scenes::SongList));
}

// The first argument is the screen that moves, the second the one it trades places with. SongList
// stands between HomeUI and SettingUI, so it enters to the left when coming from HomeUI and to the
// right when coming from SettingUI. An empty string means no slide, as when SongList follows
// MainGame, which has no tab.
TEST(SceneTriggers, MainScreensSlideByTheirTabOrder)
{
    EXPECT_EQ(SceneManager::ShowTrigger(Scenes::SongList, Scenes::HomeUI), "showtoleft");
    EXPECT_EQ(SceneManager::ShowTrigger(Scenes::SongList, Scenes::SettingUI), "showtoright");
    EXPECT_EQ(SceneManager::HideTrigger(Scenes::SongList, Scenes::AchievementListUI), "hidetoleft");
    EXPECT_EQ(SceneManager::HideTrigger(Scenes::AchievementListUI, Scenes::HomeUI), "hidetoright");
    // The outermost tabs always use the same pair.
    EXPECT_EQ(SceneManager::ShowTrigger(Scenes::HomeUI, Scenes::MainGame), "showtoright");
    EXPECT_EQ(SceneManager::HideTrigger(Scenes::HomeUI, Scenes::SettingUI), "hidetoleft");
    EXPECT_EQ(SceneManager::ShowTrigger(Scenes::SettingUI, Scenes::HomeUI), "showtoleft");
    EXPECT_EQ(SceneManager::HideTrigger(Scenes::SettingUI, Scenes::ResultUI), "hidetoright");
    EXPECT_EQ(SceneManager::ShowTrigger(Scenes::SongList, Scenes::MainGame), "");
    EXPECT_EQ(SceneManager::HideTrigger(Scenes::ResultUI, Scenes::HomeUI), "");
}

TEST_F(SceneManagerTest, AnImmediateChangeShowsTheScreenAndRemembersTheOneBefore)
{
    manager().OpenScene(Scenes::HomeUI, std::string("hello"), SceneChange::Instant);
    EXPECT_EQ(kit->CurrentScreen(), "HomeUI");
    EXPECT_EQ(manager().CurrentScene, Scenes::HomeUI);
    EXPECT_EQ(manager().BeforeScene, Scenes::ScenesManager);
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(std::any_cast<std::string>(received[0]), "hello");
    EXPECT_TRUE(piano->ShouldPlay());

    // The current screen again: nothing changes but the piano flag.
    piano->SetShouldPlay(false);
    // The flag was just cleared, so its return to true has to come from this call; the half second
    // after it would reveal a late second showing.
    manager().OpenScene(Scenes::HomeUI, {}, SceneChange::Instant);
    Wait(0.5);
    EXPECT_EQ(received.size(), 1u);
    EXPECT_THAT(shown, ElementsAre("HomeUI"));
    EXPECT_TRUE(piano->ShouldPlay());
}

TEST_F(SceneManagerTest, AnAnimatedChangeWaitsForTheHideAndDropsRequestsMeanwhile)
{
    manager().OpenScene(Scenes::HomeUI, {}, SceneChange::Instant);
    std::vector<Scenes> announced;
    manager().AddSceneChangeListener([&](Scenes target) { announced.push_back(target); });

    manager().OpenScene(Scenes::SongList);
    manager().OpenScene(Scenes::SettingUI); // within the 0.12 s: dropped
    EXPECT_THAT(announced, ElementsAre(Scenes::SongList));
    EXPECT_FALSE(manager().canChangeScene);
    // Six frames are 0.1 s, short of the 0.12 s hide; two more make 0.133 s and the new screen is
    // up.
    Step(6); // 0.1 s
    EXPECT_EQ(kit->CurrentScreen(), "HomeUI");
    Step(2);
    EXPECT_EQ(kit->CurrentScreen(), "SongList");
    EXPECT_TRUE(manager().canChangeScene);
    Wait(0.5);
    EXPECT_EQ(kit->CurrentScreen(), "SongList");
}

TEST_F(SceneManagerTest, TheGameScreenOpensAfterTheMenusAnimationWithThePianoQuiet)
{
    manager().OpenScene(Scenes::HomeUI, {}, SceneChange::Instant);
    manager().OpenScene(Scenes::MainGame, std::string("data"), SceneChange::Instant);
    // MainGame waits even when asked for as Instant, so this request falls into a change already
    // under way and its data is dropped.
    manager().OpenScene(Scenes::MainGame, std::string("twice"), SceneChange::Instant);
    EXPECT_FALSE(piano->ShouldPlay());
    Step(12); // 0.2 s
    EXPECT_EQ(kit->CurrentScreen(), "HomeUI");
    EXPECT_EQ(playSongActions.count, 1);
    // With the 0.2 s above this makes 0.4 s, so the delay before MainGame lies between the two.
    Wait(0.2);
    EXPECT_EQ(kit->CurrentScreen(), "MainGame");
    EXPECT_EQ(manager().BeforeScene, Scenes::HomeUI);
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(std::any_cast<std::string>(received[1]), "data");
}

TEST_F(SceneManagerTest, MenuBarFollowsTheScreensThatNameAState)
{
    RecordingMenu& menu = engine->CreateObject("Menu").AddComponent<RecordingMenu>();
    manager().RegisterMenu(menu);
    EXPECT_TRUE(manager().isMenuReady);

    manager().OpenScene(Scenes::HomeUI, {}, SceneChange::Instant);
    manager().OpenScene(Scenes::ResultUI, {}, SceneChange::Instant);
    manager().OpenScene(Scenes::LeaderBoard, {}, SceneChange::Instant); // not in the table: the bar stays
    manager().OpenScene(Scenes::MainGame, {}, SceneChange::Instant);
    Wait(0.4);
    // Each screen with a state adds two calls, the state before the tab; registering the bar adds
    // none.
    EXPECT_THAT(menu.calls, ElementsAre("state 3", "tab HomeUI", "state 1", "tab ResultUI", "state 0", "tab MainGame"));
}

TEST_F(SceneManagerTest, APopupOverTheResultKeepsTheScreenAndTheLastShownNameReturns)
{
    manager().OpenScene(Scenes::ResultUI, {}, SceneChange::Instant);
    manager().OpenPopup(Scenes::SongUnlockedPopup, 7);
    EXPECT_EQ(manager().CurrentScene, Scenes::ResultUI);
    EXPECT_EQ(manager().LastOpenSceneName, "SongUnlockedPopup");
    // This form of any_cast throws if the stored type differs, so it also checks that the 7
    // arrived as an int.
    EXPECT_EQ(std::any_cast<int>(received.back()), 7);
    // With a popup open, closing takes the popup away and leaves the screen, so the remembered
    // name falls back to ResultUI.
    manager().CloseScene();
    EXPECT_EQ(manager().LastOpenSceneName, "ResultUI");
    EXPECT_TRUE(kit->OpenPopups().empty());
}

TEST_F(SceneManagerTest, TheRatingPromptComesOnceOnTheConfiguredResultScreen)
{
    GameManager::Instance().GameConfigs().ratingCondition = 0; // falls back to 5
    // Each round leaves the result screen first, because opening the current screen again is
    // ignored and would not count. The 1.6 s gives a delayed prompt time to appear.
    auto resultScreens = [&](int count, Scenes from) {
        for (int i = 0; i < count; ++i) {
            manager().OpenScene(from, {}, SceneChange::Instant);
            manager().OpenScene(Scenes::ResultUI, {}, SceneChange::Instant);
            Wait(1.6);
        }
    };
    resultScreens(2, Scenes::OnlineMainGame); // online results count for nothing
    // Four counted results stay one short of the fallback of 5; the next one brings the prompt.
    resultScreens(4, Scenes::HomeUI);
    EXPECT_EQ(manager().countingEndGame, 4);
    EXPECT_TRUE(kit->OpenPopups().empty());
    resultScreens(1, Scenes::HomeUI);
    EXPECT_THAT(kit->OpenPopups(), ElementsAre("RatePopUp"));
    EXPECT_TRUE(manager().isShow);

    Boot(); // a new run of the app: the prompt stays shown
    StartGame();
    // This is checked before any result screen of the new run, so the flag must have been stored
    // by the run before.
    EXPECT_TRUE(manager().isShow);
    resultScreens(6, Scenes::HomeUI);
    EXPECT_TRUE(kit->OpenPopups().empty());
}

TEST_F(SceneManagerTest, TheLoadingIndicatorCountsItsShows)
{
    manager().SetLoadingVisible(true);
    // Two shows need two hides: the count goes 1, 2, 1, 0, and the indicator goes away at 0.
    manager().SetLoadingVisible(true);
    manager().SetLoadingVisible(false);
    EXPECT_TRUE(kit->IsLoadingVisible());
    manager().SetLoadingVisible(false);
    EXPECT_FALSE(kit->IsLoadingVisible());
}

TEST_F(SceneManagerTest, TheExitQuestionsSecondButtonQuits)
{
    manager().OpenScene(Scenes::HomeUI, {}, SceneChange::Instant);
    manager().OpenExitConfirmation();
    ASSERT_THAT(kit->OpenPopups(), ElementsAre("MessageBoxPopup"));
    // The pointer form of any_cast gives null for another type instead of throwing. The result
    // points into the last element of received, so it must not be used after another scene is
    // shown and the list grows.
    const auto* box = std::any_cast<MessageBoxDataModel>(&received.back());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->message, "Do you want to quit the game?");
    // The labels are crosswise: the Yes slot reads No, so its callback stays in the game and the
    // No callback quits.
    EXPECT_EQ(box->messageYes, "No");
    EXPECT_EQ(box->messageNo, "Yes");
    box->OnYesButtonClicked();
    EXPECT_FALSE(engine->QuitRequested());
    box->OnNoButtonClicked();
    EXPECT_TRUE(engine->QuitRequested());
}

TEST_F(SceneManagerTest, ANavigationButtonOpensItsScreenAndTheOnlineRoomAsksForDiamonds)
{
    manager().OpenScene(Scenes::HomeUI, {}, SceneChange::Instant);
    Platform::GameObject& object = engine->CreateObject("Tab");
    Platform::Button& button = object.AddComponent<Platform::Button>();
    SceneNavigationButton& navigation = object.AddComponent<SceneNavigationButton>();
    navigation.navigateTo = Scenes::SongList;
    button.Click();
    button.Click(); // a second tap within the change: one change
    Wait(0.2);
    EXPECT_EQ(kit->CurrentScreen(), "SongList");
    EXPECT_THAT(shown, ElementsAre("HomeUI", "SongList"));

    navigation.navigateTo = Scenes::JoinRoom;
    // One diamond more than the player owns, 21 against a new player's 20, so the room is refused
    // with a message and SongList stays.
    GameManager::Instance().GameConfigs().rubyForOnline = ProfileHelper::Instance().CurrentDiamond() + 1;
    button.Click();
    Wait(0.2);
    EXPECT_EQ(kit->CurrentScreen(), "SongList");
    EXPECT_THAT(kit->OpenPopups(), ElementsAre("MessageBoxPopup"));
    EXPECT_EQ(std::any_cast<MessageBoxDataModel>(received.back()).messageYes, "OK");
}

} // namespace
} // namespace Velto::Pellora
