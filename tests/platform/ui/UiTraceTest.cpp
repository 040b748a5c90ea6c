/*
 * Checks the JSON lines a UiTrace writes against the widgets that stand on the screen. The fixture
 * attaches a trace to a file in a temporary folder and builds a screen; a test then changes
 * widgets, steps frames and parses the file again to see what was told. Frames that change nothing
 * add no line, so the last line holds the current state, and tests read that one after a Step().
 * Rectangles count window pixels from the top, while the canvas camera counts from the bottom,
 * hence the 960 minus y in the expected values.
 */
#include "platform/engine/Engine.h"
#include "platform/render/Label.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollList.h"
#include "platform/ui/TextInput.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/TracedWidget.h"
#include "platform/ui/UiTrace.h"
#include "platform/ui/Widgets.h"
#include "tests/platform/ui/UiFixture.h"
#include "tests/support/TempDir.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

using namespace Velto::Platform;
using Velto::Testing::TempDir;
using Velto::Testing::UiTest;
using Json = nlohmann::json;

// A screen with one of everything the trace reports, traced to a file as `--ui-trace` does.
class UiTraceTest : public UiTest {
protected:
    void SetUp() override
    {
        // The base boots the engine that Attach() needs. The trace is attached and the whole
        // screen built before the first Step(), so the first line, frame 1, already tells the
        // finished screen.
        UiTest::SetUp();
        trace = &UiTrace::Attach(GetEngine(), folder / "ui.jsonl");
        // The lambda reads popups when it is called, not when it is set, so a test announces a
        // pop-up by assigning the member and stepping.
        trace->SetSceneReporter([this] { return UiTrace::Scenes { "Settings", popups }; });
        GameObject& root = Ui::CreateRoot(GetEngine(), "Settings");
        Ui::CreateLabel(root, "Title", std::string("Settings"), 48, Color::White(), { 0, 400 });
        play = &Ui::CreateButton(root, "Play", {}, std::string("Play"), { 0, 300 });
        Ui::ButtonStyle style;
        style.size = { 200, 60 };
        sound = &Ui::CreateToggle(root, "Sound", style, std::string("Sound"), { 0, 200 });
        Ui::CreateTextInput(root, "Request", { 400, 72 }, Ui::Key { "request_hint" }, 30, { 0, 100 });
        star = &Ui::CreateToggleMark(root, "Star", { 40, 40 }, Color::FromRgb(0xFFD54A), Color::FromRgb(0x404040), { 200, 200 });
        // The view is 300 high and a row takes 100, so three of the ten rows show at offset 0.
        list = &Ui::CreateScrollList(root, "Songs", { 400, 300 }, 100, { 0, -200 });
        // The second function looks for the Label on the row object itself, so the first has to
        // return the label's own object. The rows are all named Row and therefore share one path.
        list->Setup(
            [](GameObject& parent) -> GameObject& { return Ui::CreateLabel(parent, "Row", std::string(), 30, Color::White()).GetGameObject(); },
            [](GameObject& row, int index) { row.GetComponent<Label>()->text = "Song " + std::to_string(index); });
        list->SetCount(10);
    }

    // Reads the whole file anew on each call, so a result kept from before a Step() does not grow.
    // A line that is not valid JSON makes parse() throw, which fails the test.
    std::vector<Json> Lines() const
    {
        std::vector<Json> lines;
        std::ifstream in(folder / "ui.jsonl");
        for (std::string line; std::getline(in, line);)
            lines.push_back(Json::parse(line));
        return lines;
    }

    // Gives the first element with that path, or null. The pointer leads into line, which has to
    // outlive it.
    static const Json* Element(const Json& line, const std::string& path)
    {
        for (const Json& element : line["elements"])
            if (element["path"] == path)
                return &element;
        return nullptr;
    }

    TempDir folder;
    UiTrace* trace { nullptr };
    std::vector<std::string> popups;
    Button* play { nullptr };
    Toggle* sound { nullptr };
    ToggleMark* star { nullptr };
    ScrollList* list { nullptr };
};

TEST_F(UiTraceTest, OneLineForEachChangeWithEveryVisibleWidget)
{
    Step(5);
    std::vector<Json> lines = Lines();
    ASSERT_EQ(lines.size(), 1u) << "frames that change nothing write nothing";
    // A copy, because lines is filled again further down while first is still read. Being const,
    // it uses the operator[] that cannot insert a missing key.
    const Json first = lines[0];
    EXPECT_EQ(first["frame"], 1);
    EXPECT_EQ(first["screen"], "Settings");
    EXPECT_EQ(first["popups"], Json::array());
    EXPECT_EQ(first["focus"], nullptr);

    // The button's rectangle is where a tap at the given pixel lands: window pixels from the top left.
    const Json* button = Element(first, "Settings/Play");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ((*button)["type"], "button");
    EXPECT_EQ((*button)["text"], "Play");
    EXPECT_EQ((*button)["enabled"], true);
    const Vec2 centre = ScreenOf(play->GetGameObject());
    const Vec2 size = play->HitSize();
    // Play is centred at (0, 300), which is pixel (270, 780) from the bottom left. With a hit area
    // of 220 by 72 the left edge is 270 - 110 = 160 and the top is 960 - 780 - 36 = 144.
    EXPECT_EQ((*button)["rect"], Json::array({ std::lround(centre.x - size.x / 2), std::lround(960 - centre.y - size.y / 2), 220, 72 }));

    const Json* toggle = Element(first, "Settings/Sound");
    ASSERT_NE(toggle, nullptr);
    EXPECT_EQ((*toggle)["type"], "toggle");
    EXPECT_EQ((*toggle)["on"], false);
    const Json* input = Element(first, "Settings/Request");
    ASSERT_NE(input, nullptr);
    EXPECT_EQ((*input)["type"], "input");
    EXPECT_EQ((*input)["placeholder"], "request_hint"); // a key with no text reads as itself
    EXPECT_EQ(Element(first, "Settings/Title")->at("text"), "Settings");
    // A widget's own label is the widget's text, not a label of its own.
    EXPECT_EQ(Element(first, "Settings/Play/text"), nullptr);

    // Rows scrolled out of the list are not listed; rows shown are.
    int rows = 0;
    // Counted by hand, since Element() would stop at the first row with this path.
    for (const Json& element : first["elements"])
        rows += element["path"] == "Settings/Songs/Row" ? 1 : 0;
    EXPECT_EQ(rows, 3);

    const Json* mark = Element(first, "Settings/Star");
    ASSERT_NE(mark, nullptr);
    EXPECT_EQ((*mark)["type"], "mark");
    EXPECT_EQ((*mark)["on"], false);

    // The tap runs two frames of its own before the star and the pop-up change, so the changes may
    // be spread over several lines. That is why the count is only a lower bound and the last line
    // is the one examined.
    Tap(sound->GetGameObject());
    star->SetIsOn(true);
    popups = { "LivesPopUp" };
    Step();
    lines = Lines();
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(Element(lines.back(), "Settings/Sound")->at("on"), true);
    EXPECT_EQ(Element(lines.back(), "Settings/Star")->at("on"), true);
    EXPECT_EQ(lines.back()["popups"], Json::array({ "LivesPopUp" }));
    EXPECT_GT(lines.back()["frame"], first["frame"]);
}

TEST_F(UiTraceTest, AHalfScrolledRowReportsOnlyItsPartInsideTheList)
{
    list->SetScrollOffset(50);
    Step(2);
    // Copied, because the vector Lines() returns is gone at the end of this statement.
    const Json last = Lines().back();
    // The list spans window rows 530 to 830; "Song 0" is centred 50 above its top and cut there.
    for (const Json& element : last["elements"]) {
        if (element["path"] != "Settings/Songs/Row")
            continue;
        // A rect is left, top, width, height, so top plus height is the bottom edge.
        const int top = element["rect"][1];
        const int height = element["rect"][3];
        EXPECT_GE(top, 530) << element.dump();
        EXPECT_LE(top + height, 830) << element.dump();
    }
}

// A row that is a button: the card's own caption is empty, a title and an author stand on two
// lines, a buy button inside it with a gem and a price on one line, and a hidden label.
TEST_F(UiTraceTest, AButtonsTextIsAllTheTextItShowsInReadingOrder)
{
    Ui::ButtonStyle card;
    card.size = { 420, 112 };
    // At y -420 and 112 high the card spans -476 to -364: still on the canvas, which ends at -480,
    // and clear of the list, which ends at -350.
    Button& row = Ui::CreateButton(*GetEngine().FindObject("Settings"), "Row", card, std::string(), { 0, -420 });
    GameObject& object = row.GetGameObject();
    // Title and Author differ in height by 48 and read as two lines, the higher first. Gem and
    // Price below share a height, so they join into one line with a space, ordered by x.
    Ui::CreateLabel(object, "Title", std::string("Ode to Joy"), 32, Color::White(), { -60, 14 });
    Ui::CreateLabel(object, "Author", std::string("Ludwig van Beethoven"), 21, Color::White(), { -60, -34 });
    Ui::ButtonStyle small;
    small.size = { 118, 46 };
    Button& buy = Ui::CreateButton(object, "Buy", small, std::string(), { 140, -26 });
    Ui::CreateLabel(buy.GetGameObject(), "Gem", std::string("\u25C6"), 26, Color::White(), { -34, 0 });
    Ui::CreateLabel(buy.GetGameObject(), "Price", std::string("x 20"), 26, Color::White(), { 14, 0 });
    Ui::CreateLabel(object, "Hidden", std::string("7 to unlock"), 21, Color::White(), { 140, 24 }).GetGameObject().SetActive(false);
    Step(3);
    const Json last = Lines().back();
    ASSERT_NE(Element(last, "Settings/Row"), nullptr);
    // The gem and price are missing here because Buy is reported as an element of its own; the
    // hidden label adds nothing.
    EXPECT_EQ(Element(last, "Settings/Row")->at("text"), "Ode to Joy\nLudwig van Beethoven");
    ASSERT_NE(Element(last, "Settings/Row/Buy"), nullptr);
    EXPECT_EQ(Element(last, "Settings/Row/Buy")->at("text"), "\u25C6 x 20");
    EXPECT_EQ(Element(last, "Settings/Row/Title"), nullptr) << "told as the row's text, not again";
}

// A widget that draws itself: a meter and its needle, the needle off the screen when asked.
struct Meter final : Component, TracedWidget {
    bool needleAway { false };
    std::vector<TracedElement> TracedElements() const override
    {
        // The box is left, bottom, width and height in canvas units. The second list is passed on
        // to the JSON element as it stands, so a widget can tell fields of its own, such as level.
        TracedElement dial { { -100, -300, 200, 40 }, { { "type", "meter" }, { "text", "Loud" }, { "level", 7 } } };
        // The canvas is 540 wide and ends at x 270, so 4000 is far outside it.
        TracedElement needle { { needleAway ? 4000.0f : 0.0f, -300, 4, 40 }, { { "type", "needle" } } };
        return { dial, needle };
    }
    const char* TypeName() const override { return "Meter"; }
};

TEST_F(UiTraceTest, AWidgetThatDrawsItselfIsToldAsItSaysWhereItIsOnTheScreen)
{
    Meter& meter = Ui::CreateNode(*GetEngine().FindObject("Settings"), "Meter").AddComponent<Meter>();
    Step(2);
    const Json first = Lines().back();
    const Json* dial = Element(first, "Settings/Meter");
    ASSERT_NE(dial, nullptr);
    EXPECT_EQ((*dial)["type"], "meter");
    EXPECT_EQ((*dial)["text"], "Loud");
    EXPECT_EQ((*dial)["level"], 7);
    const Vec2 low = ScreenOf(Vec2 { -100, -300 });
    const Vec2 high = ScreenOf(Vec2 { 100, -260 });
    // The top edge comes from high.y because the vertical axis is turned over: low is (170, 180)
    // and high (370, 220), which gives 170, 740, 200, 40.
    EXPECT_EQ((*dial)["rect"],
        Json::array({ std::lround(low.x), std::lround(960 - high.y), std::lround(high.x - low.x), std::lround(high.y - low.y) }));
    // Parses the file on each call, so it sees the state after the latest Step().
    const auto count = [&](const std::string& type) {
        const Json last = Lines().back();
        return std::count_if(last["elements"].begin(), last["elements"].end(), [&](const Json& element) { return element["type"] == type; });
    };
    EXPECT_EQ(count("needle"), 1);

    // An element off the screen is left out, the others stay; a disabled widget tells nothing.
    meter.needleAway = true;
    Step();
    EXPECT_EQ(count("needle"), 0);
    EXPECT_EQ(count("meter"), 1);
    meter.SetEnabled(false);
    Step();
    EXPECT_EQ(count("meter"), 0);
}

// Built on UiTest, not UiTraceTest, whose SetUp() would already have attached a trace to a file
// that can be written. Attach() still returns a trace here, and frames go on running with it.
TEST_F(UiTest, AUiTraceThatCannotBeWrittenSaysSoAndStaysSilent)
{
    UiTrace& trace = UiTrace::Attach(GetEngine(), "/nonexistent-folder/ui.jsonl");
    Step(3);
    EXPECT_FALSE(trace.Writing());
    EXPECT_EQ(trace.LinesWritten(), 0);
    EXPECT_TRUE(harness->Log().Contains(LogLevel::Error, "Cannot write the UI trace /nonexistent-folder/ui.jsonl"));
}
