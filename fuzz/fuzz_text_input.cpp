// Any bytes as what a player does to a focused text field over some frames: typed text (any
// bytes, broken UTF-8 included), Backspace, Return and frame ends, in the order they come. The
// field must always hold whole characters, at most maxLength of them, and never crash.

#include "fuzz/FuzzFolder.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Input.h"
#include "platform/engine/Time.h"
#include "platform/ui/KeyboardFocus.h"
#include "platform/ui/TextInput.h"
#include "platform/ui/UiEvents.h"
#include "platform/ui/Widgets.h"

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

using namespace Velto::Platform;

bool WholeCharacters(const std::string& text)
{
    for (std::size_t at = 0; at < text.size();) {
        const auto lead = static_cast<unsigned char>(text[at]);
        const std::size_t length = lead < 0x80 ? 1 : (lead >> 5) == 6 ? 2 : (lead >> 4) == 14 ? 3 : (lead >> 3) == 30 ? 4 : 0;
        if (length == 0 || at + length > text.size())
            return false;
        for (std::size_t i = 1; i < length; ++i)
            if ((static_cast<unsigned char>(text[at + i]) & 0xc0) != 0x80)
                return false;
        at += length;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const std::filesystem::path folder = [] {
        Log::SetConsoleLevel(LogLevel::Error);
        return FuzzFolder() / ("pellora-fuzz-text-" + std::to_string(::getpid()));
    }();
    SteppedClock clock;
    EngineOptions options;
    options.dataPath = folder;
    options.clock = &clock;
    Engine engine(options);
    TextInput& field = Ui::CreateTextInput(Ui::CreateRoot(engine, "form"), "title", { 400, 72 }, Ui::Key { "request_hint" });
    field.maxLength = 8;
    int submits = 0;
    field.onSubmit = [&](const std::string& text) {
        if (!WholeCharacters(text))
            std::abort();
        ++submits;
    };
    UiEvents::Of(engine).Focus().SetFocus(&field);
    engine.RunFrame();
    // Each byte is an action: 0xF8 ends a frame, 0xF9 is Backspace, 0xFA and up Return (none of
    // them can be in UTF-8 text); any other byte is typed, with the bytes after it up to the
    // next action byte.
    Input& input = engine.GetInput();
    for (std::size_t at = 0; at < size;) {
        const std::uint8_t action = data[at++];
        if (action == 0xf8) {
            clock.Advance(1.0 / 60.0);
            engine.RunFrame();
        } else if (action == 0xf9) {
            input.KeyDown(Key::Backspace);
        } else if (action >= 0xfa) {
            input.KeyDown(Key::Return);
        } else {
            std::string typed(1, static_cast<char>(action));
            while (at < size && data[at] < 0xf8)
                typed += static_cast<char>(data[at++]);
            input.TypeText(typed);
        }
        if (!WholeCharacters(field.Text()) || Utf8Length(field.Text()) > 8)
            std::abort();
    }
    clock.Advance(1.0 / 60.0);
    engine.RunFrame();
    if (!WholeCharacters(field.Text()) || Utf8Length(field.Text()) > 8)
        std::abort();
    return 0;
}
