#include "learn/screens/LearnScreen.h"

#include "content/AssetDownloader.h"
#include "content/LevelLoader.h"
#include "content/MidiPlayer.h"
#include "content/StoreDataModel.h"
#include "learn/model/AttemptHistory.h"
#include "learn/model/ComputerPiano.h"
#include "learn/model/PracticeSession.h"
#include "learn/screens/AccuracyChart.h"
#include "learn/screens/FallingNotesView.h"
#include "learn/screens/LearnAchievements.h"
#include "learn/screens/LearnText.h"
#include "learn/screens/PianoTouch.h"
#include "learn/screens/ProgressStrip.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioLibrary.h"
#include "platform/core/Log.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Singleton.h"
#include "platform/engine/TimelineSettings.h"
#include "platform/engine/WallClock.h"
#include "platform/midi/MidiError.h"
#include "platform/midiin/MidiInput.h"
#include "platform/render/Canvas.h"
#include "platform/render/Label.h"
#include "platform/ui/Button.h"
#include "platform/net/WebRequest.h"
#include "platform/ui/Localization.h"
#include "platform/ui/LocalizedLabel.h"
#include "platform/ui/Panel.h"
#include "platform/ui/ScrollList.h"
#include "platform/ui/Theme.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiEvents.h"
#include "platform/ui/Widgets.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>

namespace Velto::Learn {

using namespace Platform;
using Pellora::MidiPlayer;
using Pellora::SongDataModel;

namespace {

constexpr float HALF_HEIGHT = 480;
constexpr float MARGIN = Theme::SPACE_M;
constexpr float CONTROL_HEIGHT = 52;
constexpr float CONTROL_FONT = 21;
constexpr float STEP_WIDTH = 52; // the - and + buttons
constexpr int TEMPO_STEP = 5;
constexpr int ACCOMPANIMENT_STEP = 10;
// The metronome on the piano samples: a high, short key, the bar's first beat higher.
constexpr int CLICK_PITCH = 96;
constexpr int ACCENT_PITCH = 103;
constexpr float CLICK_VOLUME = 0.35f;

Ui::ButtonStyle Style(Vec2 size, Color color = Theme::BUTTON_SECONDARY, float font = CONTROL_FONT)
{
    Ui::ButtonStyle style;
    style.size = size;
    style.color = color;
    style.fontSize = font;
    style.cornerRadius = Theme::RADIUS_BUTTON / 2;
    return style;
}

Label* TextOf(Button& button)
{
    GameObject* text = button.GetGameObject().Find("text");
    return text ? text->GetComponent<Label>() : nullptr;
}

// One row of the flow the controls are laid out in: items side by side, wrapping to a new row
// when the width runs out, each row centred.
struct FlowItem {
    std::vector<GameObject*> parts; // laid out side by side, never split over two rows
    std::vector<float> widths;
    float Width() const
    {
        float sum = 0;
        for (const float w : widths)
            sum += w;
        return sum + Theme::SPACE_S * static_cast<float>(widths.size() - 1);
    }
};

float Flow(const std::vector<FlowItem>& items, float width, float top, float rowHeight)
{
    std::size_t first = 0;
    float y = top - rowHeight / 2;
    while (first < items.size()) {
        float used = items[first].Width();
        std::size_t last = first + 1;
        while (last < items.size() && used + Theme::SPACE_S * 2 + items[last].Width() <= width)
            used += Theme::SPACE_S * 2 + items[last++].Width();
        float x = -used / 2;
        for (std::size_t i = first; i < last; ++i)
            for (std::size_t p = 0; p < items[i].parts.size(); ++p) {
                items[i].parts[p]->GetTransform().SetLocalPosition({ x + items[i].widths[p] / 2, y, 0 });
                x += items[i].widths[p] + (p + 1 < items[i].parts.size() ? Theme::SPACE_S : Theme::SPACE_S * 2);
            }
        first = last;
        y -= rowHeight + Theme::SPACE_S;
    }
    return y + rowHeight / 2; // the foot of the last row
}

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
    std::stable_sort(songs.begin(), songs.end(), [](const SongDataModel& a, const SongDataModel& b) { return a.ID < b.ID; });
    return songs;
}

// The screen's state and its whole flow. Lives on the scene's root with everything it made, so
// the raw pointers to its own widgets below stay valid as long as it does.
class LearnScreen final : public Component {
public:
    LearnRequest request;
    LearnHooks hooks;

    void Start() override;
    void Update() override;
    const char* TypeName() const override { return "LearnScreen"; }

private:
    enum class Stage { List, Loading, Practice, Results };

    void BuildList();
    void BuildPractice();
    void BuildResults();
    void Layout();
    void ShowStage(Stage next);

    void OpenCatalogSong(const SongDataModel& song);
    void OpenFile(const std::filesystem::path& file, int track);
    void Begin(const std::vector<std::uint8_t>* bytes, const std::filesystem::path* file, int track, std::string title, std::string key,
        std::string storeId);
    void NewSession();
    void SaveChoices();
    void RefreshControls();

    void ReadShortcuts();
    void PlayFrame();
    void FinishAttempt();
    void StepBack();
    std::string Text(const char* key) const { return Localization::Of(GetEngine()).Get(key); }

    Stage stage { Stage::List };
    Vec2 laidOutFor;
    float halfWidth { 270 };

    // The song under practice and its session.
    std::unique_ptr<LearnSong> song;
    std::unique_ptr<PracticeSession> session;
    PracticeSettings settings;
    bool showNames { false };
    ComputerPiano piano;
    std::string songKey;
    std::string storeId; // catalog songs only
    std::string title;
    int loadSerial { 0 };
    std::vector<MidiNoteEvent> keyNotes; // the computer keys' notes of a frame, room kept

    // Widgets, all under root.
    GameObject* list { nullptr };
    ScrollList* songList { nullptr };
    std::vector<SongDataModel> catalog;
    GameObject* practice { nullptr };
    GameObject* results { nullptr };
    Label* heading { nullptr };
    Label* status { nullptr };
    Label* hint { nullptr };
    Label* loadingText { nullptr };
    Button* back { nullptr };
    Button* mode { nullptr };
    Button* hands { nullptr };
    Button* otherHand { nullptr };
    Button* restart { nullptr };
    Toggle* metronome { nullptr };
    Toggle* names { nullptr };
    Label* tempo { nullptr };
    Label* accompaniment { nullptr };
    Label* split { nullptr };
    std::vector<FlowItem> controls;
    FlowItem splitItem;
    FallingNotesView* view { nullptr };
    ProgressStrip* strip { nullptr };
    PianoTouch* touch { nullptr };
    Panel* resultsBox { nullptr };
    Label* resultsLines[4] {};
    AccuracyChart* chart { nullptr };
    Label* learnedLine { nullptr };
};

void LearnScreen::Start()
{
    Engine& engine = GetEngine();
    if (!Localization::Of(engine).Loaded())
        Localization::Of(engine).LoadShipped();
    Singleton<MidiPlayer>::Instance().Initialize();
    const Preferences& prefs = engine.Prefs();
    settings.mode = static_cast<PracticeMode>(std::clamp(prefs.GetInt(PREF_LEARN_MODE, 0), 0, 2));
    settings.tempoPercent = std::clamp(prefs.GetInt(PREF_LEARN_TEMPO, PracticeSettings::FULL_TEMPO_PERCENT), PracticeSettings::MIN_TEMPO_PERCENT,
        PracticeSettings::MAX_TEMPO_PERCENT);
    settings.hands = static_cast<HandChoice>(std::clamp(prefs.GetInt(PREF_LEARN_HANDS, 0), 0, 2));
    settings.otherHand = static_cast<OtherHand>(std::clamp(prefs.GetInt(PREF_LEARN_OTHER_HAND, 0), 0, 1));
    settings.metronome = prefs.GetInt(PREF_LEARN_METRONOME, 0) != 0;
    settings.accompanimentVolume = std::clamp(prefs.GetInt(PREF_LEARN_ACCOMPANIMENT, 60), 0, 100) / 100.0f;
    settings.calibrationSeconds = TimelineSettings::OffsetMs(prefs) / 1000.0;
    showNames = prefs.GetInt(PREF_LEARN_NAMES, 0) != 0;
    keyNotes.reserve(16);

    BuildList();
    BuildPractice();
    BuildResults();
    Layout();
    if (!request.file.empty())
        OpenFile(request.file, request.track);
    else if (!request.catalogStoreId.empty()) {
        const auto found = std::find_if(catalog.begin(), catalog.end(), [&](const SongDataModel& s) { return s.storeID == request.catalogStoreId; });
        if (found != catalog.end())
            OpenCatalogSong(*found);
        else
            ShowStage(Stage::List);
    } else {
        ShowStage(Stage::List);
    }
}

void LearnScreen::BuildList()
{
    GameObject& root = GetGameObject();
    list = &Ui::CreateNode(root, "SongList");
    catalog = CatalogSongs(GetEngine());
    Ui::CreateLabel(*list, "Choose", Ui::Key { "learn_choose" }, Theme::TYPE_BODY, Theme::TEXT_MUTED, { 0, HALF_HEIGHT - 150 })
        .GetGameObject()
        .GetComponent<Label>()
        ->wrapWidth
        = Theme::CONTENT_WIDTH;
    songList = &Ui::CreateScrollList(*list, "Songs", { Theme::CONTENT_WIDTH, 600 }, Theme::BUTTON_HEIGHT + Theme::SPACE_S, { 0, -70 });
    const Handle<LearnScreen> self(this);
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
                double best = -1;
                for (const Attempt& attempt : attempts)
                    best = std::max(best, attempt.accuracyPercent);
                if (best >= 0)
                    text->text += "  \u00B7  " + screen->Text("learn_best") + " " + LearnText::Percent(best);
                text->maxWidth = Theme::CONTENT_WIDTH - 2 * Theme::SPACE_M;
            }
            button->RemoveAllClickHandlers();
            button->AddClickHandler([self, index] {
                if (LearnScreen* live = self.Get())
                    live->OpenCatalogSong(live->catalog[static_cast<std::size_t>(index)]);
            });
        });
    songList->SetCount(static_cast<int>(catalog.size()));
    loadingText = &Ui::CreateLabel(root, "Loading", "", Theme::TYPE_BODY, Theme::TEXT, { 0, 0 });
}

void LearnScreen::BuildPractice()
{
    GameObject& root = GetGameObject();
    practice = &Ui::CreateNode(root, "Practice");
    const Handle<LearnScreen> self(this);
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

    mode = &button("Mode", 200, [](LearnScreen& s) {
        s.settings.mode = static_cast<PracticeMode>((static_cast<int>(s.settings.mode) + 1) % 3);
        s.NewSession();
    });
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
    otherHand = &button("OtherHand", 230, [](LearnScreen& s) {
        s.settings.otherHand = s.settings.otherHand == OtherHand::Played ? OtherHand::Silent : OtherHand::Played;
        if (s.session)
            s.session->SetOtherHand(s.settings.otherHand);
        s.SaveChoices();
    });
    metronome = &Ui::CreateToggle(*practice, "Metronome", Style({ 180, CONTROL_HEIGHT }), Ui::Key { "learn_metronome" });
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
    Button& splitDown = button("SplitDown", STEP_WIDTH, [](LearnScreen& s) {
        if (s.song && !s.song->handsFromTracks) {
            AssignHands(*s.song, std::max(LOWEST_PIANO_KEY, s.song->splitNote - 1));
            s.NewSession();
        }
    });
    split = &label("Split", 130);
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
    for (Button* step : { &slower, &quieter, &splitDown })
        if (Label* text = TextOf(*step))
            text->text = "-";
    for (Button* step : { &faster, &louder, &splitUp })
        if (Label* text = TextOf(*step))
            text->text = "+";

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
    splitItem = controls[7];

    GameObject& viewObject = Ui::CreateNode(*practice, "FallingNotes");
    view = &viewObject.AddComponent<FallingNotesView>();
    GameObject& stripObject = Ui::CreateNode(*practice, "Progress");
    strip = &stripObject.AddComponent<ProgressStrip>();
    GameObject& keysObject = Ui::CreateNode(*practice, "Piano");
    touch = &keysObject.AddComponent<PianoTouch>();
    touch->keys = &view->Keys();
    status = &Ui::CreateLabel(*practice, "Status", "", Theme::TYPE_CAPTION, Theme::TEXT_MUTED, {}, HorizontalAlignment::Right);
    hint = &Ui::CreateLabel(*practice, "Hint", "", Theme::TYPE_CAPTION, Theme::TEXT_MUTED);

    heading = &Ui::CreateLabel(root, "Title", Text("learn_title"), Theme::TYPE_TITLE, Theme::TEXT);
    back = &Ui::CreateButton(root, "Back", Style({ 140, CONTROL_HEIGHT }), Ui::Key { "btn_back" });
    back->AddClickHandler(on([](LearnScreen& s) { s.StepBack(); }));
}

void LearnScreen::BuildResults()
{
    GameObject& root = GetGameObject();
    Panel& shield = Ui::CreatePanel(root, "Results", { 4000, 2 * HALF_HEIGHT }, Color::FromRgb(0x000000, 0.6f));
    shield.SetBlocksTouches(true);
    results = &shield.GetGameObject();
    resultsBox = &Ui::CreatePanel(*results, "Box", { Theme::CONTENT_WIDTH + 40, 760 }, Theme::POPUP_BOX, Theme::RADIUS_POPUP);
    GameObject& box = resultsBox->GetGameObject();
    Ui::CreateLabel(box, "Heading", Ui::Key { "learn_results" }, Theme::TYPE_TITLE, Theme::TEXT, { 0, 320 });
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
    learnedLine = &Ui::CreateLabel(box, "Learned", "", Theme::TYPE_CAPTION, Theme::DONE_STAMP, { 0, -200 });
    learnedLine->wrapWidth = Theme::CONTENT_WIDTH;
    const Handle<LearnScreen> self(this);
    Button& again = Ui::CreateButton(box, "Again", Style({ 190, Theme::BUTTON_HEIGHT }, Theme::BUTTON_PRIMARY, Theme::TYPE_BUTTON),
        Ui::Key { "learn_again" }, { -100, -300 });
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

void LearnScreen::Layout()
{
    const Vec2 screen = GetEngine().ScreenSize();
    laidOutFor = screen;
    halfWidth = HALF_HEIGHT * (screen.y > 0 ? screen.x / screen.y : 0.5625f);
    const bool wide = halfWidth >= 600;
    const float top = HALF_HEIGHT - MARGIN;
    back->GetTransform().SetLocalPosition({ -halfWidth + MARGIN + 70, top - CONTROL_HEIGHT / 2, 0 });
    // Centred on a wide screen; on a narrow one it takes the row beside the back button.
    const float headingLeft = -halfWidth + 2 * MARGIN + 140;
    heading->alignment = wide ? HorizontalAlignment::Center : HorizontalAlignment::Left;
    heading->GetTransform().SetLocalPosition({ wide ? 0 : headingLeft, top - CONTROL_HEIGHT / 2, 0 });
    heading->maxWidth = wide ? 2 * halfWidth - 2 * (140 + 3 * MARGIN) : halfWidth - MARGIN - headingLeft;
    heading->fontSize = wide ? Theme::TYPE_TITLE : Theme::TYPE_HEADING;
    status->GetTransform().SetLocalPosition({ halfWidth - MARGIN, top - CONTROL_HEIGHT - 20, 0 });
    loadingText->maxWidth = 2 * halfWidth - 2 * MARGIN;

    // The controls flow under the title; the split shows only when the tracks do not split the hands.
    std::vector<FlowItem> shown;
    for (const FlowItem& item : controls) {
        const bool isSplit = item.parts.front() == splitItem.parts.front();
        const bool wanted = !isSplit || (song && !song->handsFromTracks);
        for (GameObject* part : item.parts)
            part->SetActive(wanted);
        if (wanted)
            shown.push_back(item);
    }
    const float controlsFoot = Flow(shown, 2 * halfWidth - 2 * MARGIN, top - CONTROL_HEIGHT - 40, CONTROL_HEIGHT);
    const float stripTop = controlsFoot - MARGIN;
    const Rect stripArea { -halfWidth + MARGIN, stripTop - 14, 2 * halfWidth - 2 * MARGIN, 14 };
    strip->Layout(stripArea);

    const float hintHeight = 34;
    const float bottom = -HALF_HEIGHT + hintHeight;
    hint->GetTransform().SetLocalPosition({ 0, -HALF_HEIGHT + hintHeight / 2, 0 });
    hint->maxWidth = 2 * halfWidth - 2 * MARGIN;
    const float viewTop = stripArea.y - MARGIN;
    const KeyRange range = song ? RangeFor(song->lowest, song->highest) : RangeFor(48, 83);
    // The keys keep a piano's proportions as far as the height allows: about 5.5 widths high.
    float whiteWidth = (2 * halfWidth) / static_cast<float>(std::max(1, range.Count() * 7 / 12));
    const float keyboardHeight = std::clamp(whiteWidth * 5.5f, 110.0f, wide ? 200.0f : 170.0f);
    const Rect area { -halfWidth, bottom, 2 * halfWidth, viewTop - bottom };
    view->Layout(area, keyboardHeight, range);
    touch->Layout({ area.x, area.y, area.width, keyboardHeight });

    const float listHeight = std::max(200.0f, 2 * HALF_HEIGHT - 300);
    songList->SetViewportSize({ std::min(Theme::CONTENT_WIDTH * (wide ? 1.6f : 1.0f), 2 * halfWidth - 2 * MARGIN), listHeight });
    songList->GetTransform().SetLocalPosition({ 0, HALF_HEIGHT - 200 - listHeight / 2, 0 });
}

void LearnScreen::ShowStage(Stage next)
{
    // Back on the list, the rows show the attempts just made.
    if (next == Stage::List && stage != Stage::List)
        songList->RefreshRows();
    stage = next;
    list->SetActive(stage == Stage::List);
    practice->SetActive(stage == Stage::Practice || stage == Stage::Results);
    results->SetActive(stage == Stage::Results);
    loadingText->GetGameObject().SetActive(stage == Stage::Loading);
    if (stage == Stage::List)
        heading->text = Text("learn_title");
    else
        heading->text = title;
}

void LearnScreen::OpenCatalogSong(const SongDataModel& catalogSong)
{
    ShowStage(Stage::Loading);
    loadingText->text = Text("learn_loading");
    title = Text(catalogSong.name.c_str());
    const int serial = ++loadSerial;
    const Handle<LearnScreen> self(this);
    auto current = [self, serial]() -> LearnScreen* {
        LearnScreen* screen = self.Get();
        return screen && screen->loadSerial == serial ? screen : nullptr;
    };
    Pellora::AssetDownloader& downloads = Pellora::AssetDownloader::Instance();
    if (!downloads.IsInitialized())
        downloads.Initialize();
    const std::string name = title, id = catalogSong.storeID;
    downloads.DownloadAndCacheAsset(
        catalogSong.songURL, catalogSong.version, {},
        [current, name](const std::string& error) {
            if (LearnScreen* screen = current()) {
                Log::Warning("Cannot download " + name + " to learn it: " + error);
                screen->loadingText->text = screen->Text("learn_cannot_open") + ": " + name;
            }
        },
        [current, name, id](const WebRequest& done) {
            if (LearnScreen* screen = current())
                screen->Begin(&done.Bytes(), nullptr, -1, name, AttemptHistory::CatalogKey(id), id);
        },
        true, Pellora::LevelLoader::SONG_DOWNLOAD_TIMEOUT);
}

void LearnScreen::OpenFile(const std::filesystem::path& file, int track)
{
    ShowStage(Stage::Loading);
    Begin(nullptr, &file, track, file.stem().string(), AttemptHistory::FileKey(file), "");
}

void LearnScreen::Begin(const std::vector<std::uint8_t>* bytes, const std::filesystem::path* file, int track, std::string songTitle, std::string key,
    std::string catalogId)
{
    LearnSongOptions options;
    options.track = track;
    try {
        const Midi::MidiFile midi = bytes ? Midi::MidiFile(std::span<const std::uint8_t>(*bytes)) : Midi::MidiFile::Read(*file);
        auto made = std::make_unique<LearnSong>(MakeLearnSong(midi, options));
        if (made->PartNoteCount() == 0)
            throw Midi::MidiError("the song has no notes to play");
        song = std::move(made);
    } catch (const std::exception& error) {
        Log::Error("Cannot learn " + songTitle + ": " + error.what());
        ShowStage(Stage::Loading);
        loadingText->text = Text("learn_cannot_open") + ": " + songTitle;
        return;
    }
    song->title = songTitle;
    title = std::move(songTitle);
    songKey = std::move(key);
    storeId = std::move(catalogId);
    Log::Info("Learning " + title + ": " + std::to_string(song->PartNoteCount()) + " notes to play, " + std::to_string(song->bars.size()) + " bars");
    NewSession();
    ShowStage(Stage::Practice);
}

void LearnScreen::NewSession()
{
    if (!song)
        return;
    session = std::make_unique<PracticeSession>(*song, settings);
    // The session the view and the strip read is replaced: they are told at once, in this frame.
    view->session = session.get();
    strip->session = session.get();
    SaveChoices();
    Layout();
}

void LearnScreen::SaveChoices()
{
    Preferences& prefs = GetEngine().Prefs();
    prefs.SetInt(PREF_LEARN_MODE, static_cast<int>(settings.mode));
    prefs.SetInt(PREF_LEARN_TEMPO, settings.tempoPercent);
    prefs.SetInt(PREF_LEARN_HANDS, static_cast<int>(settings.hands));
    prefs.SetInt(PREF_LEARN_OTHER_HAND, static_cast<int>(settings.otherHand));
    prefs.SetInt(PREF_LEARN_METRONOME, settings.metronome ? 1 : 0);
    prefs.SetInt(PREF_LEARN_NAMES, showNames ? 1 : 0);
    prefs.SetInt(PREF_LEARN_ACCOMPANIMENT, static_cast<int>(std::lround(settings.accompanimentVolume * 100)));
    RefreshControls();
}

void LearnScreen::RefreshControls()
{
    const char* modeKeys[] = { "learn_mode_wait", "learn_mode_play", "learn_mode_listen" };
    const char* handKeys[] = { "learn_hands_both", "learn_hands_left", "learn_hands_right" };
    if (Label* text = TextOf(*mode))
        text->text = Text(modeKeys[static_cast<int>(settings.mode)]);
    if (Label* text = TextOf(*hands))
        text->text = Text(handKeys[static_cast<int>(settings.hands)]);
    if (Label* text = TextOf(*restart))
        text->text = Text("learn_restart");
    if (Label* text = TextOf(*otherHand))
        text->text = Text(settings.otherHand == OtherHand::Played ? "learn_other_played" : "learn_other_silent");
    tempo->text = Text("learn_tempo") + " " + std::to_string(settings.tempoPercent) + "%";
    accompaniment->text = Text("learn_accompaniment") + " " + std::to_string(static_cast<int>(std::lround(settings.accompanimentVolume * 100))) + "%";
    if (song)
        split->text = Text("learn_split") + " " + std::string(NoteName(song->splitNote)) + std::to_string(OctaveOf(song->splitNote));
    view->showNoteNames = showNames;
}

void LearnScreen::StepBack()
{
    if (stage == Stage::Results) {
        ShowStage(Stage::Practice);
        session->Restart();
        return;
    }
    if ((stage == Stage::Practice || stage == Stage::Loading) && request.file.empty() && request.catalogStoreId.empty()) {
        ++loadSerial; // a download under way is no longer wanted
        session.reset();
        view->session = nullptr;
        strip->session = nullptr;
        ShowStage(Stage::List);
        return;
    }
    if (hooks.leave) {
        auto leave = std::move(hooks.leave);
        hooks.leave = nullptr;
        leave(); // loads the next scene at the end of the frame, which destroys this one
    }
}

void LearnScreen::ReadShortcuts()
{
    Input& input = GetEngine().GetInput();
    if (input.TakeBackKey()) {
        StepBack();
        return;
    }
    // A file dropped on the window is the next song to learn; Back then returns to the list.
    if (!input.DroppedFiles().empty()) {
        const std::filesystem::path dropped = input.DroppedFiles().back();
        Log::Info("Learning the dropped file " + dropped.filename().string());
        ++loadSerial;
        // The song asked for is replaced: Back from the dropped one goes to the list.
        request.file.clear();
        request.catalogStoreId.clear();
        OpenFile(dropped, -1);
        return;
    }
    if (stage != Stage::Practice || !session)
        return;
    for (const KeyEvent& key : input.KeyEvents()) {
        if (!key.pressed)
            continue;
        if (key.name == "[")
            session->MarkLoopStart();
        else if (key.name == "]")
            session->MarkLoopEnd();
        else if (key.name == "Backspace")
            session->ClearLoop();
        else if (key.name == "-" || key.name == "=") {
            settings.tempoPercent = std::clamp(settings.tempoPercent + (key.name == "-" ? -TEMPO_STEP : TEMPO_STEP),
                PracticeSettings::MIN_TEMPO_PERCENT, PracticeSettings::MAX_TEMPO_PERCENT);
            session->SetTempoPercent(settings.tempoPercent);
            SaveChoices();
        }
    }
}

void LearnScreen::PlayFrame()
{
    Engine& engine = GetEngine();
    session->Advance(engine.GetTime().unscaledDeltaTime);
    if (const MidiInput* midi = MidiInput::Find(engine)) {
        if (const std::optional<bool> pedal = midi->PedalThisFrame())
            session->SetPedal(*pedal);
        session->Feed(midi->NotesThisFrame());
    }
    keyNotes.clear();
    for (const KeyEvent& key : engine.GetInput().KeyEvents())
        if (const auto note = piano.Translate(key.name, key.pressed))
            keyNotes.push_back(*note);
    session->Feed(keyNotes);
    session->Feed(touch->Pending());
    touch->Pending().clear();

    MidiPlayer& player = Singleton<MidiPlayer>::Instance();
    for (const SoundEvent& sound : session->Sounds()) {
        if (sound.kind == SoundKind::Note)
            player.PlayPianoNote(sound.pitch, sound.volume);
        else
            player.PlayPianoNote(sound.kind == SoundKind::AccentClick ? ACCENT_PITCH : CLICK_PITCH, CLICK_VOLUME);
    }
    if (session->Finished())
        FinishAttempt();
}

void LearnScreen::FinishAttempt()
{
    const PracticeResult result = session->Result();
    const std::filesystem::path file = AttemptHistory::PathFor(GetEngine().DataPath(), songKey);
    std::vector<Attempt> before = AttemptHistory::Load(file);
    const bool learnedBefore = std::any_of(before.begin(), before.end(), CountsAsLearned);
    Attempt attempt;
    attempt.unixSeconds = static_cast<std::int64_t>(Utils::WallClock::Current().UnixNow());
    attempt.mode = settings.mode;
    attempt.tempoPercent = settings.tempoPercent;
    attempt.hands = settings.hands;
    attempt.accuracyPercent = std::round(result.AccuracyPercent() * 10) / 10;
    const bool graded = settings.mode != PracticeMode::Listen && result.notes > 0;
    if (graded) {
        AttemptHistory::Append(file, attempt);
        before.push_back(attempt);
    }
    const bool learnedNow = graded && CountsAsLearned(attempt) && !learnedBefore;
    if (learnedNow && !storeId.empty()) {
        Log::Info("Learnt the catalog song " + storeId);
        CountLearnedSong(GetEngine());
    }
    resultsLines[0]->text = graded ? LearnText::Percent(result.AccuracyPercent()) : Text("learn_mode_listen");
    resultsLines[1]->text = LearnText::Counts(Localization::Of(GetEngine()), result);
    resultsLines[2]->text = LearnText::Timing(Localization::Of(GetEngine()), result);
    resultsLines[3]->text = LearnText::HardestBars(Localization::Of(GetEngine()), result);
    chart->attempts = std::move(before);
    learnedLine->text = learnedNow ? Text("learn_learned") : "";
    ShowStage(Stage::Results);
}

void LearnScreen::Update()
{
    if (GetEngine().ScreenSize() != laidOutFor)
        Layout();
    ReadShortcuts();
    if (stage != Stage::Practice || !session)
        return;
    const bool midiKeyboard = [&] {
        const MidiInput* midi = MidiInput::Find(GetEngine());
        return midi && !midi->OpenDevices().empty();
    }();
    view->computerKeysBase = midiKeyboard ? -1 : piano.BaseNote();
    if (!Singleton<MidiPlayer>::Instance().IsInitialized()) {
        status->text = Text("loading");
        return;
    }
    PlayFrame();
    if (stage != Stage::Practice)
        return;
    status->text = session->Waiting() ? Text("learn_waiting") : LearnText::Clock(std::min(session->Now(), song->length), song->length);
    hint->text = Text(midiKeyboard ? "learn_midi_hint" : "learn_keys_hint");
}

} // namespace

void RegisterLearn(Engine& engine, LearnRequest request, LearnHooks hooks)
{
    if (!engine.GetService<AudioDevice>())
        AttachAudio(engine, {});
    engine.RegisterScene(LEARN_SCENE, [request = std::move(request), hooks = std::move(hooks)](Engine& current) {
        GameObject& backdrop = current.CreateObject("Backdrop");
        Camera& background = backdrop.AddComponent<Camera>();
        background.backgroundColor = Theme::BACKGROUND;
        background.cullingMask = 0;
        Camera& canvas = CreateCanvasCamera(current);
        canvas.GetGameObject().SetParent(&backdrop, false);
        UiEvents::Of(current).SetCamera(&canvas);
        GameObject& root = Ui::CreateRoot(current, LEARN_SCENE);
        LearnScreen& screen = root.AddComponent<LearnScreen>();
        screen.request = request;
        screen.hooks = hooks;
    });
}

void OpenLearn(Engine& engine, LearnRequest request, LearnHooks hooks)
{
    RegisterLearn(engine, std::move(request), std::move(hooks));
    engine.LoadScene(LEARN_SCENE);
}

} // namespace Velto::Learn
