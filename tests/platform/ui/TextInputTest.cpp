#include "platform/engine/Engine.h"
#include "platform/render/Label.h"
#include "platform/ui/KeyboardFocus.h"
#include "platform/ui/Localization.h"
#include "platform/ui/TextInput.h"
#include "platform/ui/UiEvents.h"
#include "platform/ui/Widgets.h"
#include "tests/platform/ui/UiFixture.h"

#include <string>
#include <vector>

using namespace Velto::Platform;
using Velto::Testing::UiTest;

// The song-request form's field: a placeholder, a tap to type, Enter to send.
class TextInputTest : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        ASSERT_TRUE(Localization::Of(GetEngine()).LoadCsv(std::string_view("Key,English,Vietnamese\nrequest_hint,Song title,Tên bài hát\n")));
        input = &Ui::CreateTextInput(Ui::CreateRoot(GetEngine(), "form"), "title", { 400, 72 }, Ui::Key { "request_hint" });
        input->maxLength = 8;
        input->onSubmit = [this](const std::string& text) { submitted.push_back(text); };
        label = input->GetGameObject().GetComponentInChildren<Label>();
        Step();
    }

    void Type(const std::string& text, bool backspace = false)
    {
        GetEngine().GetInput().TypeText(text);
        if (backspace)
            GetEngine().GetInput().KeyDown(Key::Backspace);
        Step();
    }

    TextInput* input { nullptr };
    Label* label { nullptr };
    std::vector<std::string> submitted;
};

TEST_F(TextInputTest, ATapFocusesItAndTypingEditsWholeCharacters)
{
    EXPECT_EQ(label->text, "Song title");
    EXPECT_FALSE(input->Focused());
    Type("ignored"); // not focused yet
    EXPECT_EQ(input->Text(), "");

    Tap(input->GetGameObject());
    ASSERT_TRUE(input->Focused());
    EXPECT_TRUE(GetEngine().GetInput().TextWanted()); // the host turns text entry on
    struct Edit {
        std::string typed;
        bool backspace;
        std::string expected;
    };
    const Edit edits[] = {
        { "Việt", false, "Việt" }, { "", true, "Việ" }, { "", true, "Vi" }, // "ệ" is three bytes, and they go at once
        { "a\nb\tc\x7f", false, "Viabc" },                                  // one line: control characters are refused
        { "\xE3\x81", false, "Viabc" },                                     // a broken character is refused too
        { "日本語です", false, "Viabc日本語" },                             // cut at eight characters
    };
    for (const Edit& edit : edits) {
        Type(edit.typed, edit.backspace);
        EXPECT_EQ(input->Text(), edit.expected) << "after '" << edit.typed << "'";
    }
    EXPECT_EQ(Utf8Length(input->Text()), 8);
    EXPECT_EQ(label->text.rfind(input->Text(), 0), 0u); // the label shows it, with the caret after it
}

TEST_F(TextInputTest, EnterSubmitsAndTheFocusMovesOnWithTab)
{
    Ui::CreateButton(*input->GetGameObject().Parent(), "send", {}, std::string("Send"), { 0, -120 });
    Tap(input->GetGameObject());
    Type("Ode");
    GetEngine().GetInput().KeyDown(Key::Return);
    Step();
    EXPECT_EQ(submitted, (std::vector<std::string> { "Ode" }));

    // Space is text here, not a click.
    GetEngine().GetInput().KeyDown(Key::Space);
    Type(" to");
    EXPECT_EQ(input->Text(), "Ode to");
    EXPECT_EQ(submitted.size(), 1u);

    GetEngine().GetInput().KeyDown(Key::Tab);
    Step();
    EXPECT_FALSE(input->Focused());
    EXPECT_FALSE(GetEngine().GetInput().TextWanted());
    EXPECT_EQ(label->text, "Ode to");

    // Emptied and left, it shows the placeholder in the language chosen.
    input->SetText("");
    ASSERT_TRUE(Localization::Of(GetEngine()).SetCurrentLanguage("Vietnamese"));
    Step();
    EXPECT_EQ(label->text, "Tên bài hát");
}

// Several edits within one frame apply in the order they came, the submit included.
TEST_F(TextInputTest, OneFramesEditsApplyInTheOrderTheyCame)
{
    Tap(input->GetGameObject());
    ASSERT_TRUE(input->Focused());
    struct Case {
        const char* start;
        std::vector<TextEdit> edits;
        const char* expected;
        std::vector<std::string> submitted;
    };
    using Kind = TextEdit::Kind;
    const Case cases[] = {
        { "", { { Kind::Type, "Ode" }, { Kind::Submit } }, "Ode", { "Ode" } },
        { "abc", { { Kind::Erase }, { Kind::Type, "x" } }, "abx", {} },
        { "abc", { { Kind::Type, "x" }, { Kind::Erase } }, "abc", {} },
        { "a", { { Kind::Submit }, { Kind::Type, "b" }, { Kind::Submit } }, "ab", { "a", "ab" } },
    };
    for (const Case& c : cases) {
        input->SetText(c.start);
        submitted.clear();
        for (const TextEdit& edit : c.edits) {
            if (edit.kind == Kind::Type)
                GetEngine().GetInput().TypeText(edit.text);
            else
                GetEngine().GetInput().KeyDown(edit.kind == Kind::Erase ? Key::Backspace : Key::Return);
        }
        Step();
        EXPECT_EQ(input->Text(), c.expected) << "from '" << c.start << "'";
        EXPECT_EQ(submitted, c.submitted) << "from '" << c.start << "'";
    }
}
