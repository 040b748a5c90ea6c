/*
 * Creates the screen's widgets and places them. The three Build methods run once, in the order
 * list, practice, results, and give the widgets little or no position; Layout then places them
 * from the screen's size and the song, and runs again whenever either changes. Click handlers hold
 * a Handle to the screen and look it up when they run, then change the settings and either pass
 * the change to the running session or start a new one. The controls are grouped into FlowItems,
 * which Flow breaks into centred rows, and what lies below starts from the height Flow returns.
 */
#include "learn/screens/LearnScreenParts.h"

#include "learn/model/AttemptHistory.h"
#include "learn/screens/AccuracyChart.h"
#include "learn/screens/FallingNotesView.h"
#include "learn/screens/LearnText.h"
#include "learn/screens/PianoTouch.h"
#include "learn/screens/ProgressStrip.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Label.h"
#include "platform/ui/Button.h"
#include "platform/ui/LocalizedLabel.h"
#include "platform/ui/Panel.h"
#include "platform/ui/ScrollList.h"
#include "platform/ui/Toggle.h"

#include <algorithm>

namespace Velto::Learn {

using namespace Platform;

namespace Screen {

Ui::ButtonStyle Style(Vec2 size, Color color, float font)
{
    Ui::ButtonStyle style;
    style.size = size;
    style.color = color;
    style.fontSize = font;
    style.cornerRadius = Theme::RADIUS_BUTTON / 2;
    return style;
}

// Finds the label by the child's name, "text", and gives null when there is none, so callers check
// before writing.
Label* TextOf(Button& button)
{
    GameObject* text = button.GetGameObject().Find("text");
    return text ? text->GetComponent<Label>() : nullptr;
}

// The parts' widths plus a gap between neighbours: three parts have two gaps, one part has none.
// An item needs at least one width, because size() - 1 is unsigned and would wrap round at zero.
float FlowItem::Width() const
{
    float sum = 0;
    for (const float w : widths)
        sum += w;
    return sum + Theme::SPACE_S * static_cast<float>(widths.size() - 1);
}

// Fills each row with as many items as fit, then centres it on x = 0. Items are never split, so
// the buttons of a stepper stay beside their text. The result lies one SPACE_S under the last row:
// with top 100, rows of 40 and a gap of 10, one row is centred at 80 and the result is 50. Without
// items it is top itself.
float Flow(const std::vector<FlowItem>& items, float width, float top, float rowHeight)
{
    std::size_t first = 0;
    float y = top - rowHeight / 2;
    while (first < items.size()) {
        float used = items[first].Width();
        // The first item is taken without a check, so an item wider than the row gets a row of its
        // own and the loop still moves on.
        std::size_t last = first + 1;
        while (last < items.size() && used + Theme::SPACE_S * 2 + items[last].Width() <= width)
            used += Theme::SPACE_S * 2 + items[last++].Width();
        float x = -used / 2;
        for (std::size_t i = first; i < last; ++i)
            for (std::size_t p = 0; p < items[i].parts.size(); ++p) {
                items[i].parts[p]->GetTransform().SetLocalPosition({ x + items[i].widths[p] / 2, y, 0 });
                // A small gap between the parts of an item, a double one after its last part,
                // matching the sums that chose the row.
                x += items[i].widths[p] + (p + 1 < items[i].parts.size() ? Theme::SPACE_S : Theme::SPACE_S * 2);
            }
        first = last;
        y -= rowHeight + Theme::SPACE_S;
    }
    return y + rowHeight / 2; // the foot of the last row
}

// Gives an empty list when the catalog is missing or cannot be read, so the screen still opens,
// with no songs to choose. Otherwise it joins the hot, new and remaining songs and orders them by
// ID.
std::vector<SongDataModel> CatalogSongs(Engine& engine)
{
    Pellora::StoreDataModel store;
    const std::optional<std::string> text = engine.GetResources().LoadText("store");
    try {
        if (!text || !Pellora::ParseStoreData(*text, store))
            return {};
    } catch (const std::exception& error) {
        Log::Error(std::string("The catalog cannot be read for the Learn mode: ") + error.what());
        return {};
    }
    std::vector<SongDataModel> songs = store.listHotSongs;
    songs.insert(songs.end(), store.listNewSongs.begin(), store.listNewSongs.end());
    songs.insert(songs.end(), store.listAllSongs.begin(), store.listAllSongs.end());
    // Stable, so songs with equal IDs keep the order in which the lists were joined: hot, then
    // new, then all.
    std::stable_sort(songs.begin(), songs.end(), [](const SongDataModel& a, const SongDataModel& b) { return a.ID < b.ID; });
    return songs;
}

// The screen's state and its whole flow. Lives on the scene's root with everything it made, so
// the raw pointers to its own widgets below stay valid as long as it does.

void LearnScreen::BuildList()
{
    GameObject& root = GetGameObject();
    list = &Ui::CreateNode(root, "SongList");
    // Filled once, here. The rows refer to songs by their index in it, so it must not be reordered
    // or shortened afterwards.
    catalog = CatalogSongs(GetEngine());
    Ui::CreateLabel(*list, "Choose", Ui::Key { "learn_choose" }, Theme::TYPE_BODY, Theme::TEXT_MUTED, { 0, HALF_HEIGHT - 150 })
        .GetGameObject()
        .GetComponent<Label>()
        ->wrapWidth
        = Theme::CONTENT_WIDTH;
    // The size and position are provisional; Layout sets both from the screen.
    songList = &Ui::CreateScrollList(*list, "Songs", { Theme::CONTENT_WIDTH, 600 }, Theme::BUTTON_HEIGHT + Theme::SPACE_S, { 0, -70 });
    const Handle<LearnScreen> self(this);
    // The first function makes an empty row, the second fills it for an index. Filling can happen
    // again for the same row, as when ShowStage refreshes the list, so it has to replace
    // everything the row showed or did before.
    songList->Setup(
        [self](GameObject& parent) -> GameObject& {
            Button& row = Ui::CreateButton(parent, "Song", Style({ Theme::CONTENT_WIDTH, Theme::BUTTON_HEIGHT }, Theme::CARD, Theme::TYPE_BODY), "");
            return row.GetGameObject();
        },
        [self](GameObject& row, int index) {
            LearnScreen* screen = self.Get();
            Button* button = row.GetComponent<Button>();
            if (!screen || !button || index < 0 || index >= static_cast<int>(screen->catalog.size()))
                return;
            const SongDataModel& song = screen->catalog[static_cast<std::size_t>(index)];
            // Catalog titles are localization keys where the languages name a song differently;
            // a song practised before shows its best accuracy, so the list tells what is learnt.
            if (Label* text = TextOf(*button)) {
                text->text = screen->Text(song.name.c_str());
                const auto attempts = AttemptHistory::Load(
                    AttemptHistory::PathFor(screen->GetEngine().DataPath(), AttemptHistory::CatalogKey(song.storeID)));
                // Starts below any real accuracy, so a song never tried shows no figure while one
                // tried with 0 % does.
                double best = -1;
                for (const Attempt& attempt : attempts)
                    best = std::max(best, attempt.accuracyPercent);
                if (best >= 0)
                    text->text += "  \u00B7  " + screen->Text("learn_best") + " " + LearnText::Percent(best);
                text->maxWidth = Theme::CONTENT_WIDTH - 2 * Theme::SPACE_M;
            }
            // Without this each refill would leave the earlier handler in place, and one tap would
            // open several songs.
            button->RemoveAllClickHandlers();
            button->AddClickHandler([self, index] {
                if (LearnScreen* live = self.Get())
                    live->OpenCatalogSong(live->catalog[static_cast<std::size_t>(index)]);
            });
        });
    songList->SetCount(static_cast<int>(catalog.size()));
    // Hangs on the root and not on the list, as it shows while both the list and the practice
    // widgets are hidden.
    loadingText = &Ui::CreateLabel(root, "Loading", "", Theme::TYPE_BODY, Theme::TEXT, { 0, 0 });
}

// Makes the practice controls, the falling notes, the progress strip and the piano, and the
// heading and back button that all stages share. Buttons whose text depends on a setting start
// blank and get it from RefreshControls.
void LearnScreen::BuildPractice()
{
    GameObject& root = GetGameObject();
    practice = &Ui::CreateNode(root, "Practice");
    const Handle<LearnScreen> self(this);
    // Wraps an action so that it finds the screen when the click comes and does nothing once the
    // screen is gone. The action is a plain function pointer, so it cannot capture and works
    // through the screen it is given.
    auto on = [self](void (*action)(LearnScreen&)) {
        return [self, action] {
            if (LearnScreen* screen = self.Get())
                action(*screen);
        };
    };
    auto button = [&](const char* name, float width, void (*action)(LearnScreen&)) -> Button& {
        Button& made = Ui::CreateButton(*practice, name, Style({ width, CONTROL_HEIGHT }), "");
        made.AddClickHandler(on(action));
        return made;
    };
    auto label = [&](const char* name, float width) -> Label& {
        Label& made = Ui::CreateLabel(*practice, name, "", CONTROL_FONT, Theme::TEXT);
        made.maxWidth = width;
        return made;
    };

    // Steps through the three modes and back to the first: 0, 1, 2, 0. NewSession also saves the
    // choice and refreshes the text.
    mode = &button("Mode", 200, [](LearnScreen& s) {
        s.settings.mode = static_cast<PracticeMode>((static_cast<int>(s.settings.mode) + 1) % 3);
        s.NewSession();
    });
    // Stops at the slowest tempo. The session may be missing, but the choice is saved either way
    // and the next session starts with it.
    Button& slower = button("Slower", STEP_WIDTH, [](LearnScreen& s) {
        s.settings.tempoPercent = std::max(PracticeSettings::MIN_TEMPO_PERCENT, s.settings.tempoPercent - TEMPO_STEP);
        if (s.session)
            s.session->SetTempoPercent(s.settings.tempoPercent);
        s.SaveChoices();
    });
    tempo = &label("Tempo", 150);
    Button& faster = button("Faster", STEP_WIDTH, [](LearnScreen& s) {
        s.settings.tempoPercent = std::min(PracticeSettings::MAX_TEMPO_PERCENT, s.settings.tempoPercent + TEMPO_STEP);
        if (s.session)
            s.session->SetTempoPercent(s.settings.tempoPercent);
        s.SaveChoices();
    });
    hands = &button("Hands", 170, [](LearnScreen& s) {
        s.settings.hands = static_cast<HandChoice>((static_cast<int>(s.settings.hands) + 1) % 3);
        s.NewSession();
    });
    // Changes the running session, so the attempt goes on from where it is.
    otherHand = &button("OtherHand", 230, [](LearnScreen& s) {
        s.settings.otherHand = s.settings.otherHand == OtherHand::Played ? OtherHand::Silent : OtherHand::Played;
        if (s.session)
            s.session->SetOtherHand(s.settings.otherHand);
        s.SaveChoices();
    });
    metronome = &Ui::CreateToggle(*practice, "Metronome", Style({ 180, CONTROL_HEIGHT }), Ui::Key { "learn_metronome" });
    // Set without a notification and before the handler is added, because the handler ends in
    // RefreshControls, which uses widgets not made yet, such as the view.
    metronome->SetIsOn(settings.metronome, ToggleNotify::No);
    metronome->AddValueChangedHandler([self](bool value) {
        if (LearnScreen* s = self.Get()) {
            s->settings.metronome = value;
            if (s->session)
                s->session->SetMetronome(value);
            s->SaveChoices();
        }
    });
    names = &Ui::CreateToggle(*practice, "NoteNames", Style({ 180, CONTROL_HEIGHT }), Ui::Key { "learn_names" });
    names->SetIsOn(showNames, ToggleNotify::No);
    names->AddValueChangedHandler([self](bool value) {
        if (LearnScreen* s = self.Get()) {
            s->showNames = value;
            s->SaveChoices();
        }
    });
    // The step is a percentage and the volume a fraction, hence the division by 100. The limits of
    // 0 and 1 keep the shown figure between 0 and 100 %.
    Button& quieter = button("Quieter", STEP_WIDTH, [](LearnScreen& s) {
        s.settings.accompanimentVolume = std::max(0.0f, s.settings.accompanimentVolume - ACCOMPANIMENT_STEP / 100.0f);
        if (s.session)
            s.session->SetAccompanimentVolume(s.settings.accompanimentVolume);
        s.SaveChoices();
    });
    accompaniment = &label("Accompaniment", 200);
    Button& louder = button("Louder", STEP_WIDTH, [](LearnScreen& s) {
        s.settings.accompanimentVolume = std::min(1.0f, s.settings.accompanimentVolume + ACCOMPANIMENT_STEP / 100.0f);
        if (s.session)
            s.session->SetAccompanimentVolume(s.settings.accompanimentVolume);
        s.SaveChoices();
    });
    // Moves the split down by one key, 60 to 59 for example, and no further than the lowest piano
    // key. The hands are dealt out anew, so the session has to start over. Nothing happens when
    // the hands come from the tracks, as there is no split to move.
    Button& splitDown = button("SplitDown", STEP_WIDTH, [](LearnScreen& s) {
        if (s.song && !s.song->handsFromTracks) {
            AssignHands(*s.song, std::max(LOWEST_PIANO_KEY, s.song->splitNote - 1));
            s.NewSession();
        }
    });
    split = &label("Split", 130);
    // The same upwards, as far as the highest piano key.
    Button& splitUp = button("SplitUp", STEP_WIDTH, [](LearnScreen& s) {
        if (s.song && !s.song->handsFromTracks) {
            AssignHands(*s.song, std::min(HIGHEST_PIANO_KEY, s.song->splitNote + 1));
            s.NewSession();
        }
    });
    restart = &button("Restart", 150, [](LearnScreen& s) {
        if (s.session)
            s.session->Restart();
    });
    // These signs are the same in every language, so they are written once and RefreshControls
    // leaves them alone.
    for (Button* step : { &slower, &quieter, &splitDown })
        if (Label* text = TextOf(*step))
            text->text = "-";
    for (Button* step : { &faster, &louder, &splitUp })
        if (Label* text = TextOf(*step))
            text->text = "+";

    // Flow places the parts by these widths and does not measure them, so each must equal the
    // width its widget was given above, or neighbours overlap or drift apart.
    controls = {
        { { &mode->GetGameObject() }, { 200 } },
        { { &slower.GetGameObject(), &tempo->GetGameObject(), &faster.GetGameObject() }, { STEP_WIDTH, 150, STEP_WIDTH } },
        { { &hands->GetGameObject() }, { 170 } },
        { { &otherHand->GetGameObject() }, { 230 } },
        { { &metronome->GetGameObject() }, { 180 } },
        { { &names->GetGameObject() }, { 180 } },
        { { &quieter.GetGameObject(), &accompaniment->GetGameObject(), &louder.GetGameObject() }, { STEP_WIDTH, 200, STEP_WIDTH } },
        { { &splitDown.GetGameObject(), &split->GetGameObject(), &splitUp.GetGameObject() }, { STEP_WIDTH, 130, STEP_WIDTH } },
        { { &restart->GetGameObject() }, { 150 } },
    };
    // Counted from 0, the split is entry 7, after the accompaniment. The index has to follow if
    // the order of the controls changes, since Layout hides whichever item this names.
    splitItem = controls[7];

    GameObject& viewObject = Ui::CreateNode(*practice, "FallingNotes");
    view = &viewObject.AddComponent<FallingNotesView>();
    GameObject& stripObject = Ui::CreateNode(*practice, "Progress");
    strip = &stripObject.AddComponent<ProgressStrip>();
    GameObject& keysObject = Ui::CreateNode(*practice, "Piano");
    touch = &keysObject.AddComponent<PianoTouch>();
    // The touches are matched against the very keys the view lays out, so what is drawn and what
    // is played agree. The view has to exist first.
    touch->keys = &view->Keys();
    status = &Ui::CreateLabel(*practice, "Status", "", Theme::TYPE_CAPTION, Theme::TEXT_MUTED, {}, HorizontalAlignment::Right);
    hint = &Ui::CreateLabel(*practice, "Hint", "", Theme::TYPE_CAPTION, Theme::TEXT_MUTED);

    // The heading and the back button hang on the root, as they are needed in the list and while
    // loading too.
    heading = &Ui::CreateLabel(root, "Title", Text("learn_title"), Theme::TYPE_TITLE, Theme::TEXT);
    back = &Ui::CreateButton(root, "Back", Style({ 140, CONTROL_HEIGHT }), Ui::Key { "btn_back" });
    back->AddClickHandler(on([](LearnScreen& s) { s.StepBack(); }));
}

// Builds the results once and fills them after each attempt: FinishAttempt writes the four lines,
// the chart and the learnt line.
void LearnScreen::BuildResults()
{
    GameObject& root = GetGameObject();
    // Covers the whole screen and takes the touches, so the practice controls seen behind it
    // cannot be pressed.
    Panel& shield = Ui::CreatePanel(root, "Results", { BEYOND_ANY_SCREEN, 2 * HALF_HEIGHT }, Theme::SHADE);
    shield.SetBlocksTouches(true);
    results = &shield.GetGameObject();
    // Positions inside count from the middle of the box: at 760 high it reaches from 380 down to
    // -380, with the heading at 320 and the buttons at -300.
    resultsBox = &Ui::CreatePanel(*results, "Box", { Theme::CONTENT_WIDTH + 40, 760 }, Theme::POPUP_BOX, Theme::RADIUS_POPUP);
    GameObject& box = resultsBox->GetGameObject();
    Ui::CreateLabel(box, "Heading", Ui::Key { "learn_results" }, Theme::TYPE_TITLE, Theme::TEXT, { 0, 320 });
    // The heights of the four lines from the top. The first, the accuracy, is larger and in its
    // own colour, so it gets a wider gap below it.
    const float tops[4] = { 230, 150, 95, 40 };
    const float sizes[4] = { Theme::TYPE_DISPLAY, Theme::TYPE_CAPTION, Theme::TYPE_CAPTION, Theme::TYPE_CAPTION };
    for (int i = 0; i < 4; ++i) {
        resultsLines[i] = &Ui::CreateLabel(box, "Line" + std::to_string(i), "", sizes[i], i == 0 ? Theme::NEW_BEST : Theme::TEXT, { 0, tops[i] });
        resultsLines[i]->maxWidth = Theme::CONTENT_WIDTH; // a long line in a long language draws smaller, whole
    }
    Ui::CreateLabel(box, "History", Ui::Key { "learn_history" }, Theme::TYPE_CAPTION, Theme::TEXT_MUTED, { 0, -20 });
    GameObject& chartObject = Ui::CreateNode(box, "Chart", { 0, -110 });
    chart = &chartObject.AddComponent<AccuracyChart>();
    chart->size = { Theme::CONTENT_WIDTH - 20, 130 };
    // Stays empty unless this attempt is the one that makes the song count as learnt.
    learnedLine = &Ui::CreateLabel(box, "Learned", "", Theme::TYPE_CAPTION, Theme::DONE_STAMP, { 0, -200 });
    learnedLine->wrapWidth = Theme::CONTENT_WIDTH;
    const Handle<LearnScreen> self(this);
    Button& again = Ui::CreateButton(box, "Again", Style({ 190, Theme::BUTTON_HEIGHT }, Theme::BUTTON_PRIMARY, Theme::TYPE_BUTTON),
        Ui::Key { "learn_again" }, { -100, -300 });
    // Repeats the song with the same session, rewound, so the settings and the song are kept.
    again.AddClickHandler([self] {
        if (LearnScreen* s = self.Get()) {
            s->ShowStage(Stage::Practice);
            s->session->Restart();
        }
    });
    Button& done = Ui::CreateButton(box, "Done", Style({ 190, Theme::BUTTON_HEIGHT }, Theme::BUTTON_SECONDARY, Theme::TYPE_BUTTON),
        Ui::Key { "btn_back" }, { 100, -300 });
    done.AddClickHandler([self] {
        if (LearnScreen* s = self.Get())
            s->StepBack();
    });
}

// Places everything in a space of fixed height, from HALF_HEIGHT at the top to -HALF_HEIGHT at the
// bottom, whose width follows the screen's shape. It works down from the title through the
// controls and the strip and up from the hint, and the falling notes and the piano get what is
// left between.
void LearnScreen::Layout()
{
    const Vec2 screen = GetEngine().ScreenSize();
    // Remembered so that Update can tell when the size has changed.
    laidOutFor = screen;
    // A screen without height is taken as 9 to 16, which avoids a division by zero.
    halfWidth = HALF_HEIGHT * (screen.y > 0 ? screen.x / screen.y : 0.5625f);
    const bool wide = halfWidth >= 600;
    const float top = HALF_HEIGHT - MARGIN;
    // Positions are centres, so 70, half of the button's width of 140, puts its left edge one
    // margin in.
    back->GetTransform().SetLocalPosition({ -halfWidth + MARGIN + 70, top - CONTROL_HEIGHT / 2, 0 });
    // Centred on a wide screen; on a narrow one it takes the row beside the back button.
    const float headingLeft = -halfWidth + 2 * MARGIN + 140;
    heading->alignment = wide ? HorizontalAlignment::Center : HorizontalAlignment::Left;
    heading->GetTransform().SetLocalPosition({ wide ? 0 : headingLeft, top - CONTROL_HEIGHT / 2, 0 });
    // A centred heading gives up the button's width and three margins on both sides, though the
    // button stands on one only, so it stays centred without touching it. On a narrow screen the
    // text runs from beside the button to the right margin.
    heading->maxWidth = wide ? 2 * halfWidth - 2 * (140 + 3 * MARGIN) : halfWidth - MARGIN - headingLeft;
    heading->fontSize = wide ? Theme::TYPE_TITLE : Theme::TYPE_HEADING;
    status->GetTransform().SetLocalPosition({ halfWidth - MARGIN, top - CONTROL_HEIGHT - 20, 0 });
    loadingText->maxWidth = 2 * halfWidth - 2 * MARGIN;

    // The controls flow under the title; the split shows only when the tracks do not split the hands.
    std::vector<FlowItem> shown;
    for (const FlowItem& item : controls) {
        // The split is known by its first widget, as the items are copies and have no name.
        const bool isSplit = item.parts.front() == splitItem.parts.front();
        const bool wanted = !isSplit || (song && !song->handsFromTracks);
        // Set in both directions, so the split returns when a song without hands of its own
        // follows one that has them.
        for (GameObject* part : item.parts)
            part->SetActive(wanted);
        if (wanted)
            shown.push_back(item);
    }
    // The number of rows depends on the width, so the strip and the view start from the foot that
    // Flow reports.
    const float controlsFoot = Flow(shown, 2 * halfWidth - 2 * MARGIN, top - CONTROL_HEIGHT - 40, CONTROL_HEIGHT);
    const float stripTop = controlsFoot - MARGIN;
    // The rectangle's y is its lower edge, so the strip's height of 14 is taken off its top.
    const Rect stripArea { -halfWidth + MARGIN, stripTop - 14, 2 * halfWidth - 2 * MARGIN, 14 };
    strip->Layout(stripArea);

    const float hintHeight = 34;
    const float bottom = -HALF_HEIGHT + hintHeight;
    hint->GetTransform().SetLocalPosition({ 0, -HALF_HEIGHT + hintHeight / 2, 0 });
    hint->maxWidth = 2 * halfWidth - 2 * MARGIN;
    const float viewTop = stripArea.y - MARGIN;
    // Before a song is open, a middle range stands in, so the view and the keys still get a valid
    // layout.
    const KeyRange range = song ? RangeFor(song->lowest, song->highest) : RangeFor(48, 83);
    // The keys keep a piano's proportions as far as the height allows: about 5.5 widths high.
    float whiteWidth = (2 * halfWidth) / static_cast<float>(std::max(1, range.Count() * 7 / 12));
    // With white keys 34 wide the height would be 187, which a narrow screen cuts to 170 to leave
    // room for the falling notes.
    const float keyboardHeight = std::clamp(whiteWidth * 5.5f, 110.0f, wide ? 200.0f : 170.0f);
    const Rect area { -halfWidth, bottom, 2 * halfWidth, viewTop - bottom };
    view->Layout(area, keyboardHeight, range);
    // Covers the lowest keyboardHeight of the view's area, the same height the view was just given
    // for its keys.
    touch->Layout({ area.x, area.y, area.width, keyboardHeight });

    // Taking 300 off the full height leaves 200 above the list for the title and the prompt and
    // 100 below it; the minimum of 200 keeps the list usable.
    const float listHeight = std::max(200.0f, 2 * HALF_HEIGHT - 300);
    songList->SetViewportSize({ std::min(Theme::CONTENT_WIDTH * (wide ? 1.6f : 1.0f), 2 * halfWidth - 2 * MARGIN), listHeight });
    songList->GetTransform().SetLocalPosition({ 0, HALF_HEIGHT - 200 - listHeight / 2, 0 });
}

} // namespace Screen

} // namespace Velto::Learn
