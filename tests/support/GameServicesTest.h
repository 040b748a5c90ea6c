#pragma once
// A GoogleTest fixture for the tile game's data services (GameManager, the profile, lives, high
// scores, achievements): a fresh engine per test over a temporary data folder and a temporary
// copy of the shipped data, a stepped clock with a fixed calendar time, and a log capture.
// Tests may rewrite a shipped file before booting, and Boot() again to restart the game over
// the same folders. Header-only, so only the test programs of these services compile it.

#include "content/GameManager.h"
#include "progression/GameServices.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "progression/HighScoreManager.h"
#include "progression/LivesManager.h"
#include "progression/bus/MessageBus.h"
#include "progression/ProfileHelper.h"
#include "platform/engine/WallClock.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>

namespace Velto::Testing {

class GameServicesTest : public ::testing::Test {
protected:
    static constexpr double FRAME = 1.0 / 60.0;
    // The calendar time at which every test's game starts: 2026-01-01 00:00:00 UTC.
    static constexpr double START_UNIX_TIME = 1767225600.0;

    void SetUp() override;
    void TearDown() override { engine.reset(); }

    // A new engine over the same folders, as a restart of the game would be. The calendar
    // time goes on from where the last engine left it.
    void Boot();
    // The start-up sequence's calls to the data services, in its order, without its waits.
    void StartServices();

    void Step(int frames = 1, double frameTime = FRAME);
    bool StepUntil(const std::function<bool()>& condition, int maxFrames = 6000, double frameTime = FRAME);
    // Moves the clock (and calendar time) on without running frames, as a closed app would.
    void Sleep(double seconds);
    double UnixNow() const;

    void WriteAsset(const std::string& name, const std::string& text) const;
    void RemoveAsset(const std::string& name) const;
    std::string ReadData(const std::string& name) const;
    void WriteData(const std::string& name, const std::string& text) const;
    bool DataExists(const std::string& name) const { return std::filesystem::exists(data / name); }

    TempDir data;
    TempDir assets;
    Platform::LogCapture log;
    std::unique_ptr<Platform::SteppedClock> clock;
    std::unique_ptr<Platform::Engine> engine;

private:
    double unixAtBoot { START_UNIX_TIME };
};

inline void GameServicesTest::SetUp()
{
    // The game's own data files, and the test catalog in place of the real one.
    for (const char* name : { "config", "version", "achievementProperties", "achievement" })
        std::filesystem::copy_file(std::filesystem::path(PELLORA_ASSETS_DIR) / name, assets / name);
    std::filesystem::copy_file(std::filesystem::path(PELLORA_ASSETS_DIR).parent_path() / "tests/content/data/store", assets / "store");
    Boot();
}

inline void GameServicesTest::Boot()
{
    if (engine)
        unixAtBoot = UnixNow();
    engine.reset();
    Platform::EngineOptions options;
    options.dataPath = data.Path();
    options.assetsPath = assets.Path();
    clock = std::make_unique<Platform::SteppedClock>();
    options.clock = clock.get();
    engine = std::make_unique<Platform::Engine>(options);
    engine->SetService(std::make_unique<Utils::WallClock>(unixAtBoot, engine->RealtimeNow()));
}

inline void GameServicesTest::StartServices() { Pellora::StartGameServices(*engine, { .loadPianoSamples = false, .loadLocalization = false }); }

inline void GameServicesTest::Step(int frames, double frameTime)
{
    for (int i = 0; i < frames; ++i) {
        clock->Advance(frameTime);
        engine->RunFrame();
    }
}

inline bool GameServicesTest::StepUntil(const std::function<bool()>& condition, int maxFrames, double frameTime)
{
    for (int i = 0; i < maxFrames; ++i) {
        if (condition())
            return true;
        Step(1, frameTime);
    }
    return condition();
}

inline void GameServicesTest::Sleep(double seconds) { clock->Advance(seconds); }

inline double GameServicesTest::UnixNow() const { return engine->GetService<Utils::WallClock>()->UnixNow(); }

inline void GameServicesTest::WriteAsset(const std::string& name, const std::string& text) const
{
    std::ofstream(assets / name, std::ios::binary) << text;
}

inline void GameServicesTest::RemoveAsset(const std::string& name) const { std::filesystem::remove(assets / name); }

inline std::string GameServicesTest::ReadData(const std::string& name) const
{
    std::ifstream in(data / name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

inline void GameServicesTest::WriteData(const std::string& name, const std::string& text) const
{
    std::ofstream(data / name, std::ios::binary) << text;
}

} // namespace Velto::Testing
