#pragma once
// A line per frame for the start-up benchmarks (bench/startup_frames): the frame, the moment
// its drawing ended on the system's monotonic clock (the clock a script starting the game
// reads too), how long the frame's own work took, and the screen it showed (the scene stack's
// current screen, else the scene). An engine service made by Attach after the renderer, so its
// hook runs once the frame is presented.

#include <chrono>
#include <cstdio>
#include <filesystem>

namespace Velto::Platform {

class Engine;

class FrameLog {
public:
    FrameLog(Engine& engine, const std::filesystem::path& file);
    ~FrameLog();
    FrameLog(const FrameLog&) = delete;
    FrameLog& operator=(const FrameLog&) = delete;

    // A file that cannot be written logs an error, and the log stays silent.
    static FrameLog& Attach(Engine& engine, const std::filesystem::path& file);

private:
    void OnFrameDrawn();

    Engine& engine;
    std::FILE* out { nullptr };
    std::chrono::steady_clock::time_point frameStart;
    int startHook { 0 };
    int endHook { 0 };
};

} // namespace Velto::Platform
