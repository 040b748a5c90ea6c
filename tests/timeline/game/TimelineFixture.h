#pragma once
// A fresh engine per test with the "Game" scene built over test songs: short MIDI files written
// into the data folder, a three-second recording among the resources and the shipped
// configuration with the travel set to one second. Frames are stepped on a stepped clock,
// taps are real presses on the targets' screen positions. The pool is the shipped one.

#include "platform/core/Log.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Resources.h"
#include "platform/ui/UiEvents.h"
#include "tests/support/SmfBuilder.h"
#include "tests/support/TempDir.h"
#include "timeline/game/GameConfig.h"
#include "timeline/game/Note.h"
#include "timeline/game/NoteTransition.h"
#include "timeline/game/Timeline.h"
#include "timeline/game/TimelineScene.h"
#include "timeline/game/UI.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace Velto::Testing {

// One note of a test song: when it starts and which number it has.
struct SongNote {
    double seconds;
    int number;
};

class TimelineTest : public ::testing::Test {
protected:
    static constexpr double FRAME = 1.0 / 60.0;
    static constexpr int TICKS_PER_QUARTER = 480; // at 120 quarter notes a minute: 960 ticks a second
    static constexpr const char* RECORDING = "Music/three-seconds";
    // Found from the source tree's assets rather than __FILE__, which a compiler cache or a
    // prefix map may have made relative to some other folder.
    static std::filesystem::path Fixtures() { return std::filesystem::path(PELLORA_ASSETS_DIR).parent_path() / "tests/timeline/game/data"; }

    void SetUp() override
    {
        const std::filesystem::path fixtures = Fixtures();
        std::filesystem::create_directories(assets / "Music");
        std::filesystem::copy_file(fixtures / "three-seconds.ogg", assets / "Music/three-seconds.ogg");
        std::filesystem::copy_file(fixtures / "empty.ogg", assets / "Music/empty.ogg");
        const std::filesystem::path shipped = PELLORA_ASSETS_DIR;
        std::filesystem::copy_file(shipped / "Localization", assets / "Localization");
        std::filesystem::create_directories(assets / "Data");
        std::filesystem::copy_file(shipped / "Data/Pool.json", assets / "Data/Pool.json");
        // The record store's settings, which the songs' bests are kept by.
        std::filesystem::copy_file(shipped / "Data/Device.json", assets / "Data/Device.json");
        Platform::EngineOptions options;
        options.dataPath = data.Path();
        options.assetsPath = assets.Path();
        clock = std::make_unique<Platform::SteppedClock>();
        options.clock = clock.get();
        engine = std::make_unique<Platform::Engine>(options);
        config = GameConfig::FromJson(*Platform::ReadFileText(std::filesystem::path(PELLORA_ASSETS_DIR) / "Data/GameConfig.json"));
        config.noteTransition.movingDuration = 1;
        config.levelManager.musics.clear();
    }

    void TearDown() override { engine.reset(); }

    // Installs the configuration and builds the scene; call once the test has set both up.
    void BuildScene()
    {
        GameConfig::Install(config);
        Ovo::TimelineScene::Build(*engine, "");
        timeline = Ovo::Timeline::instance();
        ui = UI::instance();
    }

    // A song over the given notes, its MIDI file written where the track player reads it.
    Music Song(const std::vector<SongNote>& notes, float maxFrequency = 0, float difficulty = 1)
    {
        SmfBuilder smf(TICKS_PER_QUARTER);
        smf.AddTrack().Tempo(0, 500000);
        SmfBuilder::Track& track = smf.AddTrack();
        for (const SongNote& note : notes)
            track.Note(static_cast<std::uint64_t>(note.seconds * 960 + 0.5), 60, note.number);
        const std::string name = "song" + std::to_string(++songs);
        WriteMidi(name, smf.Build());
        Music music;
        music.name = name;
        music.maxFrequency = maxFrequency;
        music.graph = Platform::AnimationCurve::Constant(difficulty);
        music.midiFileName = name;
        music.music = RECORDING;
        return music;
    }

    void WriteMidi(const std::string& name, const std::vector<std::uint8_t>& bytes)
    {
        std::filesystem::create_directories(data / "Midi");
        Platform::WriteFileAtomically(data / "Midi" / name, bytes.data(), bytes.size());
    }

    void Step(int frames = 1, double frameTime = FRAME)
    {
        for (int i = 0; i < frames; ++i) {
            clock->Advance(frameTime);
            engine->RunFrame();
        }
    }

    // Steps until the song clock reaches `seconds` (bounded, so a stalled clock fails).
    void StepToSongTime(double seconds, double frameTime = FRAME)
    {
        for (int i = 0; i < 100000 && timeline->SongTime() < seconds; ++i)
            Step(1, frameTime);
        ASSERT_GE(timeline->SongTime(), seconds);
    }

    // A press on the lane's target, seen by the next frame.
    void TapLane(std::size_t lane)
    {
        Platform::Camera* camera = Platform::UiEvents::Of(*engine).UiCamera();
        ASSERT_NE(camera, nullptr);
        const Platform::Vec2 screen = camera->WorldToScreenPoint(timeline->notes.at(lane)->GetTransform().Position());
        // A finger of its own each time, so taps on following frames never wait for the last to lift.
        const int finger = ++fingers;
        engine->GetInput().PointerDown(finger, screen);
        engine->GetInput().PointerUp(finger, screen);
    }

    std::size_t InFlight(std::size_t lane) const { return timeline->notes.at(lane)->transitions.size(); }

    TempDir data;
    TempDir assets;
    Platform::LogCapture log;
    std::unique_ptr<Platform::SteppedClock> clock;
    std::unique_ptr<Platform::Engine> engine;
    GameConfig config;
    Ovo::Timeline* timeline { nullptr };
    UI* ui { nullptr };
    int songs { 0 };
    int fingers { 0 };
};

} // namespace Velto::Testing
