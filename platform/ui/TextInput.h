#pragma once
// A one-line text field: a tap (or the keyboard focus) selects it, typed text goes in at the
// end, Backspace takes back the last character (a whole UTF-8 character, never half of one),
// Enter submits. While empty it shows its placeholder in the placeholder colour; while focused
// a caret blinks after the text (lit and still while the decorations rest, Engine.h). Text
// beyond maxLength characters is refused, and so are line breaks and control characters, which
// a single line cannot show. Lives with its object; the label that shows the text is usually a
// child (see Ui::CreateTextInput).

#include "platform/core/Math.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/ui/Focusable.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/Theme.h"

#include <functional>
#include <string>
#include <string_view>

namespace Velto::Platform {

class Label;

class TextInput final : public Component, public PointerHandler, public Focusable {
public:
    int maxLength { 64 }; // characters (code points)
    Color textColor { Theme::TEXT };
    Color placeholderColor { Theme::TEXT_MUTED };
    float caretBlinkSeconds { 0.5f };
    std::function<void(const std::string&)> onChanged;
    std::function<void(const std::string&)> onSubmit;

    void SetLabel(Label* label);
    void SetSize(Vec2 size); // the area that takes taps and the focus
    const std::string& Text() const { return text; }
    // Replaces the text, cut to maxLength; onChanged is not called.
    void SetText(std::string_view value);
    void SetPlaceholder(std::string value);
    // The placeholder as a localization key, shown in the current language.
    void SetPlaceholderKey(std::string key);
    std::string Placeholder() const;

    bool Interactable() const { return interactable; }
    void SetInteractable(bool value) { interactable = value; }
    bool Focused() const;
    void Focus();

    // What the label shows: the text, or the placeholder while empty and unfocused.
    std::string ShownText() const;

    void Awake() override;
    void Update() override;
    void LateUpdate() override;
    void OnPointerUp(const PointerEvent& event, bool inside) override;
    bool CanFocus() const override { return interactable && IsActiveAndEnabled(); }
    Rect FocusBounds() const override;
    void OnSubmit() override;
    bool TakesText() const override { return true; }
    const char* TypeName() const override { return "TextInput"; }

private:
    void Append(std::string_view typed);
    void EraseLast();

    std::string text;
    std::string placeholder;
    std::string placeholderKey;
    Handle<Label> label;
    bool interactable { true };
    float blink { 0 };
};

// The number of UTF-8 characters in the text; a malformed byte counts as one.
int Utf8Length(std::string_view text);

} // namespace Velto::Platform
