/*
 * Steps a real engine at 60 frames a second and checks how many particles live and where they are
 * drawn. Each emitter is configured before the first step, since that is when it starts playing.
 * The tests then advance whole frames and read either the particle count or the pixels of a
 * captured frame, whose centre (270, 480) is the world origin.
 */
#include "platform/render/ParticleSystem.h"
#include "tests/platform/render/RenderTestScene.h"
#include "tests/support/HarnessTest.h"

using namespace Velto::Platform;
using namespace Velto::Testing;

class ParticleTest : public HarnessTest {
protected:
    ParticleSystem& MakeSystem()
    {
        PixelCamera(GetEngine());
        ParticleSystem& system = GetEngine().CreateObject("sparks").AddComponent<ParticleSystem>();
        system.emissionRate = 600; // 10 a frame at 60 frames a second
        system.lifetime = 1;
        system.startSize = system.endSize = 8;
        system.startSpeed = 50;
        return system;
    }
};

TEST_F(ParticleTest, TheLimitCapsTheParticlesAlive)
{
    ParticleSystem& system = MakeSystem();
    system.SetMaxParticles(10);
    // 120 frames are two seconds, twice the lifetime, and the peak is tracked because a brief
    // overshoot would not show in the last count.
    int most = 0;
    for (int i = 0; i < 120; ++i) {
        Step();
        most = std::max(most, system.ParticleCount());
    }
    EXPECT_EQ(most, 10);

    // Raising the limit lets more live; lowering it drops the surplus at once.
    system.SetMaxParticles(50);
    Step(10);
    EXPECT_EQ(system.ParticleCount(), 50);
    system.SetMaxParticles(5);
    EXPECT_EQ(system.ParticleCount(), 5);
    Step(30);
    EXPECT_LE(system.ParticleCount(), 5);
    system.Emit(100);
    EXPECT_EQ(system.ParticleCount(), 5);
}

TEST_F(ParticleTest, StopEndsEmissionAndParticlesLiveOutTheirLifetime)
{
    ParticleSystem& system = MakeSystem();
    Step(30);
    ASSERT_TRUE(system.IsPlaying());
    ASSERT_GT(system.ParticleCount(), 0);
    system.Stop();
    Step(30);
    EXPECT_GT(system.ParticleCount(), 0) << "particles in flight live on";
    // With the 30 frames before, this makes 61 since the stop, one more than a full lifetime, so
    // even the last particle emitted has expired.
    Step(31);
    EXPECT_EQ(system.ParticleCount(), 0);
    system.Play();
    Step();
    EXPECT_GT(system.ParticleCount(), 0);
    system.Stop();
    system.Clear();
    EXPECT_EQ(system.ParticleCount(), 0);
}

TEST_F(ParticleTest, PlayOnStartCanBeTurnedOffAndEmitBurstsAnyway)
{
    PixelCamera(GetEngine());
    ParticleSystem& system = GetEngine().CreateObject("burst").AddComponent<ParticleSystem>();
    system.playOnStart = false;
    Step(10);
    EXPECT_FALSE(system.IsPlaying());
    EXPECT_EQ(system.ParticleCount(), 0);
    system.Emit(7);
    EXPECT_EQ(system.ParticleCount(), 7);
}

TEST_F(ParticleTest, HideStopsDrawingButNotTheSimulation)
{
    ParticleSystem& system = MakeSystem();
    system.startSpeed = 0;
    Step(5);
    // Captures a new frame at each call and counts inked pixels in a 140-pixel square round the
    // centre, where zero speed holds the particles.
    auto ink = [&] { return CountDiffering(harness->Capture(), 200, 410, 340, 550, ToRgba(Color::Black())); };
    EXPECT_GT(ink(), 0);
    system.Hide();
    Step();
    EXPECT_EQ(ink(), 0);
    EXPECT_GT(system.ParticleCount(), 0);
    system.Show();
    Step();
    EXPECT_GT(ink(), 0);
}

TEST_F(ParticleTest, ParticlesMoveAndFallInTheWorld)
{
    ParticleSystem& system = MakeSystem();
    system.playOnStart = false;
    system.startSpeed = 0;
    system.gravity = { 0, -600 };
    Step();
    system.Emit(1);
    Step(30); // half a second: 0.5 * 600 * 0.5^2 = 75 units down
    PixelBuffer frame = harness->Capture();
    // The window lies 60 to 90 pixels below the centre, so it holds the 75-unit fall with room for
    // the particle's size of 8.
    EXPECT_GT(CountDiffering(frame, 260, 480 - 90, 280, 480 - 60, ToRgba(Color::Black())), 0);
    EXPECT_EQ(CountDiffering(frame, 260, 470, 280, 490, ToRgba(Color::Black())), 0);
}
