/*
 * Turns the program's arguments into ApplicationOptions in one walk from left to right. An option
 * with a value takes the argument after it, and numbers are checked in full before they replace a
 * default. The first problem fills the result's error and ends the walk, so an error comes
 * together with whatever options were set before it.
 */
#include "platform/host/CommandLine.h"

#include <charconv>

namespace Velto::Platform {

namespace {

bool ParsePositive(const std::string& text, int& value)
{
    int parsed = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed);
    // from_chars stops at the first character that is no digit, so the end check is what refuses
    // "12px". Empty text, a leading plus and a number too large for int fail too, and value then
    // keeps what it had.
    if (error != std::errc() || end != text.data() + text.size() || parsed <= 0)
        return false;
    value = parsed;
    return true;
}

// "540x960": both sides positive and at most 16384, as SDL limits textures.
bool ParseSize(const std::string& text, int& width, int& height)
{
    // Split at the first x: "540x960x2" leaves "960x2" for the height, which ParsePositive
    // refuses.
    auto x = text.find('x');
    if (x == std::string::npos)
        return false;
    int w = 0, h = 0;
    if (!ParsePositive(text.substr(0, x), w) || !ParsePositive(text.substr(x + 1), h) || w > 16384 || h > 16384)
        return false;
    // Written only once both sides have passed, so a bad height never leaves a new width behind.
    width = w;
    height = h;
    return true;
}

} // namespace

const char* CommandLineUsage()
{
    return "Usage: pellora [OPTION]... [FILE.mid]\n"
           "  --headless          no window and no sound card; drawing goes to memory\n"
           "  --window WxH        the window's size, 540x960 (portrait) unless given; it can be resized\n"
           "  --fullscreen        fill the desktop instead\n"
           "  --data-dir PATH     the player's data folder (wins over PELLORA_DATA_DIR)\n"
           "  --assets PATH       the shipped resources; found by themselves unless given\n"
           "  --audio-buffer N    the sound card's buffer in frames (smaller: less delay); the setting otherwise\n"
           "  --frames N          quit after N frames\n"
           "  --screenshot FILE   save the last frame as PNG when quitting\n"
           "  --ui-trace FILE     write a JSON line to FILE whenever the visible UI changes\n"
           "  --frame-log FILE    write a line to FILE for every frame drawn\n"
           "  -h, --help          this text\n";
}

CommandLine ParseCommandLine(const std::vector<std::string>& arguments)
{
    CommandLine result;
    ApplicationOptions& options = result.options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // Moves i on to the value, so the loop does not read it again as an option. The next
        // argument is taken as it stands, even when it begins with dashes.
        auto value = [&](std::string& out) {
            if (i + 1 >= arguments.size()) {
                result.error = argument + " needs a value";
                return false;
            }
            out = arguments[++i];
            return true;
        };
        std::string text;
        if (argument == "--headless") {
            options.headless = true;
        } else if (argument == "--fullscreen") {
            options.fullscreen = true;
        } else if (argument == "--help" || argument == "-h") {
            // Does not end the walk, so a later bad argument can still set an error beside help.
            result.help = true;
        } else if (argument == "--window") {
            if (!value(text))
                break;
            if (!ParseSize(text, options.width, options.height)) {
                result.error = "--window wants WIDTHxHEIGHT, such as 540x960, not '" + text + "'";
                break;
            }
            // Makes Application::OpenWindow pass over the remembered window placement, even when
            // the size given equals the default.
            options.sizeGiven = true;
        } else if (argument == "--data-dir") {
            if (!value(text))
                break;
            options.dataDir = text;
        } else if (argument == "--assets") {
            if (!value(text))
                break;
            options.assets = text;
            options.assetsGiven = true;
        } else if (argument == "--audio-buffer") {
            if (!value(text))
                break;
            if (!ParsePositive(text, options.audioBufferFrames)) {
                result.error = "--audio-buffer wants a positive number of frames, not '" + text + "'";
                break;
            }
            // Lets this number win over the buffer size stored in the preferences.
            options.audioBufferGiven = true;
        } else if (argument == "--frames") {
            if (!value(text))
                break;
            // Zero is refused here, as Application::Run takes frames == 0 to mean no limit.
            if (!ParsePositive(text, options.frames)) {
                result.error = "--frames wants a positive number, not '" + text + "'";
                break;
            }
        } else if (argument == "--screenshot") {
            if (!value(text))
                break;
            options.screenshot = text;
        } else if (argument == "--ui-trace") {
            if (!value(text))
                break;
            options.uiTrace = text;
        } else if (argument == "--frame-log") {
            if (!value(text))
                break;
            options.frameLog = text;
        } else {
            result.error = "unknown argument '" + argument + "'";
            break;
        }
    }
    return result;
}

} // namespace Velto::Platform
