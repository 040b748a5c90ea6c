/*
 * Sends each log line to stderr, if its level passes the console's threshold, and to every
 * attached sink. One mutex guards the sinks and the threshold and stays held while sinks run, so
 * lines reach them one at a time. LogCapture is such a sink: it stores lines under its own mutex
 * until they are queried or cleared.
 */
#include "platform/core/Log.h"

#include <atomic>
#include <cstdio>
#include <map>

namespace Velto::Platform {

namespace {

// The console is process-wide by nature (there is one stderr); it holds no game state.
struct Console {
    std::mutex mutex;
    std::map<int, Log::Sink> sinks;
    int nextId { 1 };
    LogLevel consoleLevel { LogLevel::Info };
};

Console& TheConsole()
{
    // Built on first use, so logging works even from another file's static initialisers.
    static Console console;
    return console;
}

const char* Prefix(LogLevel level)
{
    switch (level) {
    case LogLevel::Info: return "";
    case LogLevel::Warning: return "warning: ";
    case LogLevel::Error: return "error: ";
    }
    return "";
}

} // namespace

void Log::Write(LogLevel level, std::string_view text)
{
    Console& console = TheConsole();
    // The mutex is not recursive, so a sink must not log, attach or detach from inside its call.
    std::lock_guard lock(console.mutex);
    if (level >= console.consoleLevel)
        std::fprintf(stderr, "%s%.*s\n", Prefix(level), static_cast<int>(text.size()), text.data());
    LogLine line { level, std::string(text) };
    for (auto& [id, sink] : console.sinks)
        sink(line);
}

int Log::AttachSink(Sink sink)
{
    Console& console = TheConsole();
    std::lock_guard lock(console.mutex);
    int id = console.nextId++;
    console.sinks.emplace(id, std::move(sink));
    return id;
}

void Log::DetachSink(int id)
{
    Console& console = TheConsole();
    std::lock_guard lock(console.mutex);
    // Waiting for the mutex means that once this returns, the sink is neither running nor called
    // again.
    console.sinks.erase(id);
}

void Log::SetConsoleLevel(LogLevel level)
{
    Console& console = TheConsole();
    std::lock_guard lock(console.mutex);
    console.consoleLevel = level;
}

LogCapture::LogCapture()
{
    // The sink keeps a pointer to this object, so the capture must stay at its address until the
    // destructor detaches it.
    sinkId = Log::AttachSink([this](const LogLine& line) {
        std::lock_guard lock(mutex);
        lines.push_back(line);
    });
}

LogCapture::~LogCapture() { Log::DetachSink(sinkId); }

std::vector<LogLine> LogCapture::Lines() const
{
    std::lock_guard lock(mutex);
    return lines;
}

// Takes no lock itself, because Count locks the same non-recursive mutex.
bool LogCapture::Contains(std::string_view fragment) const { return Count(fragment) > 0; }

bool LogCapture::Contains(LogLevel level, std::string_view fragment) const
{
    std::lock_guard lock(mutex);
    for (const LogLine& line : lines)
        if (line.level == level && line.text.find(fragment) != std::string::npos)
            return true;
    return false;
}

// Counts lines, not occurrences: a line holding the fragment twice adds one.
int LogCapture::Count(std::string_view fragment) const
{
    std::lock_guard lock(mutex);
    int count = 0;
    for (const LogLine& line : lines)
        if (line.text.find(fragment) != std::string::npos)
            ++count;
    return count;
}

void LogCapture::Clear()
{
    std::lock_guard lock(mutex);
    lines.clear();
}

} // namespace Velto::Platform
