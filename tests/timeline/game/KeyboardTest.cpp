// The timeline game on the keyboard and on a MIDI keyboard: the same runs played by touches, by
// the targets' keys and by MIDI notes (through the queue a device's callback pushes into) end
// with the same judgements, counters and timing figures.

#include "platform/engine/TimelineSettings.h"
#include "platform/midiin/MidiInput.h"
#include "platform/render/Label.h"
#include "timeline/game/KeyHints.h"
#include "timeline/game/TimelineKeys.h"
#include "tests/timeline/game/TimelineFixture.h"

#include <array>
#include <cstdint>

namespace Velto::Testing {
namespace {

constexpr double FINE = 0.001; // frames of a millisecond, so both runs press at the same song times

struct Press {
    double at; // song seconds
    std::size_t lane;
};

struct KeyRun {
    std::vector<SongNote> notes; // lanes: note number % 4
    std::vector<Press> presses;
    std::vector<int> grades; // what the presses are judged
    const char* name;
};

struct Outcome {
    std::vector<int> grades; // per press: the note's grade, or MISS for a press on an empty target
    int perfect, miss, combo, maxCombo;
    double meanMs;
    bool operator==(const Outcome&) const = default;
};

class KeyboardTest : public TimelineTest {
protected:
    enum class By { Touch, Key, Midi };

    // Before the scene, as the app attaches it with the engine: its hook drains the queue first.
    Platform::MidiInput& Midi() { return Platform::MidiInput::Attach(*engine, { .sequencer = data.Path() / "no-sequencer" }); }

    // A note-on a MIDI keyboard sends for the lane: numbers past the four targets wrap round them
    // (73 is lane 1, 87 lane 3) and numbers below four name their lane.
    void PlayMidi(std::size_t lane)
    {
        constexpr std::array<std::uint8_t, 4> NOTE_OF_LANE { 60, 73, 2, 87 };
        const std::uint8_t note = NOTE_OF_LANE.at(lane);
        Platform::MidiInputQueue& queue = Midi().Queue();
        // A release and a silent note-on before it press nothing; only the sounding note-on does.
        queue.Push(std::array<std::uint8_t, 3> { 0x80, note, 40 });
        queue.Push(std::array<std::uint8_t, 3> { 0x91, note, 0 });
        queue.Push(std::array<std::uint8_t, 3> { 0x90, note, 100 });
    }

    Outcome Play(const Music& song, const KeyRun& run, By by)
    {
        // As the game-over panel's replay does.
        timeline->ResetCombo();
        ui->ResetStat();
        ui->gameOverUI->SetActive(false);
        EXPECT_TRUE(timeline->PlayTrack(song));
        Outcome outcome {};
        const std::string keys = Velto::Platform::TimelineSettings::DEFAULT_KEYS;
        for (const Press& press : run.presses) {
            StepToSongTime(press.at, FINE);
            const auto& flying = timeline->notes[press.lane]->transitions;
            const NoteTransition* note = flying.empty() ? nullptr : flying.front().Get();
            if (by == By::Touch)
                TapLane(press.lane);
            else if (by == By::Key)
                engine->GetInput().LetterDown(keys[press.lane]);
            else
                PlayMidi(press.lane);
            Step(1, FINE);
            outcome.grades.push_back(note ? note->Evaluate() : Ovo::Grade::MISS);
        }
        for (int i = 0; i < 100000 && !ui->gameOverUI->ActiveSelf(); ++i)
            Step(1, 0.01);
        outcome.perfect = ui->perfect();
        outcome.miss = ui->miss();
        outcome.combo = timeline->combo();
        outcome.maxCombo = ui->maxCombo();
        outcome.meanMs = timeline->timing.MeanMs();
        return outcome;
    }
};

TEST_F(KeyboardTest, AKeyOrAMidiNoteIsJudgedExactlyAsATouchOnItsTarget)
{
    const KeyRun runs[] = {
        { { { 0.5, 60 }, { 0.8, 61 }, { 1.1, 62 }, { 1.4, 63 } }, { { 1.35, 0 }, { 1.65, 1 }, { 1.95, 2 }, { 2.25, 3 } }, { 2, 2, 2, 2 },
            "every lane at the perfect moment" },
        { { { 0.5, 60 }, { 0.6, 64 }, { 0.9, 61 } }, { { 1.0, 0 }, { 1.44, 0 }, { 1.5, 2 }, { 1.83, 1 } }, { 0, 2, -1, 1 },
            "early, perfect, an empty target, a late good" },
        { { { 0.5, 62 }, { 0.7, 63 } }, { { 1.2, 1 } }, { -1 }, "a wrong target, then one note left to pass" },
    };
    Midi();
    BuildScene();
    for (const KeyRun& run : runs) {
        SCOPED_TRACE(run.name);
        const Music song = Song(run.notes);
        const Outcome touched = Play(song, run, By::Touch);
        const Outcome keyed = Play(song, run, By::Key);
        const Outcome played = Play(song, run, By::Midi);
        EXPECT_EQ(touched.grades, run.grades);
        EXPECT_EQ(keyed.grades, touched.grades);
        EXPECT_EQ(keyed, touched);
        EXPECT_EQ(played, touched);
    }
    // Over the game-over panel a key does nothing, as a touch there does not reach the targets.
    ASSERT_TRUE(ui->gameOverUI->ActiveSelf());
    const int misses = ui->miss();
    engine->GetInput().LetterDown('d');
    PlayMidi(0);
    Step();
    EXPECT_EQ(ui->miss(), misses);
    EXPECT_EQ(timeline->combo(), 0);
}

TEST_F(KeyboardTest, EachTargetShowsItsKeyAtTheStartOfEverySongAndTheHintsThenFade)
{
    engine->Prefs().SetString(Velto::Platform::TimelineSettings::KEYS_PREFERENCE_KEY, "qwer");
    BuildScene();
    const auto hintsFound = engine->FindObjectsOfType<Ovo::KeyHints>();
    ASSERT_EQ(hintsFound.size(), 1u);
    const Ovo::KeyHints& hints = *hintsFound[0];
    ASSERT_EQ(hints.letters.size(), timeline->notes.size());
    const auto shown = [&](float alpha) {
        for (const Platform::Label* letter : hints.letters)
            EXPECT_FLOAT_EQ(letter->color.a, alpha);
        EXPECT_FLOAT_EQ(hints.caption->color.a, alpha);
    };
    Step();
    shown(0); // no song yet: the song list covers the targets

    const Music song = Song({ { 0.2, 60 }, { 0.4, 61 } });
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(timeline->PlayTrack(song));
        StepToSongTime(0.5);
        shown(1);
        for (std::size_t lane = 0; lane < hints.letters.size(); ++lane) {
            EXPECT_EQ(hints.letters[lane]->text, std::string(1, "QWER"[lane]));
            EXPECT_FLOAT_EQ(hints.letters[lane]->GetTransform().Position().x, timeline->notes[lane]->GetTransform().Position().x);
        }
        EXPECT_EQ(hints.caption->text, "Play with these keys or a MIDI keyboard");
        // The bound letter presses its target: the note on lane 1 is hit, not missed.
        StepToSongTime(1.4 - 0.15);
        engine->GetInput().LetterDown('w');
        Step();
        EXPECT_EQ(timeline->combo(), 1);
        for (int i = 0; i < 1000 && !ui->gameOverUI->ActiveSelf(); ++i)
            Step();
        shown(0);
        // Played again from the game-over panel.
        timeline->ResetCombo();
        ui->gameOverUI->SetActive(false);
    }

    const struct {
        double seconds;
        float visibility;
    } fade[] = { { 0, 1 }, { 2.99, 1 }, { 3.5, 0.5f }, { 4, 0 }, { 60, 0 } };
    for (const auto& point : fade)
        EXPECT_FLOAT_EQ(Ovo::KeyHints::Visibility(point.seconds), point.visibility) << point.seconds;
}

TEST(TimelineKeysTest, TheStoredKeysAreUsedOnlyWhenTheyNameEveryTargetOnce)
{
    const struct {
        const char* stored;
        const char* used;
    } cases[] = { { "", "dfjk" }, { "asdf", "asdf" }, { "asd", "dfjk" }, { "aadf", "dfjk" }, { "AS;F", "dfjk" } };
    for (const auto& c : cases)
        EXPECT_EQ(Velto::Platform::TimelineSettings::KeysFrom(c.stored, 4), c.used) << c.stored;
}

} // namespace
} // namespace Velto::Testing
