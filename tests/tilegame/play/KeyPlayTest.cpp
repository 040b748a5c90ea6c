// The tile game on keys and on a MIDI keyboard, judged against touches: the same runs played by
// fingers, by the column keys and by MIDI notes end the same way, tile for tile; Space starts a
// run; the column keys are shown until it starts and can be chosen in the preferences.

#include "platform/midiin/MidiInput.h"
#include "platform/render/Label.h"
#include "tests/tilegame/play/PlayFixture.h"
#include "tilegame/play/PlayKeys.h"
#include "tilegame/play/RunServices.h"

#include <array>
#include <optional>

using namespace Velto;
using namespace Velto::Testing;
using Pellora::PlayKeys;
using Pellora::TileType;

namespace {

enum class Way { Touch, Keys, Midi };

const char* Name(Way way) { return way == Way::Touch ? "touch" : way == Way::Keys ? "keys" : "MIDI"; }

// How the player meets each tile in turn: in its own column or beside it, tapped or held.
struct Move {
    int columnOffset { 0 }; // 0: the tile's own column
    int holdFrames { 0 };   // 0: a tap; HOLD_TO_END: until a long tile is full
};
constexpr int HOLD_TO_END = -1;

struct Outcome {
    int score;
    State state;
    int consumed;
    int misses;
    int endFrame;               // when the run stopped being played, from its start
    std::vector<bool> finished; // each placed note, in placement order
    bool operator==(const Outcome&) const = default;
};

class KeyPlayTest : public PlayTest {
protected:
    std::array<std::string, PlayKeys::COLUMNS> keys { "D", "F", "J", "K" };

    void PressStart(Way way)
    {
        Platform::Input& input = engine->GetInput();
        if (way == Way::Touch) {
            Tap(TrackPoint(*gameplay->noteStart.Get(), 240));
        } else if (way == Way::Keys) {
            input.KeyPress("Space");
            Step();
            input.KeyRelease("Space");
            Step();
        } else {
            Midi().Queue().Push(std::vector<std::uint8_t> { 0x90, 60, 100 });
            Step();
            Midi().Queue().Push(std::vector<std::uint8_t> { 0x80, 60, 0 });
            Step();
        }
    }

    Platform::MidiInput& Midi() { return Platform::MidiInput::Attach(*engine, { .sequencer = data.Path() / "none" }); }

    // A finger, a key or a MIDI key goes down (one frame) at `column` on the next tile's row; the
    // finger where a player's would, half an ordinary tile above the row's foot.
    void Press(Way way, int column, int note)
    {
        if (way == Way::Touch) {
            const Pellora::NoteSimple* next = NextNote();
            const float bottom = controller->ScreenBottomInTrack();
            const float foot = next->GetTransform().LocalPosition().y;
            engine->GetInput().PointerDown(0, TrackToScreen(272.0f * static_cast<float>(column) + 136, std::max(foot + 240, bottom + 30)));
        } else if (way == Way::Keys) {
            engine->GetInput().KeyPress(keys[static_cast<std::size_t>(column)]);
        } else {
            Midi().Queue().Push(std::vector<std::uint8_t> { 0x90, static_cast<std::uint8_t>(note), 100 });
        }
        Step();
    }
    void Release(Way way, int column, int note)
    {
        if (way == Way::Touch)
            engine->GetInput().PointerUp(0, engine->GetInput().TouchCount() ? engine->GetInput().GetTouch(0).position : Platform::Vec2 {});
        else if (way == Way::Keys)
            engine->GetInput().KeyRelease(keys[static_cast<std::size_t>(column)]);
        else
            Midi().Queue().Push(std::vector<std::uint8_t> { 0x80, static_cast<std::uint8_t>(note), 0 });
        Step();
    }

    // Plays `moves` one tile after another, each once its tile has come into the lower 45 % of
    // the screen, then lets the run go on by itself for two and a half seconds.
    Outcome Play(Way way, std::vector<Pellora::TileData> tiles, const std::vector<Move>& moves)
    {
        Boot();
        gameplay = nullptr;
        PrepareRun(std::move(tiles));
        PressStart(way);
        EXPECT_EQ(gameplay->CurrentGameStage(), State::Playing) << Name(way);
        int frame = 0, endFrame = -1;
        auto step = [&](int frames) {
            for (int i = 0; i < frames; ++i, ++frame) {
                if (endFrame < 0 && gameplay->CurrentGameStage() != State::Playing)
                    endFrame = frame;
                Step();
            }
        };
        for (std::size_t i = 0; i < moves.size() && gameplay->CurrentGameStage() == State::Playing; ++i) {
            while (gameplay->CurrentGameStage() == State::Playing) {
                const Pellora::NoteSimple* next = NextNote();
                const float bottom = controller->ScreenBottomInTrack();
                if (next && next->GetTransform().LocalPosition().y <= bottom + 0.45f * (ScreenTopInTrack() - bottom))
                    break;
                step(1);
            }
            if (gameplay->CurrentGameStage() != State::Playing)
                break;
            const Pellora::NoteSimple* next = NextNote();
            const int column = (next->indexColumn + moves[i].columnOffset) % PelloraGamePlay::TILE_COLUMN;
            const int note = 60 + static_cast<int>(i % 24);
            Press(way, column, note);
            ++frame;
            if (moves[i].holdFrames == HOLD_TO_END) {
                const auto* held = static_cast<const Pellora::NoteMulti*>(next);
                for (int guard = 0; guard < 600 && !held->isMoveComplete && gameplay->CurrentGameStage() == State::Playing; ++guard)
                    step(1);
            } else {
                step(moves[i].holdFrames);
            }
            Release(way, column, note);
            ++frame;
        }
        step(150);
        Outcome outcome { Score(), gameplay->CurrentGameStage(), gameplay->numTileConsumed,
            Pellora::RunServices::ReportedAchievementCount("totalMiss"), endFrame, {} };
        for (const Pellora::NoteSimple* note : controller->ActiveNotes())
            outcome.finished.push_back(note->isFinish);
        return outcome;
    }
};

struct RunCase {
    const char* name;
    std::vector<int> longTiles; // indexes of tiles that are long (three tiles' worth)
    std::vector<Move> moves;
    bool midiToo; // MIDI keys always play the next tile's column
    int score;    // what the touches earn
    int misses;   // wrong taps among them
};

TEST_F(KeyPlayTest, KeysAndMidiNotesAreJudgedExactlyAsTouchesOnTheSameRuns)
{
    const std::vector<Move> eightTaps(8, Move {});
    std::vector<Move> wrongFifth = eightTaps;
    wrongFifth[4].columnOffset = 2;
    std::vector<Move> heldAndLetGo(5, Move {});
    heldAndLetGo[1].holdFrames = HOLD_TO_END;
    heldAndLetGo[3].holdFrames = 6;
    for (const RunCase& c : { RunCase { "eight tiles in their columns", {}, eightTaps, true, 8, 0 },
             RunCase { "a key beside the fifth tile", {}, wrongFifth, false, 4, 1 },
             RunCase { "a long tile held to its end, one let go early", { 1, 3 }, heldAndLetGo, true, 1 + 3 + 1 + 1 + 1, 0 },
             RunCase { "the second tile never played", {}, { Move {} }, true, 1, 0 } }) {
        std::vector<Pellora::TileData> tiles;
        int tick = 0;
        for (int i = 0; i < 16; ++i) {
            const bool isLong = std::find(c.longTiles.begin(), c.longTiles.end(), i) != c.longTiles.end();
            Pellora::TileData tile = isLong ? MakeLongTile(tick, 96 * 3) : MakeTile(0);
            tile.startTimeInTicks = static_cast<float>(tick);
            tile.startTime = static_cast<float>(tick) / 192.0f;
            tick += isLong ? 96 * 3 : 96;
            tiles.push_back(tile);
        }
        const Outcome touch = Play(Way::Touch, tiles, c.moves);
        const Outcome byKeys = Play(Way::Keys, tiles, c.moves);
        EXPECT_EQ(byKeys, touch) << c.name << " on keys: score " << byKeys.score << " against " << touch.score << ", ended at frame "
                                 << byKeys.endFrame << " against " << touch.endFrame;
        if (c.midiToo) {
            const Outcome midi = Play(Way::Midi, tiles, c.moves);
            EXPECT_EQ(midi, touch) << c.name << " on MIDI: score " << midi.score << " against " << touch.score;
        }
        EXPECT_EQ(touch.score, c.score) << c.name;
        EXPECT_EQ(touch.misses, c.misses) << c.name;
        EXPECT_EQ(touch.state, State::GameOver) << c.name << ": every run ends, by a wrong tap or a tile let by";
    }
}

TEST_F(KeyPlayTest, SpaceStartsTheRunFromTheStartTileAndIsNoColumnDuringPlay)
{
    PrepareRun(MakeTiles(12));
    // A column key beside the start tile is a touch beside it: nothing happens.
    const int startColumn = static_cast<int>(std::lround(gameplay->noteStart.Get()->GetTransform().LocalPosition().x / 272));
    engine->GetInput().KeyPress(keys[static_cast<std::size_t>((startColumn + 1) % 4)]);
    engine->GetInput().KeyRelease(keys[static_cast<std::size_t>((startColumn + 1) % 4)]);
    Step(2);
    EXPECT_NE(gameplay->CurrentGameStage(), State::Playing);
    EXPECT_EQ(Pellora::RunServices::ReportedAchievementCount("totalMiss"), 0);

    engine->GetInput().KeyPress("Space");
    Step();
    EXPECT_EQ(gameplay->CurrentGameStage(), State::Playing);
    engine->GetInput().KeyRelease("Space");
    Step();
    engine->GetInput().KeyPress("Space");
    engine->GetInput().KeyRelease("Space");
    Step(2);
    EXPECT_EQ(gameplay->CurrentGameStage(), State::Playing);
    EXPECT_EQ(Score(), 0);
}

TEST_F(KeyPlayTest, TheColumnKeysComeFromThePreferencesAndShowUntilTheRunStarts)
{
    PlayKeys::SetBindings(engine->Prefs(), { "A", "S", "L", "Semicolon" });
    PrepareRun(MakeTiles(12));
    std::vector<std::string> shown;
    for (const Platform::Label* label : engine->FindObjectsOfType<Platform::Label>())
        if (label->GetGameObject().Name() == "KeyHint")
            shown.push_back(label->text);
    EXPECT_EQ(shown, (std::vector<std::string> { "A", "S", "L", "Semicolon" }));

    engine->GetInput().KeyPress("Space");
    Step();
    ASSERT_EQ(gameplay->CurrentGameStage(), State::Playing);
    for (const Platform::Label* label : engine->FindObjectsOfType<Platform::Label>())
        EXPECT_NE(label->GetGameObject().Name(), "KeyHint") << "hidden once play starts";

    // The old default is no column now; the chosen key of the next tile's column plays it.
    Step(30);
    const int column = NextNote()->indexColumn;
    engine->GetInput().KeyPress(keys[static_cast<std::size_t>(column)]);
    Step();
    EXPECT_EQ(Score(), 0);
    EXPECT_EQ(gameplay->CurrentGameStage(), State::Playing);
    engine->GetInput().KeyPress(std::array<std::string, 4> { "A", "S", "L", "Semicolon" }[static_cast<std::size_t>(column)]);
    Step();
    EXPECT_EQ(Score(), 1);
}

TEST(PlayKeysTest, APressAndReleaseInOneFrameShowOneBeganFrameThenEnd)
{
    Platform::Input input;
    Pellora::PlayKeys keys;
    std::vector<PlayKeys::KeyTouch> out;
    input.KeyPress("F");
    input.KeyRelease("F");
    std::vector<Platform::MidiNoteEvent> midi { { 64, 90, true, 0 }, { 64, 0, false, 0 } };
    std::vector<std::vector<std::pair<int, Platform::TouchPhase>>> frames;
    for (int frame = 0; frame < 3; ++frame) {
        input.BeginFrame();
        keys.Read(input, frame == 0 ? &midi : nullptr, out);
        frames.emplace_back();
        for (const PlayKeys::KeyTouch& touch : out)
            frames.back().emplace_back(touch.fingerId, touch.phase);
    }
    using Platform::TouchPhase;
    const int f = PlayKeys::FIRST_KEY_FINGER + 1, m = PlayKeys::FIRST_MIDI_FINGER + 64;
    EXPECT_EQ(frames[0], (std::vector<std::pair<int, TouchPhase>> { { f, TouchPhase::Began }, { m, TouchPhase::Began } }));
    // What waited since the last frame comes first.
    EXPECT_EQ(frames[1], (std::vector<std::pair<int, TouchPhase>> { { m, TouchPhase::Ended }, { f, TouchPhase::Ended } }));
    EXPECT_TRUE(frames[2].empty());
}

} // namespace
