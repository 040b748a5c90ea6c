// The settings screen's layout: the title, then the rows of the four groups in a scrolling list
// between the menu bar's top and bottom bars.

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Canvas.h"
#include "platform/render/Label.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasShape.h"
#include "platform/ui/LocalizedLabel.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Theme.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/Widgets.h"
#include "tilegame/screens/progress/ScreenParts.h"
#include "tilegame/screens/menus/KeyBindingRow.h"
#include "tilegame/screens/menus/SettingRowList.h"
#include "tilegame/screens/menus/SettingSceneController.h"
#include "tilegame/screens/menus/SmallComponents.h"
#include "tilegame/screens/progress/ScreenParts.h"
#include "tilegame/screens/progress/ScreenSlide.h"

namespace Velto::Pellora {

using namespace Platform;

namespace {

// As wide as the narrowest window (9:19.5) lets a row be; its controls big enough to hit.
constexpr float NARROW_ROW_WIDTH = Theme::CONTENT_WIDTH + 10;
constexpr float ROW_HEIGHT = Theme::MIN_TARGET + 14;
constexpr float ROW_SPACING = 8;
constexpr float ROW_PADDING = 20;
// Between the title and the menu bar's bottom bar.
constexpr float LIST_HEIGHT = 660;
constexpr Vec2 LIST_POSITION { 0, -45 };
constexpr float KEY_SLOT_SIZE = Theme::MIN_TARGET;
constexpr float KEY_SLOT_STEP = Theme::MIN_TARGET + 4;
constexpr Vec2 SWITCH_TRACK { 64, 34 };
constexpr float SWITCH_KNOB = 26;
constexpr float TOGGLE_WIDTH = 170;
// Beside the key slots, room for a two-line caption in every language at the largest text.
constexpr float MIN_KEYS_CAPTION_WIDTH = 200;

Ui::ButtonStyle SmallButton(float width, float height = Theme::MIN_TARGET)
{
    Ui::ButtonStyle style;
    style.size = { width, height };
    style.fontSize = Theme::TYPE_BODY;
    style.cornerRadius = 14;
    return style;
}

template<typename Call>
void OnClick(Button& button, Handle<SettingSceneController> self, Call call)
{
    button.AddClickHandler([self, call] {
        if (SettingSceneController* settings = self.Get())
            call(*settings);
    });
}

template<typename Call>
void OnToggle(Toggle& toggle, Handle<SettingSceneController> self, Call call)
{
    toggle.AddValueChangedHandler([self, call](bool on) {
        if (SettingSceneController* settings = self.Get())
            call(*settings, on);
    });
}

// The rows of one screen, built top to bottom into the list.
class RowBuilder {
public:
    RowBuilder(SettingRowList& list, Handle<SettingSceneController> self, float width) : list(list), self(self), width(width) {}

    float Left() const { return -width / 2 + ROW_PADDING; }
    float Right() const { return width / 2 - ROW_PADDING; }

    void Header(const char* name, const char* key)
    {
        GameObject& row = list.AddRow(name);
        Label& label = ScreenParts::KeyLabel(row, "Caption", key, Theme::TYPE_CAPTION, Theme::STAR_ON, { Left() - 8, -ROW_HEIGHT / 2 + 16 },
            HorizontalAlignment::Left);
        label.maxWidth = width;
    }

    // A row: its caption on the left (over a line of detail when asked; none without a key), the
    // controls the caller adds on the right, up to `captionWidth` from the left edge.
    GameObject& Row(const char* name, const char* captionKey, float captionWidth = 250, Label** detail = nullptr)
    {
        GameObject& row = list.AddRow(name);
        Panel& panel = Ui::CreatePanel(row, "Panel", { width, ROW_HEIGHT }, Theme::ROW, Theme::RADIUS_CARD);
        GameObject& box = panel.GetGameObject();
        if (captionKey) {
            Label& caption = ScreenParts::KeyLabel(box, "Caption", captionKey, Theme::TYPE_BODY, Theme::TEXT, { Left(), detail ? 13.0f : 0.0f },
                HorizontalAlignment::Left);
            caption.maxWidth = captionWidth;
        }
        if (detail) {
            *detail = &Ui::CreateLabel(box, "Detail", std::string(), Theme::TYPE_FINE, Theme::TEXT_MUTED, { Left(), -17 }, HorizontalAlignment::Left);
            (*detail)->maxWidth = captionWidth;
        }
        return box;
    }

    Toggle& ToggleRow(const char* name, const char* captionKey, Handle<Toggle>& field)
    {
        GameObject& row = Row(name, captionKey, width - TOGGLE_WIDTH - 50);
        // A quiet button, so the switch on it carries the state.
        Ui::ButtonStyle style = SmallButton(TOGGLE_WIDTH);
        style.color = Theme::BUTTON_SECONDARY;
        Toggle& toggle = Ui::CreateToggle(row, "Toggle", style, Ui::Key { "setting_on" }, { Right() - TOGGLE_WIDTH / 2, 0 });
        toggle.SetCaptionKeys("setting_on", "setting_off");
        AddSwitch(toggle);
        field = &toggle;
        return toggle;
    }

    // On and off told apart by more than the word: a switch beside it, its light knob at the left
    // on a dark track while off, its dark knob at the right on a gold track while on (the mark).
    static void AddSwitch(Toggle& toggle)
    {
        GameObject& object = toggle.GetGameObject();
        constexpr float switchX = TOGGLE_WIDTH / 2 - Theme::SPACE_M - SWITCH_TRACK.x / 2;
        constexpr float knobShift = (SWITCH_TRACK.x - SWITCH_KNOB) / 2 - 4;
        if (GameObject* text = object.Find("text")) {
            text->GetTransform().SetLocalPosition({ -SWITCH_TRACK.x / 2 - Theme::SPACE_S / 2, 0, 0 });
            if (Label* label = text->GetComponent<Label>())
                label->maxWidth = TOGGLE_WIDTH - SWITCH_TRACK.x - 2 * Theme::SPACE_M - Theme::SPACE_S;
        }
        GameObject& off = Ui::CreatePanel(object, "SwitchOff", SWITCH_TRACK, Theme::BACKGROUND, SWITCH_TRACK.y / 2, { switchX, 0 }).GetGameObject();
        Ui::CreatePanel(off, "Knob", { SWITCH_KNOB, SWITCH_KNOB }, Theme::TEXT_MUTED, SWITCH_KNOB / 2, { -knobShift, 0 });
        GameObject& on = Ui::CreatePanel(object, "SwitchOn", SWITCH_TRACK, Theme::STAR_ON, SWITCH_TRACK.y / 2, { switchX, 0 }).GetGameObject();
        Ui::CreatePanel(on, "Knob", { SWITCH_KNOB, SWITCH_KNOB }, Theme::BANNER_TEXT, SWITCH_KNOB / 2, { knobShift, 0 });
        if (GameObject* underline = toggle.Mark())
            underline->SetActive(false);
        toggle.SetMark(&on);
    }

    // − value +, for a setting of a few steps.
    template<typename Call>
    void StepperRow(const char* name, const char* captionKey, Handle<Label>& value, Call step)
    {
        constexpr float button = Theme::MIN_TARGET;
        constexpr float valueWidth = 76;
        GameObject& row = Row(name, captionKey, width - 2 * button - valueWidth - 50);
        OnClick(Ui::CreateButton(row, "Lower", SmallButton(button), "\u2212", { Right() - 1.5f * button - valueWidth, 0 }), self,
            [step](SettingSceneController& s) { step(s, -1); });
        value = &Ui::CreateLabel(row, "Value", std::string(), Theme::TYPE_BODY, Theme::TEXT, { Right() - button - valueWidth / 2, 0 });
        value.Get()->maxWidth = valueWidth - Theme::SPACE_S;
        OnClick(Ui::CreateButton(row, "Raise", SmallButton(button), "+", { Right() - button / 2, 0 }), self,
            [step](SettingSceneController& s) { step(s, 1); });
    }

    // The four slots and their caption, which takes two lines beside them on a wide window and,
    // where they leave it too little room (a narrow one), a row of its own above them. What the
    // slots do is told in a note row of its own (KeysNote).
    KeyBindingRow& KeysRow(const char* name, const char* captionKey, KeyGame game)
    {
        const float slotsLeft = Right() - KEY_SLOT_STEP * (KeyBindingRow::SLOTS - 1) - KEY_SLOT_SIZE;
        const float captionWidth = slotsLeft - Left() - 10;
        const bool besideSlots = captionWidth >= MIN_KEYS_CAPTION_WIDTH;
        if (!besideSlots) {
            GameObject& above = list.AddRow(std::string(name) + "Caption");
            ScreenParts::KeyLabel(above, "Caption", captionKey, Theme::TYPE_BODY, Theme::TEXT, { Left(), -ROW_HEIGHT / 2 + 24 },
                HorizontalAlignment::Left)
                .maxWidth
                = width - 2 * ROW_PADDING;
        }
        GameObject& row = Row(name, besideSlots ? captionKey : nullptr, captionWidth);
        if (Label* caption = besideSlots ? row.Find("Caption")->GetComponent<Label>() : nullptr) {
            caption->maxWidth = 0;
            caption->wrapWidth = captionWidth - Theme::SPACE_S;
            caption->GetGameObject().AddComponent<TextFit>().box = { captionWidth, ROW_HEIGHT - Theme::SPACE_S };
        }
        KeyBindingRow& keys = row.AddComponent<KeyBindingRow>();
        keys.game = game;
        for (int slot = 0; slot < KeyBindingRow::SLOTS; ++slot) {
            const float x = Right() - KEY_SLOT_SIZE / 2 - KEY_SLOT_STEP * static_cast<float>(KeyBindingRow::SLOTS - 1 - slot);
            Ui::ButtonStyle style = SmallButton(KEY_SLOT_SIZE, KEY_SLOT_SIZE);
            style.fontSize = Theme::TYPE_CAPTION;
            style.color = Theme::BUTTON_SECONDARY;
            Button& button = Ui::CreateButton(row, "Key" + std::to_string(slot), style, std::string(), { x, 0 });
            Label* text = button.GetGameObject().Find("text")->GetComponent<Label>();
            text->maxWidth = KEY_SLOT_SIZE - 6;
            keys.slotLabels[static_cast<std::size_t>(slot)] = text;
            button.AddClickHandler([handle = Handle<KeyBindingRow>(&keys), slot] {
                if (KeyBindingRow* live = handle.Get())
                    live->Listen(slot);
            });
        }
        return keys;
    }

    // A row that opens something: its caption, and a "›" button at the right where the other
    // rows have their controls, so the arrows walk straight down onto it.
    Button& OpenerRow(const char* name, const char* captionKey)
    {
        GameObject& row = Row(name, captionKey, width - Theme::MIN_TARGET - 50);
        return Ui::CreateButton(row, "Open", SmallButton(Theme::MIN_TARGET), "\u203A", { Right() - Theme::MIN_TARGET / 2, 0 });
    }

    SettingRowList& list;
    Handle<SettingSceneController> self;
    float width; // a row's, the list's less its margin
};

void BuildAudio(RowBuilder& rows, SettingSceneController& controller)
{
    rows.Header("AudioHeader", "setting_group_sound");
    OnToggle(rows.ToggleRow("Sound", "setting_sound", controller.soundToggle), rows.self,
        [](SettingSceneController& s, bool on) { s.OnSoundTogglePressed(on); });
    rows.StepperRow("Volume", "setting_volume", controller.lbVolume,
        [](SettingSceneController& s, int direction) { s.ChangeVolume(SettingSceneController::VOLUME_STEP * static_cast<float>(direction)); });
    GameObject& buffer = rows.Row("AudioBuffer", "setting_audio_buffer", rows.width - 200 - 50);
    Button& next = Ui::CreateButton(buffer, "Next", SmallButton(200), std::string(), { rows.Right() - 100, 0 });
    controller.lbBuffer = next.GetGameObject().Find("text")->GetComponent<Label>();
    OnClick(next, rows.self, [](SettingSceneController& s) { s.NextAudioBuffer(); });
    GameObject& note = rows.list.AddRow("BufferNote");
    ScreenParts::KeyLabel(note, "Caption", "setting_audio_buffer_note", Theme::TYPE_CAPTION, Theme::TEXT_MUTED, { 0, 20 }).maxWidth = rows.width;
}

void BuildControls(RowBuilder& rows, SettingSceneController& controller)
{
    rows.Header("ControlsHeader", "setting_group_controls");
    KeyBindingRow& tileKeys = rows.KeysRow("TileKeys", "setting_keys_tiles", KeyGame::Tiles);
    KeyBindingRow& timelineKeys = rows.KeysRow("TimelineKeys", "setting_keys_timeline", KeyGame::Timeline);
    // One note under both rows of keys, across the list: what a press of a slot does, what a
    // waiting slot waits for, why a key was refused. Only one slot waits at a time.
    GameObject& note = rows.list.AddRow("KeysNote");
    Label& hint = ScreenParts::Text(note, "Caption", Ui::Key { "setting_keys_hint" }, Theme::TYPE_FINE, Theme::TEXT_MUTED, { rows.width, ROW_HEIGHT },
        {}, 2);
    tileKeys.lbDetail = timelineKeys.lbDetail = hint.GetGameObject().GetComponent<LocalizedLabel>();
    controller.tileKeys = &tileKeys;
    controller.timelineKeys = &timelineKeys;
    Label* devices = nullptr;
    rows.Row("Midi", "setting_midi", rows.width - 40, &devices);
    controller.lbMidiDevices = devices;
    Label* offset = nullptr;
    GameObject& latency = rows.Row("Latency", "setting_latency", rows.width - 160 - 50, &offset);
    controller.lbTapOffset = offset;
    OnClick(Ui::CreateButton(latency, "Calibrate", SmallButton(160), Ui::Key { "setting_calibrate" }, { rows.Right() - 80, 0 }), rows.self,
        [](SettingSceneController& s) { s.OpenCalibration(); });
}

void BuildDisplay(RowBuilder& rows, SettingSceneController& controller)
{
    rows.Header("DisplayHeader", "setting_group_display");
    GameObject& language = rows.Row("Language", "setting_language", rows.width - 170 - 50);
    OnClick(Ui::CreateButton(language, "Choose", SmallButton(170), Ui::Key { "setting_change" }, { rows.Right() - 85, 0 }), rows.self,
        [](SettingSceneController& s) { s.OnChooseLanuageClicked(); });
    OnToggle(rows.ToggleRow("Fullscreen", "setting_fullscreen", controller.fullscreenToggle), rows.self,
        [](SettingSceneController& s, bool on) { s.OnFullscreenTogglePressed(on); });
    OnToggle(rows.ToggleRow("HighContrast", "setting_high_contrast", controller.highContrastToggle), rows.self,
        [](SettingSceneController& s, bool on) { s.OnHighContrastTogglePressed(on); });
    OnToggle(rows.ToggleRow("ReducedMotion", "setting_reduced_motion", controller.reducedMotionToggle), rows.self,
        [](SettingSceneController& s, bool on) { s.OnReducedMotionTogglePressed(on); });
    rows.StepperRow("TextScale", "setting_text_scale", controller.lbTextScale,
        [](SettingSceneController& s, int direction) { s.ChangeTextScale(direction); });
}

void BuildAbout(RowBuilder& rows)
{
    rows.Header("AboutHeader", "setting_group_about");
    Button& rate = rows.OpenerRow("Rate", "setting_rate");
    RateButton& rateButton = rate.GetGameObject().AddComponent<RateButton>();
    rate.AddClickHandler([handle = Handle<RateButton>(&rateButton)] {
        if (RateButton* button = handle.Get())
            button->OpenExternalRatingUI();
    });
    Button& request = rows.OpenerRow("RequestSong", "setting_request_song");
    PopupButton& requestButton = request.GetGameObject().AddComponent<PopupButton>();
    requestButton.popupScene = Scenes::FeedbackPopup;
    request.AddClickHandler([handle = Handle<PopupButton>(&requestButton)] {
        if (PopupButton* button = handle.Get())
            button->OpenSpecifiedPopup();
    });
    GameObject& about = rows.list.AddRow("Version");
    Label& version = Ui::CreateLabel(about, "Label", std::string(), Theme::TYPE_FINE, Theme::TEXT_MUTED);
    version.GetGameObject().AddComponent<VersionLabel>().lbVersion = &version;
}

} // namespace

void SettingSceneController::BuildScene(Engine& engine, GameObject& root)
{
    // The background takes no touches, so the menu bar built before this screen still gets them.
    Ui::CreatePanel(root, "Background", { BEYOND_ANY_SCREEN, BEYOND_ANY_SCREEN }, Theme::BACKGROUND);
    root.AddComponent<ScreenSlide>().screen = Scenes::SettingUI;
    Ui::CreateLabel(root, "Title", Ui::Key { "setting_title" }, Theme::TYPE_TITLE, Theme::TEXT, { 0, 330 });
    // One column of rows, wider on a landscape window so captions and controls stand apart.
    const float rowWidth = CanvasShape::Of(engine).Wide() ? Theme::WIDE_COLUMN_WIDTH : NARROW_ROW_WIDTH;
    SettingRowList& list = SettingRowList::Create(root, { rowWidth + 20, LIST_HEIGHT }, ROW_HEIGHT, ROW_SPACING, LIST_POSITION);
    // The controller shows every row's state from its OnEnable and OnShown, whatever the order
    // the rows are switched on in; it only sets their texts and toggles.
    SettingSceneController& controller = Ui::CreateNode(root, "Controller").AddComponent<SettingSceneController>();
    controller.wrapItemView = &list;
    RowBuilder rows(list, Handle<SettingSceneController>(&controller), rowWidth);
    BuildAudio(rows, controller);
    BuildControls(rows, controller);
    BuildDisplay(rows, controller);
    BuildAbout(rows);
    list.Finish();
}

} // namespace Velto::Pellora
