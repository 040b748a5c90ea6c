/*
 * Builds a pop-up list of tracks over a game object and reports the picked one through a callback.
 * Open makes the full-size shield, stores callbacks and tracks on the component, then calls
 * LayOut, which takes its rows from TracksToList and builds the box. A size change runs LayOut
 * again, so whatever must outlive a box is a member or is read from the old box before it goes.
 */
#include "app/playmode/TrackChoice.h"

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Canvas.h"
#include "platform/render/Label.h"
#include "platform/render/Renderable.h"
#include "platform/ui/Button.h"
#include "platform/ui/KeyboardFocus.h"
#include "platform/ui/Localization.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Theme.h"
#include "platform/ui/UiEvents.h"
#include "platform/ui/Widgets.h"

#include <algorithm>

namespace Velto::Pellora {

using namespace Platform;

namespace {

constexpr float HALF_HEIGHT = CANVAS_HALF_HEIGHT;
constexpr float LIST_HEIGHT = 600;
constexpr float HEADER_HEIGHT = 200;
constexpr float FOOTER_HEIGHT = 70;
constexpr float LEARN_ROW_HEIGHT = 70;

std::string RowText(const Localization& text, const LocalTrack& track, bool suggested)
{
    std::string row = text.Format("playmode_track", std::to_string(track.index));
    if (!track.name.empty())
        row += " \u00B7 " + track.name;
    row += " \u00B7 " + text.Format("playmode_track_notes", std::to_string(track.notes));
    if (suggested)
        row += " (" + text.Get("playmode_track_suggested") + ")";
    return row;
}

// Adds to the order already there, through the whole subtree, so an object must pass here only
// once: a second pass would lift it twice as far.
void RaiseSorting(GameObject& object, int offset)
{
    for (const auto& component : object.Components())
        if (auto* drawn = dynamic_cast<Renderable*>(component.get()))
            drawn->sortingOrder += offset;
    for (GameObject* child : object.Children())
        RaiseSorting(*child, offset);
}

} // namespace

std::vector<LocalTrack> TracksToList(const LocalTracks& tracks)
{
    std::vector<LocalTrack> listed = tracks.tracks;
    if (listed.size() > static_cast<std::size_t>(TrackChoice::MAX_ROWS)) {
        // The automatic pick first, then by note count; the order of the file on a tie.
        std::stable_sort(listed.begin(), listed.end(), [&](const LocalTrack& a, const LocalTrack& b) {
            // Exactly one of the two is the automatic pick: it sorts first however few notes it
            // has, so the cut below cannot drop it.
            if ((a.index == tracks.automatic) != (b.index == tracks.automatic))
                return a.index == tracks.automatic;
            return a.notes > b.notes;
        });
        listed.resize(TrackChoice::MAX_ROWS);
        std::sort(listed.begin(), listed.end(), [](const LocalTrack& a, const LocalTrack& b) { return a.index < b.index; });
    }
    return listed;
}

TrackChoice& TrackChoice::Open(GameObject& parent, const LocalTracks& tracks, std::function<void(int track)> chosen, std::function<void()> learn)
{
    Panel& shield = Ui::CreatePanel(parent, "TrackChoice", {}, Theme::SHADE);
    shield.SetBlocksTouches(true);
    GameObject& root = shield.GetGameObject();
    // Only the shield exists yet. LayOut raises each box it builds, so raising the root after
    // LayOut would lift the first box twice.
    RaiseSorting(root, SORTING_BASE);
    TrackChoice& choice = root.AddComponent<TrackChoice>();
    choice.chosen = std::move(chosen);
    choice.learn = std::move(learn);
    choice.tracks = tracks;
    choice.LayOut();
    return choice;
}

void TrackChoice::OnScreenSizeChanged(Vec2) { LayOut(); }

void TrackChoice::LayOut()
{
    Engine& engine = GetEngine();
    GameObject& root = GetGameObject();
    const Localization& text = Localization::Of(engine);
    const Vec2 screen = engine.ScreenSize();
    // Half the canvas width follows the window's shape: 1080 by 1920 gives 0.5625 of the half
    // height, the same ratio used when the height is zero.
    const float halfWidth = HALF_HEIGHT * (screen.y > 0 ? screen.x / screen.y : 0.5625f);
    if (Panel* shield = root.GetComponent<Panel>())
        shield->SetSize({ 2 * halfWidth, 2 * HALF_HEIGHT });

    // Laid out again for a new window: the row with the focus and the problem said stay.
    std::string focusedRow;
    std::string problemText;
    if (GameObject* old = root.Find("Box")) {
        // Focus counts only on a direct child of the old box, such as a track row or the Learn
        // row; its object name finds the same row in the new box.
        if (const Component* focused = UiEvents::Of(engine).Focus().Focused(); focused && focused->GetGameObject().Parent() == old)
            focusedRow = focused->GetGameObject().Name();
        if (const Label* said = problem.Get())
            problemText = said->text;
        old->SetName("BoxGone"); // so that Find("Box") answers the new one from now on
        old->SetActive(false);
        engine.Destroy(*old);
    }

    // The box is as tall as its list: the title and the hint above the rows, a line for a problem below.
    const std::vector<LocalTrack> listed = TracksToList(tracks);
    // 8 tracks get 600 / 8 = 75, cut to 74; 12 get 50. A MAX_ROWS above 12 would hit the floor of
    // 48 and outgrow LIST_HEIGHT.
    const float pitch = std::clamp(LIST_HEIGHT / static_cast<float>(listed.size()), 48.0f, 74.0f);
    const float width = 2 * halfWidth - 40;
    const float learnRow = learn ? LEARN_ROW_HEIGHT : 0;
    // Twelve rows without the Learn row need 200 + 12 * 50 + 70 = 870; the canvas height less 80
    // is the limit.
    const float height = std::min(2 * HALF_HEIGHT - 80, HEADER_HEIGHT + pitch * static_cast<float>(listed.size()) + FOOTER_HEIGHT + learnRow);
    const float top = height / 2;
    GameObject& box = Ui::CreatePanel(root, "Box", { width, height }, Theme::POPUP_BOX, Theme::RADIUS_POPUP).GetGameObject();
    Ui::CreateLabel(box, "Title", Ui::Key { "playmode_choose_track" }, Theme::TYPE_HEADING, Theme::TEXT, { 0, top - 50 });
    Label& hint = Ui::CreateLabel(box, "Hint", text.Get("playmode_choose_track_hint"), Theme::TYPE_CAPTION, Theme::TEXT_MUTED, { 0, top - 128 });
    hint.wrapWidth = width - 60;

    // y is a row's centre: with a pitch of 50 the first lies at top - 215 and, being 40 high,
    // spans top - 195 to top - 235.
    float y = top - HEADER_HEIGHT - pitch / 2 + 10;
    Button* preselected = nullptr;
    for (const LocalTrack& track : listed) {
        const bool suggested = track.index == tracks.automatic;
        Ui::ButtonStyle style;
        style.size = { width - 50, pitch - 10 };
        // A row squeezed by a long list takes its text down with it, to a little over a third of its height.
        style.fontSize = std::min(Theme::TYPE_CAPTION, pitch * 0.36f);
        style.cornerRadius = 12;
        style.color = suggested ? Theme::BUTTON_REWARD : Theme::BUTTON_SECONDARY;
        Button& row = Ui::CreateButton(box, "Track" + std::to_string(track.index), style, RowText(text, track, suggested), { 0, y });
        if (Label* label = row.GetGameObject().GetComponentInChildren<Label>())
            label->maxWidth = width - 80; // a long name or language draws smaller, whole
        // The handler goes through a handle, which yields null once the choice is gone; the index
        // is copied because track belongs to a list local to LayOut.
        const Handle<TrackChoice> owner(this);
        row.AddClickHandler([owner, index = track.index] {
            if (TrackChoice* open = owner.Get(); open && open->chosen)
                open->chosen(index); // may destroy the choice at the end of the frame
        });
        // Without a kept focus the first row is taken, then replaced by the suggested one when the
        // loop meets it; otherwise only the row of the kept name matches.
        if (focusedRow.empty() ? suggested || !preselected : row.GetGameObject().Name() == focusedRow)
            preselected = &row;
        y -= pitch;
    }
    if (learn) {
        Ui::ButtonStyle style;
        style.size = { width - 50, LEARN_ROW_HEIGHT - 14 };
        style.fontSize = Theme::TYPE_CAPTION;
        style.cornerRadius = Theme::RADIUS_BUTTON;
        style.color = Theme::BUTTON_SECONDARY;
        Button& row = Ui::CreateButton(box, "Learn", style, Ui::Key { "learn_this_song" }, { 0, -top + FOOTER_HEIGHT + LEARN_ROW_HEIGHT / 2 });
        row.AddClickHandler([owner = Handle<TrackChoice>(this)] {
            if (TrackChoice* open = owner.Get(); open && open->learn)
                open->learn();
        });
        if (row.GetGameObject().Name() == focusedRow)
            preselected = &row;
    }
    // Created on every layout, even without text, so ShowProblem has a label to write to and the
    // next layout one to read.
    Label& said = Ui::CreateLabel(box, "Problem", problemText, Theme::TYPE_CAPTION, Theme::WARNING, { 0, -top + FOOTER_HEIGHT / 2 });
    said.wrapWidth = width - 60;
    problem = &said;
    RaiseSorting(box, SORTING_BASE);
    // The suggestion holds the focus from the start, so Enter alone plays it.
    if (preselected)
        UiEvents::Of(engine).Focus().SetFocus(preselected);
}

void TrackChoice::ShowProblem(const std::string& text)
{
    if (Label* said = problem.Get())
        said->text = text;
}

} // namespace Velto::Pellora
