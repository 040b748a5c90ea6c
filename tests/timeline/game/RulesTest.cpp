// The small pure rules: grades, the wrap of note numbers, the note clock and the recording's length.

#include "platform/engine/Resources.h"
#include "timeline/game/Grades.h"
#include "timeline/game/NoteClock.h"
#include "timeline/game/RecordingLength.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace Velto::Testing {
namespace {

TEST(RulesTest, GradesByTheShareOfTheJourneyDone)
{
    const struct {
        float evaluate;
        int grade;
    } cases[] = { { 0, 0 }, { 0.69f, 0 }, { 0.7f, 1 }, { 0.79f, 1 }, { 0.8f, 2 }, { 0.85f, 2 }, { 0.9f, 2 }, { 0.91f, 1 }, { 1, 1 } };
    for (const auto& c : cases)
        EXPECT_EQ(Ovo::GradeOf(c.evaluate), c.grade) << c.evaluate;
}

TEST(RulesTest, NoteNumbersWrapRoundTheList)
{
    const struct {
        int number;
        std::size_t size;
        std::size_t index;
    } cases[] = { { 64, 4, 0 }, { 2, 4, 2 }, { 70, 12, 10 }, { 11, 12, 11 }, { 127, 12, 7 }, { 5, 0, 5 } };
    for (const auto& c : cases)
        EXPECT_EQ(Ovo::WrapIndex(c.number, c.size), c.index) << c.number << " of " << c.size;
}

TEST(RulesTest, TheNoteClockRunsOnFrameTimeAndFollowsTheRecording)
{
    Ovo::NoteClock clock;
    clock.Advance(0.5, std::nullopt);
    EXPECT_DOUBLE_EQ(clock.Now(), 0.5);
    // A small gap closes a little every frame, never by a jump.
    clock.Advance(0.01, 0.52);
    EXPECT_GT(clock.Now(), 0.51);
    EXPECT_LT(clock.Now(), 0.52);
    for (int i = 0; i < 40; ++i)
        clock.Advance(0.01, 0.52 + 0.01 * (i + 1));
    EXPECT_NEAR(clock.Now(), 0.92, 1e-4);
    // A stall: the recording went on for half a second that the frame time, clamped, lost.
    clock.Advance(0.01, 1.43);
    EXPECT_DOUBLE_EQ(clock.Now(), 1.43);
}

TEST(RulesTest, TheLengthOfARecordingComesFromItsLastPage)
{
    const auto fixtures = std::filesystem::path(PELLORA_ASSETS_DIR).parent_path() / "tests/timeline/game/data";
    EXPECT_NEAR(Ovo::RecordingLength(fixtures / "three-seconds.ogg").value_or(-1), 3.0, 1e-3);
    EXPECT_EQ(Ovo::RecordingLength(fixtures / "empty.ogg").value_or(-1), 0.0);
    EXPECT_FALSE(Ovo::RecordingLength(fixtures / "absent.ogg"));
    const auto bytes = *Platform::ReadFileBytes(fixtures / "three-seconds.ogg");
    EXPECT_FALSE(Ovo::RecordingLength(std::span(bytes).first(40))); // cut inside the first page
    std::vector<std::uint8_t> wav = { 'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E' };
    wav.resize(64);
    EXPECT_FALSE(Ovo::RecordingLength(wav));
}

// The sound card stalls for 80 ms at 60 frames a second and then plays on from where it
// stopped: the clock, ahead of the recording, slows until the recording has caught up, and
// never steps back, so no note in flight jumps back.
TEST(RulesTest, TheNoteClockSlowsForARecordingThatFellBehindAndNeverGoesBack)
{
    constexpr double FRAME = 1.0 / 60;
    Ovo::NoteClock clock;
    double recording = 0;
    for (int i = 0; i < 122; ++i) // about 2.03 s, in step with the recording
        clock.Advance(FRAME, recording += FRAME);
    const double stallFrom = recording;
    double previous = clock.Now();
    double furthestAhead = 0;
    for (int frame = 0; frame < 240; ++frame) {
        const bool stalled = frame < 5; // 80 ms without the playback position moving
        if (!stalled)
            recording += FRAME;
        clock.Advance(FRAME, recording);
        ASSERT_GE(clock.Now(), previous) << "frame " << frame << " after the stall began at " << stallFrom;
        previous = clock.Now();
        furthestAhead = std::max(furthestAhead, clock.Now() - recording);
    }
    EXPECT_LE(furthestAhead, Ovo::NoteClock::SNAP_SECONDS);
    EXPECT_NEAR(clock.Now(), recording, 0.002); // caught up well within the 4 seconds
}

} // namespace
} // namespace Velto::Testing
