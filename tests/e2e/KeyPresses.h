#pragma once
// A key pressed and let go as the window's host reports it: by its name (for play on keys) and,
// for the keys the UI knows, as that key (Escape is the back key); let go a frame later.

#include "platform/host/Harness.h"

#include <map>
#include <string>

namespace Velto::Testing {

inline void PressKey(Platform::Harness& harness, const std::string& name, int framesAfter = 2)
{
    using Platform::Key;
    static const std::map<std::string, Key> uiKeys { { "Escape", Key::Back }, { "Return", Key::Return }, { "Space", Key::Space }, { "Tab", Key::Tab },
        { "Up", Key::Up }, { "Down", Key::Down }, { "Left", Key::Left }, { "Right", Key::Right } };
    Platform::Input& input = harness.GetEngine().GetInput();
    input.KeyPress(name);
    if (const auto key = uiKeys.find(name); key != uiKeys.end())
        input.KeyDown(key->second);
    else if (name.size() == 1 && name[0] >= 'A' && name[0] <= 'Z')
        input.LetterDown(static_cast<char>(name[0] - 'A' + 'a'));
    harness.Step();
    input.KeyRelease(name);
    harness.Step(framesAfter);
}

} // namespace Velto::Testing
