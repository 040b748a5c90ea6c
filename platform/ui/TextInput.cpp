/*
 * Turns the typed edits of a frame into one line of text while the field has the focus, and shows
 * it through a label. Update applies the edits in order and calls the change and submit handlers;
 * LateUpdate then writes the text, caret or placeholder to the label, so typing shows in the same
 * frame. The focus is not stored here but asked of UiEvents. Text enters only through Append,
 * which keeps whole characters, and EraseLast relies on that.
 */
#include "platform/ui/TextInput.h"

#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Physics2D.h"
#include "platform/render/Label.h"
#include "platform/ui/KeyboardFocus.h"
#include "platform/ui/Localization.h"
#include "platform/ui/UiEvents.h"

#include <cmath>
#include <exception>

namespace Velto::Platform {

namespace {

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// The length of the UTF-8 character that starts here; 1 for a stray or malformed byte.
std::size_t CharacterLength(std::string_view text, std::size_t at)
{
    const auto lead = static_cast<unsigned char>(text[at]);
    // The lead byte's high bits give the length: 0xC3 >> 5 is 6, so C3 A9 wants 2 bytes. If the
    // text ends too soon or a later byte is no continuation, the answer falls to 1, so loops that
    // step by it still advance.
    const std::size_t wanted = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 1;
    if (at + wanted > text.size())
        return 1;
    for (std::size_t i = 1; i < wanted; ++i)
        if (!IsContinuation(static_cast<unsigned char>(text[at + i])))
            return 1;
    return wanted;
}

template<typename F>
void Notify(const std::function<void(const std::string&)>& handler, const std::string& text, const std::string& name, F&& what)
{
    if (!handler)
        return;
    // A handler that throws is logged and does not stop the edits after it; `what` is called only
    // then, to name the handler.
    try {
        handler(text);
    } catch (const std::exception& e) {
        Log::Error(std::string("Exception in the ") + what() + " handler of '" + name + "': " + e.what());
    }
}

} // namespace

int Utf8Length(std::string_view text)
{
    int count = 0;
    for (std::size_t at = 0; at < text.size(); at += CharacterLength(text, at))
        ++count;
    return count;
}

void TextInput::Awake()
{
    UiEvents::Of(GetEngine());
    if (!GetGameObject().GetComponent<BoxCollider2D>())
        SetSize({ 400, 72 });
}

void TextInput::SetSize(Vec2 size)
{
    BoxCollider2D* collider = GetGameObject().GetComponent<BoxCollider2D>();
    if (!collider)
        collider = &GetGameObject().AddComponent<BoxCollider2D>();
    collider->size = size;
}

Rect TextInput::FocusBounds() const
{
    const BoxCollider2D* collider = GetGameObject().GetComponent<BoxCollider2D>();
    return collider ? collider->WorldBounds() : Rect {};
}

void TextInput::SetLabel(Label* value) { label = Handle<Label>(value); }

void TextInput::SetText(std::string_view value)
{
    text.clear();
    Append(value);
}

void TextInput::SetPlaceholder(std::string value)
{
    placeholder = std::move(value);
    placeholderKey.clear();
}

void TextInput::SetPlaceholderKey(std::string key) { placeholderKey = std::move(key); }

// The key wins over the plain placeholder. It is looked up on each call, so a change of language
// shows at the next LateUpdate.
std::string TextInput::Placeholder() const { return placeholderKey.empty() ? placeholder : Localization::Of(GetEngine()).Get(placeholderKey); }

bool TextInput::Focused() const { return UiEvents::Of(GetEngine()).Focus().Focused() == this; }

void TextInput::Focus()
{
    if (CanFocus())
        UiEvents::Of(GetEngine()).Focus().SetFocus(this);
}

void TextInput::OnPointerUp(const PointerEvent&, bool inside)
{
    if (inside)
        Focus();
}

void TextInput::OnSubmit()
{
    Notify(onSubmit, text, Name(), [] { return "submit"; });
}

void TextInput::Append(std::string_view typed)
{
    int length = Utf8Length(text);
    for (std::size_t at = 0; at < typed.size() && length < maxLength;) {
        const std::size_t size = CharacterLength(typed, at);
        const auto first = static_cast<unsigned char>(typed[at]);
        // One line: no line breaks, tabs or other control characters, and no broken bytes.
        const bool malformed = size == 1 && first >= 0x80;
        // Dropped characters do not count towards the limit: with maxLength 2, typing a, tab, b
        // into an empty field gives ab.
        if (first >= 0x20 && first != 0x7F && !malformed) {
            text.append(typed.substr(at, size));
            ++length;
        }
        at += size;
    }
}

void TextInput::EraseLast()
{
    if (text.empty())
        return;
    // Steps back from the last byte to its lead byte: for C3 A9 it passes A9, stops at C3 and
    // erases both.
    std::size_t at = text.size() - 1;
    while (at > 0 && IsContinuation(static_cast<unsigned char>(text[at])))
        --at;
    text.erase(at);
}

void TextInput::Update()
{
    if (!Focused()) {
        blink = 0;
        return;
    }
    blink += GetEngine().GetTime().unscaledDeltaTime;
    const Input& input = GetEngine().GetInput();
    std::string before = text;
    const auto announceChange = [&] {
        // Compares with the text last announced, so a letter typed and erased in one frame calls
        // nothing. Typing a, Enter, b in one frame gives changed a, submit a, changed ab.
        if (text == before)
            return;
        blink = 0; // the caret stays lit while typing
        before = text;
        Notify(onChanged, text, Name(), [] { return "changed"; });
    };
    // In the order typed: a submit sees the text typed before it in the same frame.
    for (const TextEdit& edit : input.TextEdits()) {
        switch (edit.kind) {
        case TextEdit::Kind::Type: Append(edit.text); break;
        case TextEdit::Kind::Erase: EraseLast(); break;
        case TextEdit::Kind::Submit:
            announceChange();
            OnSubmit(); // may destroy the field at the end of the frame; it is only read until then
            break;
        }
    }
    announceChange();
    // A resting host wakes for the caret's next turn; left alone, the caret stays lit instead.
    if (caretBlinkSeconds > 0 && !GetEngine().DecorationsAtRest())
        GetEngine().WakeAt(GetEngine().GetTime().realtimeSinceStartup + caretBlinkSeconds - std::fmod(blink, caretBlinkSeconds));
}

std::string TextInput::ShownText() const
{
    if (Focused()) {
        // Lit for one caretBlinkSeconds, dark for the next: at 0.5, a blink of 1.2 is 0.2 into its
        // cycle and lit, and Update asks to be woken 0.3 s later, when it turns dark at 1.5.
        const bool caretLit = caretBlinkSeconds <= 0 || GetEngine().DecorationsAtRest()
            || std::fmod(blink, 2 * caretBlinkSeconds) < caretBlinkSeconds;
        return text + (caretLit ? "|" : "");
    }
    return text.empty() ? Placeholder() : text;
}

void TextInput::LateUpdate()
{
    Label* shown = label.Get();
    if (!shown)
        return;
    // The same test as in ShownText; the two must change together, or the colour no longer matches
    // the words.
    const bool placeholderShown = text.empty() && !Focused();
    shown->text = ShownText();
    shown->color = placeholderShown ? placeholderColor : textColor;
}

} // namespace Velto::Platform
