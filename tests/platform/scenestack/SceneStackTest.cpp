/*
 * Drives a scene stack through real frames and checks the order in which scenes are shown,
 * covered, rebuilt and destroyed. Scenes are registered as builders that fill a fresh root;
 * recording controllers and buttons append to one shared list, while a listener notes the scenes
 * announced as shown. Where earlier calls would get in the way, a test clears these lists before
 * the action it examines, then compares the exact sequence. Showing and hiding report at once, but
 * destruction and input are checked after a step, since they take effect with the frame.
 */
#include "platform/scenestack/SceneStack.h"

#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/render/Image.h"
#include "platform/render/Label.h"
#include "platform/scenestack/PlaceholderScene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Widgets.h"
#include "tests/support/HarnessTest.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace Velto::Platform {
namespace {

using Calls = std::vector<std::string>;
using ::testing::ElementsAre;

// A scene controller that writes down every call it gets, under its scene's name.
class Recorder final : public SceneController {
public:
    Recorder(std::string label, Calls& calls) : label(std::move(label)), calls(&calls) {}
    std::string label;
    // Borrowed from the fixture: the recorders write into the same list, so the order of calls
    // between two scenes can be checked as well.
    Calls* calls;

    void OnEnable() override { calls->push_back(label + " enable"); }
    void OnDisable() override { calls->push_back(label + " disable"); }
    void OnDestroy() override { calls->push_back(label + " destroy"); }
    void OnSet(const std::any& data) override
    {
        // The pointer form of any_cast gives null instead of throwing when the data is absent or
        // not a std::string, and the call is then noted as "-". A bare literal would be held as
        // const char* and end up there too, which is why the tests wrap their data in std::string.
        const std::string* text = std::any_cast<std::string>(&data);
        calls->push_back(label + " set " + (text ? *text : std::string("-")));
    }
    void OnShown() override { calls->push_back(label + " shown"); }
    void OnKeyBack() override
    {
        calls->push_back(label + " back");
        SceneController::OnKeyBack();
    }
};

// A controller that says how a new window shape treats it, and writes down how it is shown:
// the data, whether the showing carries on one already on show, and what an earlier build kept.
class ShapeRecorder final : public SceneController {
public:
    ShapeRecorder(std::string label, Calls& calls, SceneRebuild rule) : label(std::move(label)), calls(&calls), rule(rule) {}
    std::string label;
    Calls* calls;
    SceneRebuild rule;

    void OnDisable() override { calls->push_back(label + " disable"); }
    void OnSet(const std::any& data) override
    {
        const std::string* text = std::any_cast<std::string>(&data);
        // The words " in place" are added when this showing replaces one already on show, as after
        // a rebuild; an ordinary return to the screen leaves them off.
        calls->push_back(label + " set " + (text ? *text : std::string("-")) + (ShownInPlace() ? " in place" : ""));
    }
    void OnShown() override
    {
        // Kept() holds what an earlier build returned from Keep(), here a std::string such as
        // "Wide's row"; without such a build the cast gives null and nothing is added.
        const std::string* kept = std::any_cast<std::string>(&Kept());
        calls->push_back(label + " shown" + (kept ? " keeping " + *kept : std::string()));
    }
    SceneRebuild RebuildForNewShape() const override { return rule; }
    std::any Keep() const override { return label + "'s row"; }
};

// Gives each test a stack with four plain scenes, each with its button at the same central spot,
// so that one tap tells which scene really receives touches.
class SceneStackTest : public Testing::HarnessTest {
protected:
    void SetUp() override
    {
        HarnessTest::SetUp();
        kit = &GetEngine().CreateObject("Kit").AddComponent<SceneStack>();
        for (const char* name : { "Home", "Songs", "Ask", "Confirm" })
            kit->Register(name, [this, name](Engine&, GameObject& root) {
                root.AddComponent<Recorder>(name, calls);
                Button& button = Ui::CreateButton(root, "Button", {}, std::string(name));
                button.AddClickHandler([this, name] { calls.push_back(std::string(name) + " clicked"); });
            });
        kit->AddSceneShownListener([this](const std::string& name) { shown.push_back(name); });
        Step();
    }

    Button* ButtonOf(const std::string& scene) const
    {
        GameObject* root = kit->SceneRoot(scene);
        GameObject* object = root ? root->Find("Button") : nullptr;
        return object ? object->GetComponent<Button>() : nullptr;
    }
    // A finger on the middle of the screen, where every scene's button stands.
    void TapCentre()
    {
        harness->Tap(kit->UiCamera()->WorldToScreenPoint({ 0, 0, 0 }));
        Step(2);
    }

    SceneStack* kit { nullptr }; // lives on its object for the whole test
    Calls calls;
    Calls shown;
};

TEST_F(SceneStackTest, ScreensAreBuiltOnceAndKeptWhileAnotherIsShown)
{
    kit->Screen("Home", std::string("first"));
    kit->Screen("Songs");
    kit->Screen("Home", std::string("again"));

    // The missing "destroy" shows that a screen left behind is only switched off. The one leaving
    // is disabled before the next is enabled, and OnSet comes between enable and shown on a return
    // as well, so the second visit gets the new data.
    EXPECT_THAT(calls,
        ElementsAre("Home enable", "Home set first", "Home shown", "Home disable", "Songs enable", "Songs set -", "Songs shown", "Songs disable",
            "Home enable", "Home set again", "Home shown"));
    EXPECT_THAT(shown, ElementsAre("Home", "Songs", "Home"));
    EXPECT_EQ(kit->CurrentScreen(), "Home");
    ASSERT_NE(kit->SceneRoot("Songs"), nullptr);
    EXPECT_FALSE(kit->SceneRoot("Songs")->ActiveSelf());
    EXPECT_EQ(kit->Controller("Home")->SceneName(), "Home");
    EXPECT_EQ(kit->Controller("Home")->Layer(), SceneLayer::Screen);
}

TEST_F(SceneStackTest, APopupStandsOnAShieldOverTheScreenAndIsDestroyedWhenClosed)
{
    kit->Screen("Home");
    Step();
    TapCentre();
    // Proves that Home's button can be hit while uncovered; without this, the later silence of the
    // scenes below would mean nothing.
    ASSERT_THAT(calls, ::testing::Contains("Home clicked"));

    kit->Popup("Ask", std::string("question"));
    kit->Popup("Confirm");
    Step();
    EXPECT_THAT(kit->OpenPopups(), ElementsAre("Ask", "Confirm"));
    EXPECT_EQ(kit->CurrentScreen(), "Home");
    EXPECT_EQ(kit->TopSceneName(), "Confirm");
    EXPECT_EQ(kit->Controller("Ask")->Layer(), SceneLayer::Popup);
    // Each layer draws over the one below.
    const int home = kit->SceneRoot("Home")->Find("Button")->GetComponent<Image>()->sortingOrder;
    const int ask = kit->SceneRoot("Ask")->Find("Button")->GetComponent<Image>()->sortingOrder;
    const int confirm = kit->SceneRoot("Confirm")->Find("Button")->GetComponent<Image>()->sortingOrder;
    EXPECT_LT(home, ask);
    EXPECT_LT(ask, confirm);
    // The shield belongs to the pop-up it backs and sorts between it and the scene below: Ask,
    // then Confirm's shield, then Confirm. Any lower it would leave Ask unshaded; any higher it
    // would shade Confirm's own button.
    Image* shield = kit->SceneRoot("Confirm")->Find("Shield")->GetComponent<Image>();
    EXPECT_EQ(shield->color, Theme::SHADE);
    EXPECT_LT(shield->sortingOrder, confirm);
    EXPECT_GT(shield->sortingOrder, ask);

    // The top pop-up's button takes the tap; nothing below hears it.
    calls.clear();
    TapCentre();
    EXPECT_THAT(calls, ElementsAre("Confirm clicked"));

    calls.clear();
    shown.clear();
    kit->Close();
    Step();
    EXPECT_THAT(calls, ElementsAre("Confirm disable", "Confirm destroy"));
    // Ask is uncovered, not shown afresh: the listener hears of it, yet its controller gets no
    // second set or shown.
    EXPECT_THAT(shown, ElementsAre("Ask"));
    EXPECT_EQ(kit->SceneRoot("Confirm"), nullptr);

    // A new screen closes every pop-up left.
    calls.clear();
    kit->Screen("Songs");
    Step();
    EXPECT_TRUE(kit->OpenPopups().empty());
    // The pop-up gives way before the screen beneath is disabled, and its destruction comes last
    // because it waits for the frame, when Songs is already up.
    EXPECT_THAT(calls, ElementsAre("Ask disable", "Home disable", "Songs enable", "Songs set -", "Songs shown", "Ask destroy"));
}

TEST_F(SceneStackTest, TheMenuTakesTheTouchesItCoversOnScreensBuiltAfterIt)
{
    // A menu bar with a tab over the centre, loaded before any screen is built; each screen
    // then lays its own button and a touch-blocking background under the bar.
    kit->Register("Menu", [this](Engine&, GameObject& root) {
        Button& tab = Ui::CreateButton(root, "Tab", {}, std::string("tab"));
        tab.AddClickHandler([this] { calls.push_back("tab clicked"); });
    });
    kit->LoadMenu("Menu");
    kit->Screen("Songs");
    Step();
    calls.clear();
    TapCentre();
    EXPECT_THAT(calls, ElementsAre("tab clicked"));

    // A pop-up still lies over the menu for touches, as it is drawn.
    kit->Popup("Ask");
    Step();
    calls.clear();
    TapCentre();
    EXPECT_THAT(calls, ElementsAre("Ask clicked"));
}

TEST_F(SceneStackTest, TheBackKeyGoesToTheTopSceneAndClosesAPopupByDefault)
{
    kit->Screen("Home");
    kit->Popup("Ask");
    calls.clear();

    harness->Back();
    Step();
    EXPECT_THAT(calls, ElementsAre("Ask back", "Ask disable", "Ask destroy"));
    EXPECT_TRUE(kit->OpenPopups().empty());

    calls.clear();
    harness->Back();
    Step();
    EXPECT_THAT(calls, ElementsAre("Home back"));
    EXPECT_EQ(kit->CurrentScreen(), "Home");
}

TEST_F(SceneStackTest, LoadingShowsAreCountedAndItsShieldTakesEveryTouch)
{
    kit->Screen("Home");
    kit->Popup("Ask");
    // Two shows less one hide leave a count of 1, so the indicator must still stand. Overlapping
    // callers can thus each pair their own show and hide without ending another's wait.
    kit->ShowLoading(true);
    kit->ShowLoading(true);
    kit->ShowLoading(false);
    Step();
    ASSERT_TRUE(kit->IsLoadingVisible());
    GameObject* indicator = kit->GetGameObject().Find("Loading/LoadingIndicator");
    ASSERT_NE(indicator, nullptr);
    EXPECT_EQ(indicator->Find("Shield")->GetComponent<Image>()->color, Theme::SHADE);
    EXPECT_GT(indicator->Find("Shield")->GetComponent<Image>()->sortingOrder, SceneStack::POPUP_SORTING_BASE + SceneStack::POPUP_SORTING_STEP);

    calls.clear();
    TapCentre();
    harness->Back();
    Step();
    EXPECT_TRUE(calls.empty()) << "a tap or the back key got through the loading shield";

    kit->ShowLoading(false);
    kit->ShowLoading(false); // one hide too many leaves the count at 0
    Step();
    EXPECT_FALSE(kit->IsLoadingVisible());
    // A count allowed to reach -1 would swallow the next show, which would bring it only to 0.
    EXPECT_EQ(kit->LoadingCount(), 0);
    EXPECT_EQ(kit->GetGameObject().Find("Loading/LoadingIndicator"), nullptr);
    TapCentre();
    EXPECT_THAT(calls, ElementsAre("Ask clicked"));
}

TEST_F(SceneStackTest, CloseWithoutPopupsReturnsToThePreviousScreen)
{
    kit->Screen("Home");
    kit->Screen("Songs");
    kit->Close();
    EXPECT_EQ(kit->CurrentScreen(), "Home");
    kit->Close(); // nothing before the first screen
    EXPECT_EQ(kit->CurrentScreen(), "Home");
}

// A pop-up that finds its data unusable closes itself while it is being set up.
class ClosesOnSet final : public SceneController {
public:
    // Close runs while Popup is still setting this scene up, so the stack has to notice on return
    // that the scene is gone and must not announce it.
    void OnSet(const std::any&) override { SceneStack::Find(GetEngine())->Close(); }
    void OnShown() override { ++shownCalls; }
    int shownCalls { 0 };
};

TEST_F(SceneStackTest, APopupThatClosesItselfWhileSetUpIsGoneAndNeverShown)
{
    kit->Register("Refuses", [](Engine&, GameObject& root) { root.AddComponent<ClosesOnSet>(); });
    kit->Screen("Home");
    shown.clear();
    kit->Popup("Refuses");
    EXPECT_TRUE(kit->OpenPopups().empty());
    EXPECT_EQ(kit->TopSceneName(), "Home");
    EXPECT_THAT(shown, ElementsAre("Home")) << "only the screen it uncovered is announced";
    Step();
    EXPECT_EQ(kit->SceneRoot("Refuses"), nullptr);
}

TEST_F(SceneStackTest, UnknownNamesAndFailingBuildersChangeNothing)
{
    kit->Register("Broken", [](Engine&, GameObject&) { throw std::runtime_error("no layout"); });
    kit->Screen("Home");
    calls.clear();

    kit->Screen("InvalidScene");
    kit->Popup("Nowhere");
    kit->Screen("Broken");
    kit->Popup("Broken");
    Step();
    EXPECT_EQ(kit->CurrentScreen(), "Home");
    EXPECT_TRUE(kit->OpenPopups().empty());
    // An empty list means that Home did not even get a disable, so a new scene has to be found and
    // built before the current one gives way. The builder's exception ends in the log and does not
    // reach the caller.
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(harness->Log().Contains(LogLevel::Error, "No scene named InvalidScene"));
    EXPECT_TRUE(harness->Log().Contains(LogLevel::Error, "no layout"));
    EXPECT_TRUE(kit->SceneRoot("Home")->ActiveSelf());
}

TEST_F(SceneStackTest, APlaceholderShowsItsNameAndLeadsBack)
{
    kit->Register("ResultUI", PlaceholderScene::Builder("ResultUI", SceneLayer::Screen));
    kit->Register("RatePopUp", PlaceholderScene::Builder("RatePopUp", SceneLayer::Popup));
    kit->Screen("Home");
    kit->Screen("ResultUI");
    Step();
    EXPECT_EQ(kit->SceneRoot("ResultUI")->Find("Face/Title")->GetComponent<Label>()->text, "ResultUI");

    // Its back button, tapped where it is drawn.
    GameObject* back = kit->SceneRoot("ResultUI")->Find("Face/Back");
    harness->Tap(kit->UiCamera()->WorldToScreenPoint(back->GetTransform().Position()));
    Step(2);
    EXPECT_EQ(kit->CurrentScreen(), "Home");

    kit->Popup("RatePopUp");
    harness->Back();
    Step();
    EXPECT_TRUE(kit->OpenPopups().empty());
}

TEST_F(SceneStackTest, FirstSceneIsShownOnStart)
{
    GameObject& object = GetEngine().CreateObject("Second kit");
    // Switched off while it is being filled in: the component must not start before "Empty" is
    // registered and named as the first scene.
    object.SetActive(false);
    SceneStack& second = object.AddComponent<SceneStack>();
    second.Register("Empty", [](Engine&, GameObject&) {});
    second.firstSceneName = "Empty";
    object.SetActive(true);
    Step();
    EXPECT_EQ(second.CurrentScreen(), "Empty");
}

TEST_F(SceneStackTest, ANewWindowShapeBuildsWhatIsOnShowAgainInStackingOrderAndAScreenKeptAsideWhenNextShown)
{
    // std::pair decays each literal to const char*, which gives the entries one type in spite of
    // their different lengths, as the braced list needs.
    for (const auto& [name, rule] : { std::pair { "Wide", SceneRebuild::Rebuild }, std::pair { "Tally", SceneRebuild::KeepWhileShown },
             std::pair { "Self", SceneRebuild::LaysOutItself }, std::pair { "Bars", SceneRebuild::Rebuild },
             std::pair { "Box", SceneRebuild::Rebuild }, std::pair { "Timer", SceneRebuild::KeepWhileShown } })
        kit->Register(name,
            [this, name, rule](Engine&, GameObject& root) { Ui::CreateNode(root, "Controller").AddComponent<ShapeRecorder>(name, calls, rule); });
    kit->Screen("Self");
    kit->Screen("Wide", std::string("w"));
    kit->LoadMenu("Bars");
    kit->Popup("Box", std::string("b"));
    kit->Popup("Timer", std::string("t"));
    Step();
    GameObject* timer = kit->SceneRoot("Timer");
    calls.clear();
    shown.clear();

    GetEngine().SetScreenSize({ 1280, 720 }); // from 540x960
    Step();
    // Width over height goes from 0.56 to 1.78, and what is on show is built again from the bottom
    // up: screen, menu, pop-up. Each new build gets the data of its last showing ("w", none, "b")
    // and what the old one kept. Timer and the hidden Self are absent.
    EXPECT_THAT(calls,
        ElementsAre("Wide disable", "Wide set w in place", "Wide shown keeping Wide's row", "Bars disable", "Bars set - in place",
            "Bars shown keeping Bars's row", "Box disable", "Box set b in place", "Box shown keeping Box's row"));
    EXPECT_THAT(shown, ElementsAre("Wide", "Bars", "Box"));
    EXPECT_EQ(kit->SceneRoot("Timer"), timer) << "a pop-up that keeps its showing stays as it is";
    EXPECT_THAT(kit->OpenPopups(), ElementsAre("Box", "Timer"));
    // The rebuilt pop-up still lies below the one opened after it.
    EXPECT_LT(kit->SceneRoot("Box")->GetComponentInChildren<Image>()->sortingOrder, timer->GetComponentInChildren<Image>()->sortingOrder);

    GetEngine().SetScreenSize({ 1920, 1080 }); // the same shape: nothing to build
    calls.clear();
    Step();
    EXPECT_THAT(calls, ElementsAre());

    kit->Screen("Tally", std::string("first"));
    GetEngine().SetScreenSize({ 540, 960 });
    // Clearing after the resize loses nothing, since the rebuild comes with the next step; it
    // drops only the calls of switching to Tally.
    calls.clear();
    Step();
    EXPECT_THAT(calls, ElementsAre("Bars disable", "Bars set - in place", "Bars shown keeping Bars's row")) << "the tally on show stays";

    calls.clear();
    kit->Screen("Wide", std::string("again"));
    kit->Screen("Self");
    kit->Screen("Tally", std::string("second"));
    kit->Screen("Wide", std::string("third")); // its next showing is as the player left it
    // Wide and Tally were last built for landscape, so each is built again on its next showing: it
    // gets the new data without " in place", plus the row kept from the old build. Self lays
    // itself out and is handed nothing. By Wide's second return its build fits the shape, so no
    // kept row appears.
    EXPECT_THAT(calls,
        ElementsAre("Tally disable", "Wide set again", "Wide shown keeping Wide's row", "Wide disable", "Self set -", "Self shown", "Self disable",
            "Tally set second", "Tally shown keeping Tally's row", "Tally disable", "Wide set third", "Wide shown"));
}

TEST_F(SceneStackTest, AKitSwitchedOffWhileTheWindowChangesBuildsItsScreenAgainWhenBack)
{
    kit->Register("Wide",
        [this](Engine&, GameObject& root) { Ui::CreateNode(root, "Controller").AddComponent<ShapeRecorder>("Wide", calls, SceneRebuild::Rebuild); });
    kit->Screen("Wide", std::string("w"));
    Step();
    kit->GetGameObject().SetActive(false); // another game on show
    GetEngine().SetScreenSize({ 1280, 720 });
    // These steps pass with the stack inactive, so the new shape has to be noticed on coming back,
    // not when it happens.
    Step(2);
    // Drops what was recorded so far; the "disable" expected below comes from the old build being
    // replaced once the stack is on again.
    calls.clear();
    kit->GetGameObject().SetActive(true);
    Step();
    EXPECT_THAT(calls, ElementsAre("Wide disable", "Wide set w in place", "Wide shown keeping Wide's row"));
}

} // namespace
} // namespace Velto::Platform
