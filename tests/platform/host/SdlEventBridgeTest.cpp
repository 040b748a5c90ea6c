/*
 * Feeds hand-made SDL events straight to the bridge and checks what the engine's input reports
 * after the next Step. No event passes through SDL's own queue, so each test decides exactly which
 * events share a frame. The builders at the top fill in just the fields a test needs and leave the
 * rest zero. The cases cover pointer and finger touches, keys and text, the wheel, pausing,
 * quitting and dropped files. The expected positions rest on a screen of 540 by 960 with y counted
 * from the bottom.
 */
#include "platform/host/SdlEventBridge.h"
#include "tests/support/EngineTest.h"

using namespace Velto::Platform;
using Velto::Testing::EngineTest;

namespace {

// `which` names the device that sent the event; passing SDL_TOUCH_MOUSEID makes it one of the
// mouse events SDL synthesizes from a touch.
SDL_Event MouseButton(Uint32 type, int x, int y, Uint32 which = 0)
{
    SDL_Event event {};
    event.type = type;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.which = which;
    event.button.x = x;
    event.button.y = y;
    return event;
}

SDL_Event MouseMotion(int x, int y)
{
    SDL_Event event {};
    event.type = SDL_MOUSEMOTION;
    event.motion.x = x;
    event.motion.y = y;
    return event;
}

// Finger coordinates are fractions of the window from 0 to 1, unlike the mouse's pixels, so the
// bridge has to scale them by the screen size.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y)
{
    SDL_Event event {};
    event.type = type;
    event.tfinger.fingerId = id;
    event.tfinger.x = x;
    event.tfinger.y = y;
    return event;
}

SDL_Event WindowEvent(Uint8 what)
{
    SDL_Event event {};
    event.type = SDL_WINDOWEVENT;
    event.window.event = what;
    return event;
}

SDL_Event KeyDown(SDL_Keycode key, bool repeat = false, Uint16 modifiers = KMOD_NONE)
{
    SDL_Event event {};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = key;
    event.key.keysym.mod = modifiers;
    event.key.repeat = repeat;
    return event;
}

// Sets both the precise and the whole-notch amount, as SDL does; the cast drops any fraction, so
// 0.5 would give a whole amount of 0.
SDL_Event Wheel(float notchesY, int x, int y, Uint32 direction = SDL_MOUSEWHEEL_NORMAL)
{
    SDL_Event event {};
    event.type = SDL_MOUSEWHEEL;
    event.wheel.preciseY = notchesY;
    event.wheel.y = static_cast<Sint32>(notchesY);
    event.wheel.direction = direction;
    event.wheel.mouseX = x;
    event.wheel.mouseY = y;
    return event;
}

// Counts the pause calls the app receives.
struct PauseRecorder final : Component {
    std::vector<bool> calls;
    // Keeps the calls in order, so a test can tell one pause and one resume from repeated or
    // swapped calls.
    void OnApplicationPause(bool paused) override { calls.push_back(paused); }
    const char* TypeName() const override { return "PauseRecorder"; }
};

} // namespace

class SdlEventBridgeTest : public EngineTest {
protected:
    void SetUp() override
    {
        // The base set-up has to come first: the bridge is built on the engine it creates.
        EngineTest::SetUp();
        bridge = std::make_unique<SdlEventBridge>(*engine, nullptr);
    }
    Input& GetInput() { return engine->GetInput(); }
    std::unique_ptr<SdlEventBridge> bridge;
};

// SDL counts rows from the top and the engine from the bottom, so a mouse row y becomes 959 - y:
// row 0 gives 959, row 900 gives 59 and row 959 gives 0.
TEST_F(SdlEventBridgeTest, TheMouseIsFingerZeroWithYFromTheBottom)
{
    bridge->Handle(MouseButton(SDL_MOUSEBUTTONDOWN, 10, 0));
    Step();
    ASSERT_EQ(GetInput().TouchCount(), 1);
    EXPECT_EQ(GetInput().GetTouch(0).fingerId, 0);
    EXPECT_EQ(GetInput().GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(GetInput().GetTouch(0).position, (Vec2 { 10, 959 })); // the top row

    bridge->Handle(MouseMotion(30, 900));
    Step();
    EXPECT_EQ(GetInput().GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(GetInput().GetTouch(0).position, (Vec2 { 30, 59 }));
    bridge->Handle(MouseButton(SDL_MOUSEBUTTONUP, 30, 959));
    Step();
    EXPECT_EQ(GetInput().GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(GetInput().GetTouch(0).position, (Vec2 { 30, 0 }));

    // Motion with no button held is hovering, not a touch.
    Step();
    bridge->Handle(MouseMotion(5, 5));
    Step();
    EXPECT_EQ(GetInput().TouchCount(), 0);
}

TEST_F(SdlEventBridgeTest, FingersGetSmallIdsAndMouseCopiesOfTouchesAreIgnored)
{
    bridge->Handle(Finger(SDL_FINGERDOWN, 7001, 0.5f, 0.25f));
    // This is SDL's mouse copy of the first finger, at the same spot (0.5 * 540 = 270, 0.25 * 960
    // = 240). Were it handled, a third touch with finger id 0 would appear.
    bridge->Handle(MouseButton(SDL_MOUSEBUTTONDOWN, 270, 240, SDL_TOUCH_MOUSEID));
    bridge->Handle(Finger(SDL_FINGERDOWN, 42, 0.1f, 0.9f));
    Step();
    ASSERT_EQ(GetInput().TouchCount(), 2);
    EXPECT_EQ(GetInput().GetTouch(0).fingerId, 1);
    // Fractions flip without the mouse's one-pixel offset: (1 - 0.25) * 960 = 720. The second
    // finger is compared with a tolerance because 0.1 and 0.9 are not exact as floats.
    EXPECT_EQ(GetInput().GetTouch(0).position, (Vec2 { 270, 720 }));
    EXPECT_EQ(GetInput().GetTouch(1).fingerId, 2);
    EXPECT_NEAR(GetInput().GetTouch(1).position.x, 54, 1e-3);
    EXPECT_NEAR(GetInput().GetTouch(1).position.y, 96, 1e-3);

    // A lifted finger frees its id for the next one.
    bridge->Handle(Finger(SDL_FINGERUP, 7001, 0.5f, 0.25f));
    Step();
    // Id 1 came free when finger 7001 lifted, so finger 9 takes it, while finger 42 keeps id 2 for
    // as long as it is down. The list stays in order of arrival, which is why id 2 now comes
    // before id 1.
    bridge->Handle(Finger(SDL_FINGERDOWN, 9, 0.2f, 0.2f));
    bridge->Handle(Finger(SDL_FINGERMOTION, 42, 0.2f, 0.9f));
    Step();
    ASSERT_EQ(GetInput().TouchCount(), 2);
    EXPECT_EQ(GetInput().GetTouch(0).fingerId, 2);
    EXPECT_EQ(GetInput().GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(GetInput().GetTouch(1).fingerId, 1);
    EXPECT_EQ(GetInput().GetTouch(1).phase, TouchPhase::Began);
}

TEST_F(SdlEventBridgeTest, KeysAndText)
{
    bridge->Handle(KeyDown(SDLK_AC_BACK));
    Step();
    EXPECT_TRUE(GetInput().TakeBackKey());
    // Escape is the desktop's counterpart of the Android back button: both arrive as Key::Back.
    bridge->Handle(KeyDown(SDLK_ESCAPE));
    bridge->Handle(KeyDown(SDLK_RETURN));
    SDL_Event text {};
    text.type = SDL_TEXTINPUT;
    // SDL holds typed text as UTF-8 in a fixed array inside the event, so the copy is bounded by
    // that array's size.
    std::snprintf(text.text.text, sizeof text.text.text, "%s", "Việt");
    bridge->Handle(text);
    Step();
    EXPECT_TRUE(GetInput().GetKeyDown(Key::Back));
    EXPECT_TRUE(GetInput().GetKeyDown(Key::Return));
    EXPECT_EQ(GetInput().TextTyped(), "Việt");
    // A held key repeating is not pressed again.
    bridge->Handle(KeyDown(SDLK_ESCAPE, true));
    Step();
    EXPECT_FALSE(GetInput().GetKeyDown(Key::Back));
}

// Held focus keys count again at each repeat, unlike Escape in the test above, so that holding an
// arrow or Backspace goes on acting. The cases mix first presses and repeats.
TEST_F(SdlEventBridgeTest, FocusKeysRepeatWhenHeldAndShiftTabGoesBack)
{
    struct Case {
        SDL_Event event;
        Key expected;
    };
    const Case cases[] = {
        { KeyDown(SDLK_TAB), Key::Tab },
        { KeyDown(SDLK_TAB, false, KMOD_LSHIFT), Key::BackTab },
        { KeyDown(SDLK_UP, true), Key::Up },
        { KeyDown(SDLK_DOWN), Key::Down },
        { KeyDown(SDLK_LEFT), Key::Left },
        { KeyDown(SDLK_RIGHT, true), Key::Right },
        { KeyDown(SDLK_BACKSPACE, true), Key::Backspace },
    };
    for (const Case& c : cases) {
        bridge->Handle(c.event);
        // One step per case keeps the keys apart: a press is reported for a single frame, so the
        // previous case's key is gone by the time of the check.
        Step();
        EXPECT_TRUE(GetInput().GetKeyDown(c.expected)) << static_cast<int>(c.expected);
        // Tab must be reported for the plain Tab case and no other; above all, Shift+Tab must
        // arrive as BackTab alone and not as both.
        EXPECT_EQ(c.expected == Key::Tab, GetInput().GetKeyDown(Key::Tab)) << static_cast<int>(c.expected);
    }
}

TEST_F(SdlEventBridgeTest, TextEntryIsOnOnlyWhileAFieldWantsIt)
{
    EXPECT_FALSE(SDL_IsTextInputActive());
    // The repeated true checks that syncing an unchanged wish leaves text entry on, and the final
    // false leaves SDL's process-wide state off for the tests that follow.
    for (const bool wanted : { true, true, false, true, false }) {
        GetInput().SetTextWanted(wanted);
        bridge->SyncTextInput();
        EXPECT_EQ(SDL_IsTextInputActive() == SDL_TRUE, wanted);
    }
}

TEST_F(SdlEventBridgeTest, TheWheelTurnsAtThePointerForOneFrame)
{
    const Vec2 screen = engine->ScreenSize();
    bridge->Handle(Wheel(1, 10, 20));
    // A flipped wheel reports its amount negated, so -2 has to come out as 2. Both turns come
    // before one step and stay separate entries instead of being summed.
    bridge->Handle(Wheel(-2, 30, 40, SDL_MOUSEWHEEL_FLIPPED));
    Step();
    const std::vector<WheelScroll>& turns = GetInput().WheelScrolls();
    ASSERT_EQ(turns.size(), 2u);
    EXPECT_EQ(turns[0].position.x, 10);
    // The pointer's row is flipped like a mouse touch: on a screen 960 high, row 20 becomes 939.
    EXPECT_EQ(turns[0].position.y, screen.y - 1 - 20);
    EXPECT_EQ(turns[0].delta.y, 1);
    EXPECT_EQ(turns[1].delta.y, 2); // a flipped wheel reports its turns the other way round
    Step();
    EXPECT_TRUE(GetInput().WheelScrolls().empty());
}

// Lost focus and minimizing are tracked as two reasons to be paused. The first one pauses the app
// and the second adds no call; it resumes once both are gone, so the recorder sees exactly true,
// then false.
TEST_F(SdlEventBridgeTest, LeavingTheAppPausesItOnceAndCancelsAHeldTouch)
{
    PauseRecorder& recorder = engine->CreateObject("recorder").AddComponent<PauseRecorder>();
    bridge->Handle(MouseButton(SDL_MOUSEBUTTONDOWN, 100, 100));
    Step();
    bridge->Handle(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    bridge->Handle(WindowEvent(SDL_WINDOWEVENT_MINIMIZED));
    EXPECT_TRUE(bridge->Paused());
    // The held touch is cancelled when the pause begins, but the phase is seen in the next frame,
    // hence the step before the check.
    Step();
    EXPECT_EQ(GetInput().GetTouch(0).phase, TouchPhase::Canceled);
    bridge->Handle(WindowEvent(SDL_WINDOWEVENT_RESTORED));
    EXPECT_TRUE(bridge->Paused()) << "still without focus";
    bridge->Handle(WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
    EXPECT_FALSE(bridge->Paused());
    EXPECT_EQ(recorder.calls, (std::vector<bool> { true, false }));
    // The button let go while away is not a touch ending.
    bridge->Handle(MouseButton(SDL_MOUSEBUTTONUP, 100, 100));
    Step(2);
    EXPECT_EQ(GetInput().TouchCount(), 0);
}

TEST_F(SdlEventBridgeTest, ClosingTheWindowQuits)
{
    EXPECT_FALSE(engine->QuitRequested());
    bridge->Handle(WindowEvent(SDL_WINDOWEVENT_CLOSE));
    EXPECT_TRUE(engine->QuitRequested());

    // The first half left its engine with a quit requested, so the second way to quit needs a
    // fresh engine, and a bridge of its own built on that one.
    Boot();
    SdlEventBridge other(*engine, nullptr);
    SDL_Event quit {};
    quit.type = SDL_QUIT;
    other.Handle(quit);
    EXPECT_TRUE(engine->QuitRequested());
}

TEST_F(SdlEventBridgeTest, EveryKeyGoesDownAndUpByItsNameAndADroppedFileByItsPath)
{
    // The release is the same key event with its type changed, so both carry the same key code and
    // must come out under the same name.
    SDL_Event up = KeyDown(SDLK_d);
    up.type = SDL_KEYUP;
    bridge->Handle(KeyDown(SDLK_d));
    bridge->Handle(KeyDown(SDLK_d, true)); // held: one press
    bridge->Handle(KeyDown(SDLK_SPACE));
    Step();
    ASSERT_EQ(GetInput().KeyEvents().size(), 2u);
    EXPECT_EQ(GetInput().KeyEvents()[0].name, "D");
    EXPECT_TRUE(GetInput().KeyEvents()[0].pressed);
    EXPECT_EQ(GetInput().KeyEvents()[1].name, "Space");
    bridge->Handle(up);
    Step();
    ASSERT_EQ(GetInput().KeyEvents().size(), 1u);
    EXPECT_FALSE(GetInput().KeyEvents()[0].pressed);

    SDL_Event drop {};
    drop.type = SDL_DROPFILE;
    // The string has to come from SDL's allocator because it is released with SDL's free; a
    // literal would not do, and the event must not be handled twice.
    drop.drop.file = SDL_strdup("/home/player/My Song.mid"); // the bridge frees it, as SDL asks
    bridge->Handle(drop);
    Step();
    EXPECT_EQ(GetInput().DroppedFiles(), std::vector<std::string> { "/home/player/My Song.mid" });
    Step();
    EXPECT_TRUE(GetInput().DroppedFiles().empty());
}
