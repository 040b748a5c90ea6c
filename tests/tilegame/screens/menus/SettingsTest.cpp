// The settings screen in the headless harness, driven by real taps and key presses: its rows
// scroll, the play keys are rebound and reach the tile game's key play, the toggles say their
// state, the accessibility choice is applied and survives a restart, the calibration is a round
// trip from settings and back, and the MIDI row says when there is no sequencer.

#include "content/AudioManager.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Device.h"
#include "platform/engine/Singleton.h"
#include "platform/engine/TimelineSettings.h"
#include "platform/midiin/MidiInput.h"
#include "platform/render/Label.h"
#include "platform/scenestack/SceneStack.h"
#include "platform/ui/Button.h"
#include "platform/ui/LocalizedLabel.h"
#include "platform/ui/ScrollList.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiEvents.h"
#include "progression/SceneManager.h"
#include "tests/support/HarnessTest.h"
#include "tilegame/play/InGameUIController.h"
#include "tilegame/play/PlayKeys.h"
#include "tilegame/screens/GameStart.h"
#include "tilegame/screens/menus/KeyBindingRow.h"
#include "tilegame/screens/menus/SettingRowList.h"
#include "tilegame/screens/menus/SettingSceneController.h"
#include "timeline/game/CalibrationScene.h"
#include "timeline/game/KeyHints.h"
#include "timeline/game/MUI.h"
#include "timeline/game/TimelineScene.h"

#include <gtest/gtest.h>

#include <cctype>

namespace Velto::Testing {
namespace {

using namespace Velto::Pellora;
using Platform::Button;
using Platform::Key;
using Platform::Toggle;

class SettingsTest : public HarnessTest {
protected:
    void RegisterScenes(Platform::Engine& engine) override
    {
        RegisterGame(engine);
        Ovo::CalibrationScene::Register(engine);
        Ovo::TimelineScene::Register(engine);
        // The hub registers this way back to the tile game in the app.
        engine.RegisterScene(MUI::TILE_GAME_RETURN_SCENE, [](Platform::Engine&) {});
    }

    Platform::SceneStack& Kit() { return SceneManager::Instance().Kit(); }

    SettingSceneController& OpenSettings()
    {
        harness->LoadScene(GAME_SCENE);
        EXPECT_TRUE(StepUntilInRealTime([&] { return Kit().CurrentScreen() == "HomeUI"; }));
        Step(3);
        SceneManager::Instance().OpenScene(Scenes::SettingUI, {}, SceneChange::Instant);
        Step(3);
        auto* settings = dynamic_cast<SettingSceneController*>(Kit().Controller("SettingUI"));
        if (!settings)
            throw std::runtime_error("no settings screen");
        return *settings;
    }

    // Scrolls the row into view and answers the object of the path under it.
    Platform::GameObject& Reveal(SettingSceneController& settings, const std::string& row, const std::string& path)
    {
        SettingRowList& list = *settings.wrapItemView.Get();
        list.List().ScrollToIndex(list.IndexOf(row));
        Step();
        Platform::GameObject* object = list.Row(row)->Find(path);
        if (!object || !object->ActiveInHierarchy())
            throw std::runtime_error("nothing shown at " + row + "/" + path);
        return *object;
    }

    void Click(Platform::GameObject& object)
    {
        harness->Tap(Kit().UiCamera()->WorldToScreenPoint(object.GetComponent<Button>()->GetTransform().Position()));
        Step(2);
    }

    // A key as the window's keyboard gives it: by its name, and as the menus' key where it is one.
    void PressKey(const std::string& name)
    {
        Platform::Input& input = GetEngine().GetInput();
        input.KeyPress(name);
        if (name == "Escape")
            input.KeyDown(Key::Back);
        else if (name == "Return")
            input.KeyDown(Key::Return);
        else if (name == "Space")
            input.KeyDown(Key::Space);
        else if (name == "Tab")
            input.KeyDown(Key::Tab);
        else if (name.size() == 1 && std::isalpha(static_cast<unsigned char>(name[0])))
            input.LetterDown(static_cast<char>(std::tolower(static_cast<unsigned char>(name[0]))));
        Step();
        input.KeyRelease(name);
        Step();
    }

    static std::string Text(Platform::GameObject& object, const std::string& path = "text")
    {
        return object.Find(path)->GetComponent<Platform::Label>()->text;
    }

    static std::string DetailKey(KeyBindingRow& row) { return row.lbDetail->Key(); }
};

TEST_F(SettingsTest, TheRowsScrollByWheelAndByTheKeyboardFocus)
{
    SettingSceneController& settings = OpenSettings();
    Platform::ScrollList& list = settings.wrapItemView->List();
    ASSERT_LT(list.LastShownIndex(), settings.wrapItemView->RowCount() - 1); // more rows than fit
    EXPECT_EQ(list.ScrollOffset(), 0);
    GetEngine().GetInput().Wheel(Kit().UiCamera()->WorldToScreenPoint(list.GetTransform().Position()), { 0, -2 });
    Step(30);
    EXPECT_NEAR(list.ScrollOffset(), 2 * list.wheelStep, 1);

    // The focus walks the rows down with the arrow, the list scrolling on ahead of it.
    list.ScrollToIndex(0);
    Step();
    for (int i = 0; i < 40 && list.ScrollOffset() < list.MaxScrollOffset(); ++i) {
        GetEngine().GetInput().KeyDown(Key::Down);
        Step();
    }
    EXPECT_EQ(list.ScrollOffset(), list.MaxScrollOffset());
    EXPECT_EQ(list.LastShownIndex(), settings.wrapItemView->RowCount() - 1);
}

TEST_F(SettingsTest, RebindingWaitsForAKeySwapsRefusesMenuKeysAndReachesBothGames)
{
    SettingSceneController& settings = OpenSettings();
    KeyBindingRow& tiles = *settings.tileKeys.Get();
    Platform::GameObject& row = Reveal(settings, "TileKeys", "Panel");
    EXPECT_EQ(Text(row, "Key2/text"), "J");

    // Escape gives up the wait, and only that: no exit question.
    Click(*row.Find("Key2"));
    EXPECT_EQ(tiles.ListeningSlot(), 2);
    EXPECT_EQ(DetailKey(tiles), "setting_keys_listen");
    PressKey("Escape");
    EXPECT_FALSE(tiles.Listening());
    EXPECT_EQ(Text(row, "Key2/text"), "J");
    EXPECT_EQ(Kit().TopSceneName(), "SettingUI");

    // The menus' keys are refused and the wait goes on; the next key is taken.
    Click(*row.Find("Key2"));
    for (const char* menuKey : { "Space", "Return", "Tab" }) {
        SCOPED_TRACE(menuKey);
        PressKey(menuKey);
        EXPECT_EQ(tiles.ListeningSlot(), 2);
        EXPECT_EQ(DetailKey(tiles), "setting_keys_reserved");
    }
    PressKey("L");
    EXPECT_FALSE(tiles.Listening());
    EXPECT_EQ(GetEngine().Prefs().GetString(PlayKeys::PREFERENCE_KEY), "D,F,L,K");

    // A key another column holds swaps with it.
    Click(*row.Find("Key0"));
    PressKey("K");
    EXPECT_EQ(GetEngine().Prefs().GetString(PlayKeys::PREFERENCE_KEY), "K,F,L,D");
    EXPECT_EQ(Text(row, "Key0/text"), "K");
    EXPECT_EQ(Text(row, "Key3/text"), "D");

    // A press elsewhere gives up the wait too.
    Click(*row.Find("Key1"));
    harness->Tap(Kit().UiCamera()->WorldToScreenPoint(Kit().SceneRoot("SettingUI")->Find("Title")->GetTransform().Position()));
    Step(2);
    EXPECT_FALSE(tiles.Listening());
    EXPECT_EQ(Text(row, "Key1/text"), "F");

    // The tile game's keys, read from the preferences as a run reads them, play the new columns.
    PlayKeys play;
    play.SetBindings(PlayKeys::Bindings(GetEngine().Prefs()));
    GetEngine().GetInput().KeyPress("L");
    Step();
    std::vector<PlayKeys::KeyTouch> touches;
    play.Read(GetEngine().GetInput(), nullptr, touches);
    ASSERT_EQ(touches.size(), 1u);
    EXPECT_EQ(touches[0].column, 2);
    EXPECT_EQ(touches[0].phase, Platform::TouchPhase::Began);

    // The timeline game reads letters only, kept lower-case.
    KeyBindingRow& timeline = *settings.timelineKeys.Get();
    Platform::GameObject& timelineRow = Reveal(settings, "TimelineKeys", "Panel");
    Click(*timelineRow.Find("Key1"));
    PressKey("3");
    EXPECT_EQ(DetailKey(timeline), "setting_keys_letters");
    PressKey("Q");
    EXPECT_EQ(GetEngine().Prefs().GetString(Platform::TimelineSettings::KEYS_PREFERENCE_KEY), "dqjk");
    EXPECT_EQ(Text(timelineRow, "Key1/text"), "Q");

    // The timeline game plays with, and shows on its targets, exactly what was bound here.
    harness->LoadScene(Ovo::TimelineScene::NAME);
    Ovo::KeyHints* hints = nullptr;
    ASSERT_TRUE(harness->StepUntil([&] { return (hints = GetEngine().FindObjectOfType<Ovo::KeyHints>()) != nullptr; }, 30));
    Step(2);
    std::string shown;
    for (const Platform::Label* letter : hints->letters)
        shown += letter->text;
    EXPECT_EQ(shown, "DQJK");
}

// The game screen is built once and kept: keys chosen between two runs still count from the next.
TEST_F(SettingsTest, KeysChosenBetweenRunsCountFromTheNextRun)
{
    SettingSceneController& settings = OpenSettings();
    for (const char* key : { "L", "M" }) {
        SCOPED_TRACE(key);
        SceneManager::Instance().OpenScene(Scenes::SettingUI, {}, SceneChange::Instant);
        Step(3);
        settings.tileKeys->Listen(2);
        Step();
        PressKey(key);
        SceneManager::Instance().OpenScene(Scenes::HomeUI, {}, SceneChange::Instant);
        Step(10);
        Platform::GameObject* replay = Kit().SceneRoot("HomeUI")->Find("LastPlay/Replay");
        ASSERT_NE(replay, nullptr);
        Click(*replay);
        ASSERT_TRUE(harness->StepUntil([&] { return Kit().CurrentScreen() == "MainGame"; }, 120));
        // The key hints show once the song is ready and the start tile waits.
        KeyHints* hints = nullptr;
        ASSERT_TRUE(harness->StepUntil([&] { return (hints = GetEngine().FindObjectOfType<KeyHints>()) != nullptr; }, 300));
        EXPECT_EQ(hints->labels[2]->text, key);
        ASSERT_NE(InGameUIController::Instance(), nullptr);
        EXPECT_EQ(InGameUIController::Instance()->Keys().CurrentBindings()[2], key);
    }
}

TEST_F(SettingsTest, TogglesSayTheirStateAndTheAccessibilityChoiceSurvivesARestart)
{
    SettingSceneController& settings = OpenSettings();
    Platform::GameObject& sound = Reveal(settings, "Sound", "Panel/Toggle");
    EXPECT_EQ(Text(sound), "On");
    Click(sound);
    EXPECT_EQ(Text(sound), "Off");
    EXPECT_TRUE(Platform::Singleton<Utils::AudioManager>::Instance().MuteSFX());
    EXPECT_EQ(Text(Reveal(settings, "Fullscreen", "Panel/Toggle")), "Off");
    EXPECT_TRUE(Text(Reveal(settings, "AudioBuffer", "Panel/Next")).ends_with(" ms"));

    Platform::GameObject& contrast = Reveal(settings, "HighContrast", "Panel/Toggle");
    Click(contrast);
    EXPECT_EQ(Text(contrast), "On");
    Click(Reveal(settings, "ReducedMotion", "Panel/Toggle"));
    Platform::GameObject& textScale = Reveal(settings, "TextScale", "Panel");
    const int expected[] = { 110, 125, 150, 150 };
    for (int percent : expected) {
        Click(*textScale.Find("Raise"));
        EXPECT_EQ(GetEngine().GetAccessibility().textScalePercent, percent);
    }
    Click(*textScale.Find("Lower"));
    EXPECT_EQ(Text(textScale, "Value"), "125%");
    const Platform::Accessibility chosen = GetEngine().GetAccessibility();
    EXPECT_TRUE(chosen.highContrast);
    EXPECT_TRUE(chosen.reducedMotion);

    // The mute state set elsewhere shows when the screen opens again.
    Platform::Singleton<Utils::AudioManager>::Instance().SetMuteSFX(false);
    SceneManager::Instance().OpenScene(Scenes::HomeUI, {}, SceneChange::Instant);
    Step(10);
    SceneManager::Instance().OpenScene(Scenes::SettingUI, {}, SceneChange::Instant);
    Step(3);
    EXPECT_EQ(Text(Reveal(settings, "Sound", "Panel/Toggle")), "On");

    harness->Reboot();
    SettingSceneController& again = OpenSettings();
    EXPECT_EQ(GetEngine().GetAccessibility(), chosen);
    EXPECT_EQ(Text(Reveal(again, "HighContrast", "Panel/Toggle")), "On");
    EXPECT_EQ(Text(Reveal(again, "ReducedMotion", "Panel/Toggle")), "On");
    EXPECT_EQ(Text(Reveal(again, "TextScale", "Panel"), "Value"), "125%");
}

// Full screen switched by its keys while the settings show: the switch follows at the new size.
TEST_F(SettingsTest, TheFullScreenSwitchFollowsAChangeMadeByItsKeys)
{
    SettingSceneController& settings = OpenSettings();
    Platform::GameObject& fullscreen = Reveal(settings, "Fullscreen", "Panel/Toggle");
    EXPECT_EQ(Text(fullscreen), "Off");
    GetEngine().Prefs().SetInt(Platform::Device::FULLSCREEN_PREFERENCE_KEY, 1); // as F11 stores it
    GetEngine().SetScreenSize({ 1920, 1080 });
    Step(2);
    // Built again for the landscape shape, the screen shows the switch as it now stands.
    auto* rebuilt = dynamic_cast<SettingSceneController*>(Kit().Controller("SettingUI"));
    ASSERT_NE(rebuilt, nullptr);
    EXPECT_EQ(Text(Reveal(*rebuilt, "Fullscreen", "Panel/Toggle")), "On");
}

TEST_F(SettingsTest, TheCalibrationIsARoundTripFromSettingsAndBack)
{
    SettingSceneController& settings = OpenSettings();
    EXPECT_EQ(Text(Reveal(settings, "Latency", "Panel"), "Detail"), "Not calibrated yet");
    // Left by Escape, then by its button.
    for (bool byButton : { false, true }) {
        SCOPED_TRACE(byButton ? "button" : "Escape");
        Click(Reveal(settings, "Latency", "Panel/Calibrate"));
        ASSERT_TRUE(harness->StepUntil([&] { return GetEngine().ActiveSceneName() == Ovo::CalibrationScene::NAME; }, 10));
        EXPECT_FALSE(Kit().GetGameObject().ActiveSelf());
        GetEngine().Prefs().SetFloat(Platform::TimelineSettings::OFFSET_PREFERENCE_KEY, 23.2f);
        if (byButton) {
            Platform::GameObject* back = GetEngine().FindObject("Back");
            ASSERT_NE(back, nullptr);
            harness->Tap(Platform::UiEvents::Of(GetEngine()).UiCamera()->WorldToScreenPoint(back->GetTransform().Position()));
        } else {
            harness->Back();
        }
        ASSERT_TRUE(harness->StepUntil([&] { return GetEngine().ActiveSceneName() == MUI::TILE_GAME_RETURN_SCENE; }, 10));
        Step(2);
        EXPECT_TRUE(Kit().GetGameObject().ActiveSelf());
        EXPECT_EQ(Kit().TopSceneName(), "SettingUI");
        EXPECT_EQ(Text(Reveal(settings, "Latency", "Panel"), "Detail"), "Your offset: +23 ms");
        EXPECT_FALSE(GetEngine().QuitRequested());
    }
}

// Started on its own (pellora --calibrate), there is no settings screen to go back to: Escape quits.
TEST_F(SettingsTest, TheCalibrationOnItsOwnQuitsOnEscape)
{
    harness->LoadScene(Ovo::CalibrationScene::NAME);
    Step();
    harness->Back();
    Step(2);
    EXPECT_TRUE(GetEngine().QuitRequested());
}

TEST_F(SettingsTest, TheMidiRowSaysWhenTheMachineHasNoSequencer)
{
    Platform::MidiInputOptions options;
    options.sequencer = harness->DataPath() / "no-sequencer";
    Platform::MidiInput::Attach(GetEngine(), options);
    SettingSceneController& settings = OpenSettings();
    EXPECT_EQ(Text(Reveal(settings, "Midi", "Panel"), "Detail"), "No MIDI sequencer on this machine");
}

} // namespace
} // namespace Velto::Testing
