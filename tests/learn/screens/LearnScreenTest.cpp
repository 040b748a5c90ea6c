// The Learn scene as a player meets it, in the headless harness with the real samples: a file learnt in Wait for me on a MIDI keyboard (fed through
// the queue its device's callback pushes into), on the computer keys and with the mouse on the on-screen piano, a loop dragged on the progress bar,
// and the attempt kept in the data folder; and the frames it wants: at the frame rate while its song counts in, falls or waits for a key, none
// on its results panel or song list with nothing moving; and what the UI trace says of the fall, the keys lit and the progress bar.

#include "learn/model/AttemptHistory.h"
#include "learn/model/PracticeSession.h"
#include "learn/screens/FallingNotesView.h"
#include "learn/screens/LearnScreen.h"
#include "content/MidiPlayer.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/MixCapture.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Physics2D.h"
#include "platform/engine/Singleton.h"
#include "platform/midiin/MidiInput.h"
#include "platform/render/Label.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Localization.h"
#include "platform/ui/UiEvents.h"
#include "platform/ui/UiTrace.h"
#include "tests/support/HarnessTest.h"
#include "tests/support/SmfBuilder.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <chrono>
#include <cmath>
#include <fstream>

using namespace Velto;
using namespace Velto::Learn;
using Platform::Engine;
using Platform::Vec2;
using Json = nlohmann::json;

namespace {

constexpr int PITCHES[] = { 60, 62, 64 }; // C D E, a beat apart

class LearnScreenTest : public Testing::HarnessTest {
protected:
    void SetUp() override
    {
        Testing::SmfBuilder smf(480);
        smf.AddTrack().Tempo(0, 500000);
        Testing::SmfBuilder::Track& notes = smf.AddTrack();
        for (int i = 0; i < 3; ++i)
            notes.Note(static_cast<std::uint64_t>(480 * i), 400, PITCHES[i]);
        const auto bytes = smf.Build();
        std::ofstream(song, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        HarnessTest::SetUp();
    }

    void RegisterScenes(Engine& engine) override
    {
        ASSERT_TRUE(Platform::Localization::Of(engine).LoadShipped());
        Platform::MidiInput::Attach(engine, { .sequencer = "/nonexistent/seq" });
        engine.Prefs().SetInt(PREF_LEARN_MODE, 0); // Wait for me
        RegisterLearn(engine, { song, -1, {} }, { [this] { ++left; } });
    }

    // Opens the scene and waits for the samples, then for the song to stop at its first note.
    const PracticeSession& Open()
    {
        harness->LoadScene(LEARN_SCENE);
        EXPECT_TRUE(StepUntilInRealTime([] { return Platform::Singleton<Pellora::MidiPlayer>::Instance().IsInitialized(); }));
        view = GetEngine().FindObjectOfType<FallingNotesView>();
        EXPECT_NE(view, nullptr);
        EXPECT_TRUE(harness->StepUntil([&] { return view->session && view->session->Waiting(); }, 600));
        return *view->session;
    }

    // The centre of a key of the on-screen piano, in screen pixels (origin at the lower left).
    Vec2 KeyOnScreen(int pitch)
    {
        const Platform::Rect key = view->Keys().KeyRect(pitch);
        const Vec2 screen = GetEngine().ScreenSize();
        const float pixels = screen.y / 960;
        return { (key.x + key.width / 2) * pixels + screen.x / 2, (key.y + key.height * 0.2f) * pixels + screen.y / 2 };
    }

    // Plays the three notes on the MIDI keyboard, each when the song waits for it.
    void PlayThrough(const PracticeSession& session)
    {
        Platform::MidiInputQueue& keyboard = Platform::MidiInput::Find(GetEngine())->Queue();
        for (const int pitch : PITCHES) {
            ASSERT_TRUE(harness->StepUntil([&] { return session.Waiting(); }, 600));
            keyboard.Push(std::vector<std::uint8_t> { 0x90, static_cast<std::uint8_t>(pitch), 90 });
            Step(3);
            keyboard.Push(std::vector<std::uint8_t> { 0x80, static_cast<std::uint8_t>(pitch), 0 });
            Step();
        }
    }

    // Whether the scene wants its next frame at once, with the renderer drawing only what changed
    // (as in the real loop), after a few frames for whatever the last step set going.
    bool WantsFrames(int settle = 1)
    {
        Step(settle);
        return GetEngine().NextFrameWanted() <= GetEngine().GetTime().realtimeSinceStartup;
    }

    // The last line of the UI trace, and its first element of a type.
    Json LastTraced() const
    {
        std::ifstream in(folder / "ui.jsonl");
        std::string line, last;
        while (std::getline(in, line))
            last = line;
        return last.empty() ? Json() : Json::parse(last);
    }
    static Json OfType(const Json& line, const std::string& type)
    {
        for (const Json& element : line["elements"])
            if (element["type"] == type)
                return element;
        return Json();
    }

    bool ResultsShown()
    {
        const Platform::GameObject* results = GetEngine().FindObject("Results");
        return results && results->ActiveInHierarchy();
    }

    Testing::TempDir folder;
    std::filesystem::path song { folder / "three notes.mid" };
    FallingNotesView* view { nullptr };
    int left { 0 };
};

TEST_F(LearnScreenTest, AMidiKeyboardPlaysTheSongThroughInWaitForMeAndTheAttemptIsKept)
{
    const PracticeSession& session = Open();
    Platform::MidiInputQueue& keyboard = Platform::MidiInput::Find(GetEngine())->Queue();
    for (const int pitch : PITCHES) {
        ASSERT_TRUE(harness->StepUntil([&] { return session.Waiting(); }, 600));
        const double stoppedAt = session.Now();
        Step(30);
        EXPECT_DOUBLE_EQ(session.Now(), stoppedAt) << "the song waits for " << pitch;
        keyboard.Push(std::vector<std::uint8_t> { 0x90, static_cast<std::uint8_t>(pitch), 90 });
        Step(3);
        EXPECT_EQ(session.KeyStateOf(pitch), KeyState::Right);
        keyboard.Push(std::vector<std::uint8_t> { 0x80, static_cast<std::uint8_t>(pitch), 0 });
        Step();
    }
    ASSERT_TRUE(harness->StepUntil([&] { return ResultsShown(); }, 600));
    const auto attempts = AttemptHistory::Load(AttemptHistory::PathFor(GetEngine().DataPath(), AttemptHistory::FileKey(song)));
    ASSERT_EQ(attempts.size(), 1u);
    EXPECT_EQ(attempts[0].mode, PracticeMode::WaitForMe);
    EXPECT_DOUBLE_EQ(attempts[0].accuracyPercent, 100);

    // Escape closes the results, then leaves the mode.
    harness->Back();
    Step(2);
    EXPECT_FALSE(ResultsShown());
    harness->Back();
    Step(2);
    EXPECT_EQ(left, 1);
}

// In a landscape window the results' buttons lie over the on-screen piano: a click on them
// is theirs, not a key's.
TEST_F(LearnScreenTest, TheResultsButtonsTakeTheirClicksOverThePianoInAWideWindow)
{
    Boot(1920, 1080);
    PlayThrough(Open());
    ASSERT_TRUE(harness->StepUntil([&] { return ResultsShown(); }, 600));
    Platform::GameObject* again = GetEngine().FindObject("Results")->Find("Box/Again");
    ASSERT_NE(again, nullptr);
    harness->Tap(Platform::UiEvents::Of(GetEngine()).UiCamera()->WorldToScreenPoint(again->GetTransform().Position()));
    Step(3);
    EXPECT_FALSE(ResultsShown());
}

TEST_F(LearnScreenTest, TheComputerKeysAndTheMouseOnTheOnScreenPianoPlayItToo)
{
    const PracticeSession& session = Open();
    Platform::Input& input = GetEngine().GetInput();
    input.KeyPress("A"); // middle C
    Step();
    input.KeyRelease("A");
    ASSERT_TRUE(harness->StepUntil([&] { return session.Waiting() && session.Now() > 0.4; }, 600));
    harness->Tap(KeyOnScreen(62));
    Step();
    ASSERT_TRUE(harness->StepUntil([&] { return session.Waiting() && session.Now() > 0.9; }, 600));
    input.KeyPress("X"); // an octave up, and back
    Step();
    input.KeyRelease("X");
    input.KeyPress("Z");
    Step();
    input.KeyRelease("Z");
    input.KeyPress("D");
    Step();
    input.KeyRelease("D");
    ASSERT_TRUE(harness->StepUntil([&] { return ResultsShown(); }, 600));
    EXPECT_DOUBLE_EQ(session.Result().AccuracyPercent(), 100);
}

TEST_F(LearnScreenTest, AKeyLetGoFallsSilentUnlessTheSustainPedalHoldsIt)
{
    Open();
    Platform::MixCapture& mix = GetEngine().GetService<Platform::AudioDevice>()->Capture();
    mix.StartRecording(5);
    const std::int64_t second = mix.Frequency();
    // The loudest sample of a tenth of a second, `seconds` after now (in the mixer's real time).
    auto peakIn = [&](double seconds) {
        const auto first = mix.MixedFrames() + static_cast<std::int64_t>(seconds * static_cast<double>(second));
        EXPECT_TRUE(mix.WaitUntilMixed(first + second / 10, std::chrono::seconds(10)));
        int peak = 0;
        for (const std::int16_t sample : mix.Recorded(first, second / 10))
            peak = std::max(peak, std::abs(static_cast<int>(sample)));
        return peak;
    };
    // The fade runs on the wall clock while the test driver may mix ahead of it: room to spare.
    const double damperFallen = Pellora::MidiPlayer::RELEASE_FADE_MS / 1000.0 + 0.5;
    Platform::Input& input = GetEngine().GetInput();
    input.KeyPress("A");
    Step();
    EXPECT_GT(peakIn(0.3), 1000) << "a key held down sounds";
    input.KeyRelease("A");
    Step();
    EXPECT_EQ(peakIn(damperFallen), 0) << "let go, its damper stops it";

    Platform::MidiInputQueue& keyboard = Platform::MidiInput::Find(GetEngine())->Queue();
    keyboard.Push(std::vector<std::uint8_t> { 0xB0, 64, 127 });
    keyboard.Push(std::vector<std::uint8_t> { 0x90, 62, 90 });
    Step();
    keyboard.Push(std::vector<std::uint8_t> { 0x80, 62, 0 });
    Step();
    EXPECT_GT(peakIn(damperFallen), 1000) << "let go under the pedal, it rings on";
    keyboard.Push(std::vector<std::uint8_t> { 0xB0, 64, 0 });
    Step();
    EXPECT_EQ(peakIn(damperFallen), 0) << "the pedal lifted, it stops";
}

TEST_F(LearnScreenTest, ADragOnTheProgressBarSetsALoopAndBracketsMoveIt)
{
    const PracticeSession& session = Open();
    Platform::GameObject* strip = GetEngine().FindObject("Progress");
    ASSERT_NE(strip, nullptr);
    // The strip spans the width below the controls; drag along it from a fifth to four fifths.
    const Vec2 screen = GetEngine().ScreenSize();
    const auto* collider = strip->GetComponent<Platform::BoxCollider2D>();
    ASSERT_NE(collider, nullptr);
    const float pixels = screen.y / 960;
    const float y = collider->offset.y * pixels + screen.y / 2;
    const auto x = [&](float share) { return (collider->offset.x - collider->size.x / 2 + collider->size.x * share) * pixels + screen.x / 2; };
    harness->Down(0, { x(0.2f), y });
    Step();
    harness->Move(0, { x(0.5f), y });
    Step();
    harness->Move(0, { x(0.8f), y });
    Step();
    harness->Up(0, { x(0.8f), y });
    Step();
    ASSERT_TRUE(session.Loop());
    EXPECT_NEAR(session.Loop()->first, 0.2 * session.Song().length, 0.05);
    EXPECT_NEAR(session.Loop()->second, 0.8 * session.Song().length, 0.05);

    // The trace tells the loop in tenths of a second.
    Platform::UiTrace::Attach(GetEngine(), folder / "ui.jsonl");
    Step();
    const auto tenths = [](double seconds) { return std::round(seconds * 10) / 10; };
    EXPECT_EQ(OfType(LastTraced(), "progress")["loop"], Json::array({ tenths(session.Loop()->first), tenths(session.Loop()->second) }));

    GetEngine().GetInput().KeyPress("Backspace");
    Step();
    EXPECT_FALSE(session.Loop()) << "Backspace clears it";
}

TEST_F(LearnScreenTest, TheUiTraceTellsTheNextNotesDueTheKeysLitAndTheProgressBar)
{
    Platform::UiTrace::Attach(GetEngine(), folder / "ui.jsonl");
    const PracticeSession& session = Open();
    Step();
    Json line = LastTraced();
    Json notes = OfType(line, "notes");
    EXPECT_EQ(notes["text"], "C4");
    EXPECT_EQ(notes["next"], Json::array({ "C4" }));
    EXPECT_EQ(notes["due"], 0);
    Json keyboard = OfType(line, "keyboard");
    EXPECT_EQ(keyboard["lit"], Json::array());
    EXPECT_EQ(keyboard["range"].size(), 2u);
    const Json progress = OfType(line, "progress");
    EXPECT_EQ(progress["position"], 0);
    EXPECT_EQ(progress["loop"], nullptr);
    EXPECT_EQ(progress["text"].get<std::string>().rfind("0:00 / ", 0), 0u) << progress.dump();
    for (const Json& element : { notes, keyboard, progress })
        EXPECT_EQ(element["rect"].size(), 4u) << element.dump();

    // Middle C held down: lit as right, and the next note due is D.
    Platform::Input& input = GetEngine().GetInput();
    input.KeyPress("A");
    Step();
    line = LastTraced();
    keyboard = OfType(line, "keyboard");
    EXPECT_EQ(keyboard["text"], "C4");
    EXPECT_EQ(keyboard["lit"], Json::parse(R"([{"note":"C4","state":"right"}])"));
    notes = OfType(line, "notes");
    EXPECT_EQ(notes["next"], Json::array({ "D4" }));
    EXPECT_EQ(notes["due"], 0.5);

    // A loop's start marked while the song plays on.
    input.KeyRelease("A");
    input.KeyPress("[");
    Step();
    ASSERT_TRUE(session.LoopMark());
    EXPECT_EQ(OfType(LastTraced(), "progress")["loop"], Json::array({ std::round(*session.LoopMark() * 10) / 10, nullptr }));
}

TEST_F(LearnScreenTest, FramesComeWhileTheSongCountsInFallsOrWaitsAndNoneOnTheStillResults)
{
    harness->GetRenderer()->SetDrawOnlyChanges(true);
    const PracticeSession& session = Open();
    EXPECT_TRUE(WantsFrames(30)) << "waiting with its keys lit, for a MIDI keyboard the host cannot hear at rest";
    Platform::MidiInputQueue& keyboard = Platform::MidiInput::Find(GetEngine())->Queue();
    for (const int pitch : PITCHES) {
        ASSERT_TRUE(harness->StepUntil([&] { return session.Waiting(); }, 600));
        keyboard.Push(std::vector<std::uint8_t> { 0x90, static_cast<std::uint8_t>(pitch), 90 });
        Step();
        keyboard.Push(std::vector<std::uint8_t> { 0x80, static_cast<std::uint8_t>(pitch), 0 });
        EXPECT_TRUE(WantsFrames()) << "falling on after " << pitch;
    }
    ASSERT_TRUE(harness->StepUntil([&] { return ResultsShown(); }, 600));
    EXPECT_FALSE(WantsFrames(120)) << "the results panel, still";

    // Escape closes the results on a fresh pass, which counts in.
    harness->Back();
    Step();
    ASSERT_LT(session.Now(), 0);
    EXPECT_TRUE(WantsFrames()) << "counting in";
}

// Opened on the list of the catalog's songs.
class LearnListTest : public LearnScreenTest {
protected:
    void RegisterScenes(Engine& engine) override
    {
        ASSERT_TRUE(Platform::Localization::Of(engine).LoadShipped());
        RegisterLearn(engine, {}, {});
    }
};

TEST_F(LearnListTest, TheStillSongListWantsNoFrames)
{
    harness->GetRenderer()->SetDrawOnlyChanges(true);
    harness->LoadScene(LEARN_SCENE);
    ASSERT_TRUE(StepUntilInRealTime([] { return Platform::Singleton<Pellora::MidiPlayer>::Instance().IsInitialized(); }));
    const Platform::GameObject* list = GetEngine().FindObject("SongList");
    ASSERT_TRUE(list && list->ActiveInHierarchy());
    EXPECT_FALSE(WantsFrames(120));
}

} // namespace
