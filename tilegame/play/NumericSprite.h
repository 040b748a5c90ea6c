#pragma once
// A short run of characters (a long note's "+3") drawn one glyph per position, so changing the
// text only swaps what each position shows. Lives on a long note and is reused with it.

#include "platform/engine/Component.h"

#include <string>
#include <string_view>
#include <vector>

namespace Velto::Platform {
class Label;
}

namespace Velto::Pellora {

class NumericSprite final : public Platform::Component {
public:
    // The characters this label can draw; any other leaves its position as it was.
    static constexpr std::string_view GLYPHS = "+-0123456789";

    // One renderer per character position, left to right; children made with the label.
    std::vector<Platform::Label*> spriteObjects;

    void SetText(std::string_view text);
    const std::string& CurrentText() const { return currentText; }
    void SetAlpha(float alpha);

    const char* TypeName() const override { return "NumericSprite"; }

private:
    std::string currentText;
};

} // namespace Velto::Pellora
