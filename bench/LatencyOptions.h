#pragma once
// The command line of the press-to-sound benchmarks: the real game headless on the shipped
// assets, in a data folder of its own started afresh, with --presses N (how many to time) and
// --buffer N (the sound card's buffer in frames) read from the arguments.

#include "platform/host/Application.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

namespace Velto::Bench {

struct LatencyRun {
    Platform::ApplicationOptions options;
    int presses { 200 };
};

inline LatencyRun LatencyRunFrom(int argc, char** argv, const std::string& dataFolderName)
{
    LatencyRun run;
    run.options.headless = true;
    run.options.assets = PELLORA_ASSETS_DIR;
    run.options.assetsGiven = true;
    run.options.audioBufferGiven = true;
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--presses") == 0)
            run.presses = std::max(1, std::atoi(argv[i + 1]));
        if (std::strcmp(argv[i], "--buffer") == 0)
            run.options.audioBufferFrames = std::atoi(argv[i + 1]);
    }
    run.options.dataDir = std::filesystem::temp_directory_path() / dataFolderName;
    std::filesystem::remove_all(run.options.dataDir);
    return run;
}

} // namespace Velto::Bench
