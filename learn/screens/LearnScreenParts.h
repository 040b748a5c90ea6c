#pragma once
// The Learn scene's screen, shared by the two files that make it up: LearnScreenBuild.cpp builds
// and lays out its widgets, LearnScreen.cpp runs its flow. Private to this library.

#include "content/AudioManager.h"
#include "content/StoreDataModel.h"
#include "learn/model/ComputerPiano.h"
#include "learn/model/LearnSong.h"
#include "learn/model/PracticeSession.h"
#include "learn/screens/LearnScreen.h"
#include "platform/core/Math.h"
#include "platform/engine/Component.h"
#include "platform/midiin/MidiInputQueue.h"
#include "platform/render/Canvas.h"
#include "platform/ui/Localization.h"
#include "platform/ui/Theme.h"
#include "platform/ui/Widgets.h"

#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace Velto::Platform {
class Button;
class GameObject;
class Label;
class Panel;
class ScrollList;
class Toggle;
} // namespace Velto::Platform

namespace Velto::Learn {

class AccuracyChart;
class FallingNotesView;
class PianoTouch;
class ProgressStrip;

namespace Screen {

using Pellora::SongDataModel;
using Platform::Button;
using Platform::Color;
using Platform::GameObject;
using Platform::Label;
using Platform::MidiNoteEvent;
using Platform::Panel;
using Platform::ScrollList;
using Platform::Toggle;
using Platform::Vec2;

inline constexpr float HALF_HEIGHT = Velto::Platform::CANVAS_HALF_HEIGHT;
inline constexpr float MARGIN = Platform::Theme::SPACE_M;
inline constexpr float CONTROL_HEIGHT = 52;
inline constexpr float CONTROL_FONT = Platform::Theme::TYPE_CAPTION;
inline constexpr float STEP_WIDTH = 52; // the - and + buttons
inline constexpr int TEMPO_STEP = 5;
inline constexpr int ACCOMPANIMENT_STEP = 10;
// The metronome on the piano samples: a high, short key, the bar's first beat higher.
inline constexpr int CLICK_PITCH = 96;
inline constexpr int ACCENT_PITCH = 103;
inline constexpr float CLICK_VOLUME = 0.35f;

Platform::Ui::ButtonStyle Style(Vec2 size, Color color = Platform::Theme::BUTTON_SECONDARY, float font = CONTROL_FONT);
Label* TextOf(Button& button);

// One item of the flow the controls are laid out in: parts side by side, never split over two
// rows; rows wrap when the width runs out, each centred.
struct FlowItem {
    std::vector<GameObject*> parts;
    std::vector<float> widths;
    float Width() const;
};
// Places the items from `top` down; answers the foot of the last row.
float Flow(const std::vector<FlowItem>& items, float width, float top, float rowHeight);

// The catalog's songs by their id, read from the shipped catalog; none when it cannot be read.
std::vector<SongDataModel> CatalogSongs(Platform::Engine& engine);

class LearnScreen final : public Platform::Component {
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
    std::string Text(const char* key) const { return Platform::Localization::Of(GetEngine()).Get(key); }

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
    // What each key the player struck is sounding, until its damper falls.
    std::array<Utils::AudioManager::HeldSound, KEY_COUNT> keysSounding {};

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

} // namespace Screen

} // namespace Velto::Learn
