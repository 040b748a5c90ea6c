#pragma once
// A record of what the UI shows, for automated UI tests and the players' own tools (screen
// readers, macro tools): whenever the visible UI changes, one JSON line goes to the file with
// the frame, the current screen and open pop-ups, the focused widget and every visible button,
// toggle, toggle mark, text input and label with its text, its rectangle on the screen and its
// state, and whatever a TracedWidget that draws itself says it shows. The format is described
// in README.md ("UI trace"). An engine service made by Attach; it writes
// after each frame is drawn, so labels report the size they were drawn at.
//
// The UI toolkit does not know the scene stack above it; whoever attaches the trace tells it
// the screen and pop-ups through a reporter.

#include "platform/core/Math.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace Velto::Platform {

class Engine;

class UiTrace {
public:
    struct Scenes {
        std::string screen;
        std::vector<std::string> popups; // bottom first
    };
    using SceneReporter = std::function<Scenes()>;

    UiTrace(Engine& engine, const std::filesystem::path& file);
    ~UiTrace();
    UiTrace(const UiTrace&) = delete;
    UiTrace& operator=(const UiTrace&) = delete;

    // Makes the trace and hooks it after the frame's drawing; attach it after the renderer. A
    // file that cannot be written logs an error, and the trace stays silent.
    static UiTrace& Attach(Engine& engine, const std::filesystem::path& file);

    bool Writing() const { return out.good(); }
    void SetSceneReporter(SceneReporter reporter) { scenes = std::move(reporter); }

    // What the UI shows now, as one line would carry it but without the frame.
    nlohmann::ordered_json Snapshot() const;
    // Writes a line when the snapshot differs from the one last written.
    void Capture();
    int LinesWritten() const { return lines; }

private:
    Engine& engine;
    std::ofstream out;
    SceneReporter scenes;
    std::string lastWritten;
    int hookId { 0 };
    int lines { 0 };
};

} // namespace Velto::Platform
