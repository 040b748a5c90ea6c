#pragma once
// The engine fixture for download tests: a fresh engine over a temporary data folder with a
// loopback HTTP server beside it. Network work happens in real time, so besides the stepped
// frames of EngineTest it can step the engine with the clock following the wall clock, for the
// cases where the server's pace and the downloader's time-out must agree.

#include "tests/support/EngineTest.h"
#include "tests/support/LoopbackHttp.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace Velto::Testing {

class DownloadTest : public EngineTest {
protected:
    // Steps frames whose length is the real time that passed, about a millisecond each, until
    // `done` holds; false when it did not within `limitSeconds` of real time.
    bool StepInRealTime(const std::function<bool()>& done, double limitSeconds = 10)
    {
        using Clock = std::chrono::steady_clock;
        const auto start = Clock::now();
        auto last = start;
        while (!done()) {
            if (Clock::now() - start > std::chrono::duration<double>(limitSeconds))
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            const auto now = Clock::now();
            Step(1, std::chrono::duration<double>(now - last).count());
            last = now;
        }
        return true;
    }

    // Names of the regular files of the data folder, the engine's own preference file aside.
    std::vector<std::string> DataFiles() const
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(data.Path()))
            if (entry.is_regular_file() && entry.path().filename() != "preferences.json")
                names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    LoopbackHttp server;
};

} // namespace Velto::Testing
