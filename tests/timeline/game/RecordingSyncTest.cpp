// With a sound card, the notes' clock follows the recording as it really plays, however the
// frames come: here the frames run far faster than real time, then stall.

#include "platform/host/Harness.h"
#include "timeline/game/Timeline.h"
#include "timeline/game/TimelineScene.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <thread>

namespace Velto::Testing {
namespace {

TEST(RecordingSyncTest, TheNoteClockStaysWithTheRecordingsPlaybackPosition)
{
    Platform::HarnessOptions options;
    options.assetsPath = PELLORA_ASSETS_DIR;
    options.renderer = false;
    options.audio = true;
    options.setup = [](Platform::Engine& engine) { Ovo::TimelineScene::Register(engine, "Sakura Sakura"); };
    Platform::Harness harness(options);
    if (!harness.Audio())
        GTEST_SKIP() << "no sound card, not even SDL's dummy one";
    harness.LoadScene(Ovo::TimelineScene::NAME);
    harness.Step();
    Ovo::Timeline* timeline = Ovo::Timeline::instance();
    ASSERT_TRUE(timeline && timeline->IsPlaying());
    double worst = 0;
    const auto check = [&] {
        const auto position = timeline->RecordingPosition();
        ASSERT_TRUE(position);
        worst = std::max(worst, std::abs(timeline->SongTime() - *position));
    };
    // Two seconds of game time in a moment of real time: the frame time alone would run ahead.
    for (int frame = 0; frame < 120; ++frame) {
        harness.Step();
        check();
    }
    EXPECT_LT(timeline->SongTime(), 1.0);
    // A stall: the recording goes on while no frame runs.
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    harness.Step();
    check();
    EXPECT_GT(timeline->SongTime(), 0.35);
    // Nothing on the way grows the gap beyond the snap distance and a pass of the mixer.
    EXPECT_LT(worst, Ovo::NoteClock::SNAP_SECONDS + 0.02);
}

} // namespace
} // namespace Velto::Testing
