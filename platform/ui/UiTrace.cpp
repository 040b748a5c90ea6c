#include "platform/ui/UiTrace.h"

#include "platform/core/Log.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Physics2D.h"
#include "platform/render/Canvas.h"
#include "platform/render/ClipRect.h"
#include "platform/render/Image.h"
#include "platform/render/Label.h"
#include "platform/ui/Button.h"
#include "platform/ui/KeyboardFocus.h"
#include "platform/ui/TextInput.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/TracedWidget.h"
#include "platform/ui/UiEvents.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace Velto::Platform {

namespace {

using Json = nlohmann::ordered_json;

// "Home/Songs/row/Play": the names from the root down, so a tool can tell two "OK"s apart.
std::string PathOf(const GameObject& object)
{
    std::string path = object.Name();
    for (const GameObject* at = object.Parent(); at; at = at->Parent())
        path = at->Name() + "/" + path;
    return path;
}

// The widget the object belongs to, when it is part of one (a button's own label).
bool InsideWidget(const GameObject& object)
{
    for (const GameObject* at = &object; at; at = at->Parent())
        if (at->GetComponent<Button>() || at->GetComponent<TextInput>())
            return true;
    return false;
}

bool Shows(const Label& label) { return label.Enabled() && !label.text.empty() && label.color.a > 0; }

// The labels a widget shows, in the order its layout made them, which is the order they are
// read in; a widget inside it (a row's buy button) and its marks speak for themselves.
void CollectLabels(const GameObject& object, const GameObject& widget, std::vector<const Label*>& labels)
{
    if (!object.ActiveSelf())
        return;
    if (&object != &widget && (object.GetComponent<Button>() || object.GetComponent<TextInput>() || object.GetComponent<ToggleMark>()))
        return;
    if (const Label* label = object.GetComponent<Label>(); label && Shows(*label))
        labels.push_back(label);
    for (const GameObject* child : object.Children())
        CollectLabels(*child, widget, labels);
}

// Whether two drawn texts stand on one line: each one's middle within the other's height.
bool OneLine(const Label& a, const Label& b)
{
    const Rect ra = a.WorldBounds();
    const Rect rb = b.WorldBounds();
    const float middleA = ra.y + ra.height / 2;
    const float middleB = rb.y + rb.height / 2;
    return ra.height > 0 && rb.height > 0 && middleA >= rb.y && middleA <= rb.y + rb.height && middleB >= ra.y && middleB <= ra.y + ra.height;
}

// All the text a widget shows: its labels one after another, a space between two on one line
// ("◆ x 20"), a line break between lines ("Ode to Joy\nLudwig van Beethoven").
std::string TextOf(const GameObject& widget)
{
    std::vector<const Label*> labels;
    CollectLabels(widget, widget, labels);
    std::string text;
    for (std::size_t i = 0; i < labels.size(); ++i) {
        if (i > 0)
            text += OneLine(*labels[i - 1], *labels[i]) ? " " : "\n";
        text += labels[i]->text;
    }
    return text;
}

class Collector {
public:
    Collector(const Camera& camera, Vec2 screen) : camera(camera), screen(screen) {}

    // The visible part of a world rectangle as window pixels, origin at the top left: [x, y,
    // width, height]; nothing when none of it is on the screen or inside its clip.
    std::optional<Json> ScreenRect(Rect world, const GameObject& object) const
    {
        if (const std::optional<Rect> clip = ClipOf(object))
            world = Intersect(world, *clip);
        const Vec2 a = camera.WorldToScreenPoint({ world.x, world.y, 0 });
        const Vec2 b = camera.WorldToScreenPoint({ world.x + world.width, world.y + world.height, 0 });
        const float left = std::clamp(std::min(a.x, b.x), 0.0f, screen.x);
        const float right = std::clamp(std::max(a.x, b.x), 0.0f, screen.x);
        const float bottom = std::clamp(std::min(a.y, b.y), 0.0f, screen.y);
        const float top = std::clamp(std::max(a.y, b.y), 0.0f, screen.y);
        const long x = std::lround(left);
        const long y = std::lround(screen.y - top);
        const long width = std::lround(right) - x;
        const long height = std::lround(screen.y - bottom) - y;
        if (width <= 0 || height <= 0)
            return std::nullopt;
        return Json::array({ x, y, width, height });
    }

private:
    const Camera& camera;
    Vec2 screen;
};

} // namespace

UiTrace::UiTrace(Engine& engine, const std::filesystem::path& file) : engine(engine), out(file, std::ios::trunc)
{
    if (!out)
        Log::Error("Cannot write the UI trace " + file.string());
    // Made now, not from inside the frame hook below: a hook added while hooks run would move them.
    UiEvents::Of(engine);
    hookId = engine.AddFrameHook(FramePhase::Render, [this] { Capture(); });
}

UiTrace::~UiTrace() { engine.RemoveFrameHook(hookId); }

UiTrace& UiTrace::Attach(Engine& engine, const std::filesystem::path& file) { return engine.SetService(std::make_unique<UiTrace>(engine, file)); }

Json UiTrace::Snapshot() const
{
    UiEvents& events = UiEvents::Of(engine);
    Json line;
    const Scenes shown = scenes ? scenes() : Scenes {};
    line["screen"] = shown.screen;
    line["popups"] = shown.popups;
    const Component* focused = events.Focus().Focused();
    line["focus"] = focused ? Json(PathOf(focused->GetGameObject())) : Json(nullptr);
    Json& elements = line["elements"] = Json::array();
    const Camera* camera = events.UiCamera();
    if (!camera)
        return line;
    const Collector collect(*camera, engine.ScreenSize());
    const std::uint32_t mask = camera->cullingMask & events.LayerMask();

    engine.ForEachObjectOfType<Component>([&](Component& component) {
        const GameObject& object = component.GetGameObject();
        if (!component.Enabled() || !(mask & LayerBit(object.Layer())))
            return;
        if (const auto* drawn = dynamic_cast<const TracedWidget*>(&component)) {
            for (TracedElement& traced : drawn->TracedElements()) {
                auto rect = collect.ScreenRect(traced.world, object);
                if (!rect)
                    continue;
                Json element = std::move(traced.fields);
                element["rect"] = *rect;
                element["path"] = PathOf(object);
                elements.push_back(std::move(element));
            }
            return;
        }
        Json element;
        if (const auto* button = dynamic_cast<const Button*>(&component)) {
            const Toggle* toggle = object.GetComponent<Toggle>();
            element["type"] = toggle ? "toggle" : "button";
            element["text"] = TextOf(object);
            element["enabled"] = button->Interactable();
            if (toggle)
                element["on"] = toggle->IsOn();
            if (auto rect = collect.ScreenRect(button->FocusBounds(), object))
                element["rect"] = *rect;
        } else if (const auto* input = dynamic_cast<const TextInput*>(&component)) {
            element["type"] = "input";
            element["text"] = input->Text();
            element["placeholder"] = input->Placeholder();
            element["enabled"] = input->Interactable();
            if (auto rect = collect.ScreenRect(input->FocusBounds(), object))
                element["rect"] = *rect;
        } else if (const auto* mark = dynamic_cast<const ToggleMark*>(&component)) {
            // A mark's area is that of the look it shows.
            const Image* look = object.GetComponentInChildren<Image>();
            if (!look || !look->Enabled())
                return;
            element["type"] = "mark";
            element["on"] = mark->IsOn();
            if (auto rect = collect.ScreenRect(look->WorldBounds(), object))
                element["rect"] = *rect;
        } else if (const auto* label = dynamic_cast<const Label*>(&component)) {
            if (!Shows(*label) || InsideWidget(object))
                return;
            element["type"] = "label";
            element["text"] = label->text;
            if (auto rect = collect.ScreenRect(label->WorldBounds(), object))
                element["rect"] = *rect;
        } else {
            return;
        }
        if (!element.contains("rect"))
            return; // off the screen or scrolled out of its list
        element["path"] = PathOf(object);
        elements.push_back(std::move(element));
    });
    return line;
}

void UiTrace::Capture()
{
    if (!out.good())
        return;
    // Texts are the game's own but may come from a song file: a broken UTF-8 byte is replaced
    // rather than allowed to throw.
    constexpr auto REPLACE = nlohmann::detail::error_handler_t::replace;
    Json snapshot = Snapshot();
    std::string shown = snapshot.dump(-1, ' ', false, REPLACE);
    if (shown == lastWritten)
        return;
    Json line;
    line["frame"] = engine.GetTime().frameCount;
    for (auto& [key, value] : snapshot.items())
        line[key] = std::move(value);
    out << line.dump(-1, ' ', false, REPLACE) << '\n';
    out.flush();
    lastWritten = std::move(shown);
    ++lines;
}

} // namespace Velto::Platform
