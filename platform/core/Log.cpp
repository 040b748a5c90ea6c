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

std::string EscapedForLog(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    const auto escape = [&](unsigned char byte) {
        static constexpr char DIGITS[] = "0123456789abcdef";
        out += "\\x";
        out += DIGITS[byte >> 4];
        out += DIGITS[byte & 0xf];
    };
    for (std::size_t at = 0; at < text.size();) {
        const auto lead = static_cast<unsigned char>(text[at]);
        if (lead < 0x80) {
            if (lead < 0x20 && lead != '\n' && lead != '\t')
                escape(lead);
            else if (lead == 0x7f)
                escape(lead);
            else
                out += static_cast<char>(lead);
            ++at;
            continue;
        }
        // A well-formed UTF-8 sequence (no overlong forms, surrogates or values past U+10FFFF)
        // is kept; any other byte is shown by its value.
        const std::size_t length = lead >= 0xc2 && lead <= 0xdf ? 2 : lead >= 0xe0 && lead <= 0xef ? 3 : lead >= 0xf0 && lead <= 0xf4 ? 4 : 0;
        bool valid = length > 0 && at + length <= text.size();
        for (std::size_t i = 1; valid && i < length; ++i) {
            const auto next = static_cast<unsigned char>(text[at + i]);
            const unsigned char low = i == 1 && lead == 0xe0 ? 0xa0 : i == 1 && lead == 0xf0 ? 0x90 : 0x80;
            const unsigned char high = i == 1 && lead == 0xed ? 0x9f : i == 1 && lead == 0xf4 ? 0x8f : 0xbf;
            valid = next >= low && next <= high;
        }
        if (valid) {
            out.append(text.substr(at, length));
            at += length;
        } else {
            escape(lead);
            ++at;
        }
    }
    return out;
}

void Log::Write(LogLevel level, std::string_view raw)
{
    // Texts often quote what a damaged file held; bytes that are not text are shown by value,
    // so the log stays a text file that grep and editors take as such.
    const std::string text = EscapedForLog(raw);
    Console& console = TheConsole();
    std::lock_guard lock(console.mutex);
    if (level >= console.consoleLevel)
        std::fprintf(stderr, "%s%.*s\n", Prefix(level), static_cast<int>(text.size()), text.data());
    LogLine line { level, text };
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

bool LogCapture::Contains(std::string_view fragment) const { return Count(fragment) > 0; }

bool LogCapture::Contains(LogLevel level, std::string_view fragment) const
{
    std::lock_guard lock(mutex);
    for (const LogLine& line : lines)
        if (line.level == level && line.text.find(fragment) != std::string::npos)
            return true;
    return false;
}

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
