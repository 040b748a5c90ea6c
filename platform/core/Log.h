#pragma once
// The game's console: information, warnings and errors go to stderr, and with the exact texts
// the game's code gives to any sinks attached (tests read them through LogCapture). The
// engine's rich-text tags in a text (<color=#RRGGBBAA>, <b>, <i>, <size=N>) are drawn on a
// terminal as its colours and weights, and left out when stderr is a file or a pipe (or the
// terminal asks for no colour: NO_COLOR, TERM=dumb). Sinks are owned by whoever attaches them;
// detach before the sink dies.

#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace Velto::Platform {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level { LogLevel::Info };
    std::string text;
};

// How the console shows rich text: as ANSI escapes, or as the text alone.
enum class ConsoleStyle { Plain, Ansi };
std::string ConsoleText(std::string_view text, ConsoleStyle style);

class Log {
public:
    using Sink = std::function<void(const LogLine&)>;

    static void Info(std::string_view text) { Write(LogLevel::Info, text); }
    static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    static void Error(std::string_view text) { Write(LogLevel::Error, text); }
    static void Write(LogLevel level, std::string_view text);

    // Returns an id for DetachSink. Sinks may be called from the audio thread too.
    static int AttachSink(Sink sink);
    static void DetachSink(int id);

    // Lines below this level are not printed to stderr (sinks still see them).
    static void SetConsoleLevel(LogLevel level);
};

// Collects every line logged while it lives. Tests use it to check the game's log texts.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LogLine> Lines() const;
    bool Contains(std::string_view fragment) const;
    bool Contains(LogLevel level, std::string_view fragment) const;
    int Count(std::string_view fragment) const;
    void Clear();

private:
    mutable std::mutex mutex;
    std::vector<LogLine> lines;
    int sinkId { -1 };
};

} // namespace Velto::Platform
