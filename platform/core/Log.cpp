/*
 * Sends each log line to stderr, if its level is high enough, and to every attached sink. The
 * console gets the text with its markup turned into terminal codes or dropped, while sinks get it
 * as written. One mutex guards the sinks and the console level and stays locked while the sinks
 * run, so a sink must not log, attach or detach. LogCapture is a sink that stores the lines under
 * a mutex of its own.
 */
#include "platform/core/Log.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>

namespace Velto::Platform {

namespace {

// The console is process-wide by nature (there is one stderr); it holds no game state.
struct Console {
    std::mutex mutex;
    // Ordered by id, and ids only grow, so sinks run in the order they were attached.
    std::map<int, Log::Sink> sinks;
    int nextId { 1 };
    LogLevel consoleLevel { LogLevel::Info };
};

Console& TheConsole()
{
    // Built on first use, so code that logs during static initialisation finds it ready.
    static Console console;
    return console;
}

// A terminal that takes colours; decided once, as stderr does not change under the game.
ConsoleStyle StderrStyle()
{
    static const ConsoleStyle style = [] {
        const char* term = std::getenv("TERM");
        // NO_COLOR counts even when set to an empty text; an unset TERM does not rule colours out.
        const bool colours = ::isatty(STDERR_FILENO) == 1 && !std::getenv("NO_COLOR") && !(term && std::string_view(term) == "dumb");
        return colours ? ConsoleStyle::Ansi : ConsoleStyle::Plain;
    }();
    return style;
}

std::optional<std::string> AnsiColour(std::string_view value)
{
    // "#RRGGBB" or "#RRGGBBAA"; the alpha has no meaning on a terminal.
    if ((value.size() != 7 && value.size() != 9) || value[0] != '#')
        return std::nullopt;
    int channels[3] {};
    for (int i = 0; i < 3; ++i) {
        const char* first = value.data() + 1 + 2 * i;
        const auto [end, error] = std::from_chars(first, first + 2, channels[i], 16);
        // Both characters must be used up: "1G" parses as 1 but stops one short, so the colour is
        // refused.
        if (error != std::errc() || end != first + 2)
            return std::nullopt;
    }
    // Empty for the seven-character form; otherwise the alpha is checked, then ignored.
    for (const char c : value.substr(7))
        if (!std::isxdigit(static_cast<unsigned char>(c)))
            return std::nullopt;
    return "\x1b[38;2;" + std::to_string(channels[0]) + ";" + std::to_string(channels[1]) + ";" + std::to_string(channels[2]) + "m";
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

std::string ConsoleText(std::string_view text, ConsoleStyle style)
{
    const bool ansi = style == ConsoleStyle::Ansi;
    std::string out;
    out.reserve(text.size());
    // The colours open around this point, innermost last (empty: one that cannot be shown).
    std::vector<std::string> colours;
    int weights = 0; // bold and italic opened and not yet closed
    const auto restore = [&] {
        // Searches outwards past colours that could not be shown; with none left, the terminal's
        // default text colour returns.
        const auto shown = std::find_if(colours.rbegin(), colours.rend(), [](const std::string& c) { return !c.empty(); });
        return shown == colours.rend() ? std::string("\x1b[39m") : *shown;
    };
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t open = text.find('<', at);
        out.append(text.substr(at, open == std::string_view::npos ? std::string_view::npos : open - at));
        if (open == std::string_view::npos)
            break;
        const std::size_t close = text.find('>', open);
        // Without a closing '>' the tag is empty, which matches nothing below, so the '<' is kept
        // as text.
        const std::string_view tag = close == std::string_view::npos ? std::string_view() : text.substr(open + 1, close - open - 1);
        std::string shown;
        bool known = true;
        if (tag.starts_with("color=")) {
            const std::optional<std::string> colour = AnsiColour(tag.substr(6));
            // An unreadable colour is pushed too, as an empty entry, so that its closing tag does
            // not close the colour around it.
            colours.push_back(colour.value_or(""));
            shown = colour.value_or("");
        } else if (tag == "/color") {
            // Read before the pop; closing a colour that was not shown, or a stray closing tag,
            // emits nothing.
            const bool hadColour = !colours.empty() && !colours.back().empty();
            if (!colours.empty())
                colours.pop_back();
            shown = hadColour ? restore() : "";
        } else if (tag == "b" || tag == "/b" || tag == "i" || tag == "/i") {
            static constexpr const char* CODES[] = { "\x1b[1m", "\x1b[22m", "\x1b[3m", "\x1b[23m" };
            // Gives b 0, /b 1, i 2 and /i 3, so even numbers open and odd ones close.
            const int index = (tag.back() == 'i' ? 2 : 0) + (tag.front() == '/' ? 1 : 0);
            shown = CODES[index];
            weights += index % 2 == 0 ? 1 : -1;
        } else if (!(tag.starts_with("size=") || tag == "/size")) {
            known = false;
        }
        if (!known) {
            // Only the '<' is passed over, so a tag right behind it still works: "<<b>" shows '<'
            // and then turns bold on.
            out.push_back('<');
            at = open + 1;
            continue;
        }
        if (ansi)
            out += shown;
        at = close + 1;
    }
    // A tag left open must not colour the lines after this one.
    const bool open = weights > 0 || std::any_of(colours.begin(), colours.end(), [](const std::string& c) { return !c.empty(); });
    if (ansi && open)
        out += "\x1b[0m";
    return out;
}

void Log::Write(LogLevel level, std::string_view text)
{
    Console& console = TheConsole();
    std::lock_guard lock(console.mutex);
    if (level >= console.consoleLevel) {
        const std::string shown = ConsoleText(text, StderrStyle());
        std::fprintf(stderr, "%s%.*s\n", Prefix(level), static_cast<int>(shown.size()), shown.data());
    }
    // Outside the level test: sinks receive lines the console leaves out.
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
    // Write holds the same mutex while calling sinks, so after this returns the sink is no longer
    // running.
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
    // Runs with the console's mutex held and then takes this one; the readers below take only this
    // one, so the order is not reversed.
    sinkId = Log::AttachSink([this](const LogLine& line) {
        std::lock_guard lock(mutex);
        lines.push_back(line);
    });
}

// Detaches before the members are destroyed, so no line can arrive at a dead list.
LogCapture::~LogCapture() { Log::DetachSink(sinkId); }

std::vector<LogLine> LogCapture::Lines() const
{
    std::lock_guard lock(mutex);
    // The copy is made while the lock is still held.
    return lines;
}

// Takes no lock here, because Count does.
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
