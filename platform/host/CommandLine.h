#pragma once
// The game's command line:
//
//   --headless          no window and no sound card (SDL's dummy drivers); drawing goes to memory
//   --window WxH        the window's size; unless given, the size it was left at, first 540x960 (portrait)
//   --fullscreen        fill the desktop instead
//   --data-dir PATH     the player's data folder (wins over PELLORA_DATA_DIR)
//   --assets PATH       the shipped resources; unless given, found as AssetsFolder.h says
//   --audio-buffer N    the sound card's buffer in frames, 256 unless given (smaller: less delay)
//   --frames N          quit after N frames (smoke runs)
//   --screenshot FILE   save the last frame as PNG when quitting
//   --ui-trace FILE     write a JSON line to FILE whenever the visible UI changes (see README.md)
//   --frame-log FILE    write a line to FILE for every frame drawn (one that changed nothing is not), for the benchmarks (see FrameLog.h)
//   --help

#include <filesystem>
#include <string>
#include <vector>

namespace Velto::Platform {

struct ApplicationOptions {
    bool headless { false };
    int width { 540 };
    int height { 960 };
    bool sizeGiven { false }; // --window was given; otherwise the window opens as it was last left
    bool fullscreen { false };
    std::filesystem::path dataDir; // empty: the default folder (see DataFolder.h)
    std::filesystem::path assets { "assets" };
    bool assetsGiven { false }; // --assets was given; otherwise the folder is looked for
    int audioBufferFrames { 256 };
    bool audioBufferGiven { false }; // --audio-buffer was given; otherwise the stored setting wins
    int frames { 0 };                // 0: run until the player quits
    std::filesystem::path screenshot;
    std::filesystem::path uiTrace;  // empty: no trace
    std::filesystem::path frameLog; // empty: no log
};

struct CommandLine {
    ApplicationOptions options;
    bool help { false };
    std::string error; // not empty when the arguments could not be understood
};

CommandLine ParseCommandLine(const std::vector<std::string>& arguments);
const char* CommandLineUsage();

} // namespace Velto::Platform
