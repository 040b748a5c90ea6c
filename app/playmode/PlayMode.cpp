#include "app/playmode/PlayMode.h"

#include "app/playmode/LearnMode.h"
#include "app/playmode/TrackChoice.h"

#include "content/GameManager.h"
#include "content/LevelNotes.h"
#include "content/MidiPlayer.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioLibrary.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Singleton.h"
#include "platform/midiin/MidiInput.h"
#include "platform/render/Canvas.h"
#include "platform/render/Label.h"
#include "platform/scenestack/SceneStack.h"
#include "platform/ui/Localization.h"
#include "platform/ui/Theme.h"
#include "platform/ui/UiEvents.h"
#include "progression/ProjectConstants.h"
#include "progression/SceneManager.h"
#include "tilegame/play/Counter.h"
#include "tilegame/play/InGameUIController.h"
#include "tilegame/play/LocalSong.h"
#include "tilegame/play/MainGameScene.h"
#include "tilegame/play/PelloraGamePlay.h"
#include "tilegame/play/SceneParts.h"
#include "tilegame/play/TileBuilder.h"
#include "timeline/game/Audio.h"

#include <cctype>
#include <charconv>
#include <optional>

namespace Velto::Pellora {

using namespace Platform;

namespace {

constexpr float HINT_FONT_SIZE = Theme::TYPE_HEADING;
constexpr Vec2 HINT_BACKDROP { 4000, HINT_FONT_SIZE * 1.6f };
constexpr Color HINT_BACKDROP_COLOR { Theme::BAND.r, Theme::BAND.g, Theme::BAND.b, 0.9f };

// Stands in for the scene flow of the full game: lets the player choose the melody when the
// file asks for it, readies the song, starts runs and starts again after each lost one, and
// leaves on Escape. Lives with the game screen.
class PlayModeFlow final : public Component {
public:
    PlayModeSong song;
    bool listen { false };
    std::function<void()> leave;
    MainGameSceneObjects scene;
    Label* hint { nullptr };
    // The dark band behind the hint, shown while it says something: the tiles are light.
    GameObject* hintBackdrop { nullptr };

    void ShowHint(std::string text)
    {
        hint->text = std::move(text);
        hintBackdrop->SetActive(!hint->text.empty());
    }

    void Start() override
    {
        GameManager::Instance().LoadGameConfigDataFromLocal();
        if (!Localization::Of(GetEngine()).Loaded())
            Localization::Of(GetEngine()).LoadShipped();
        Singleton<MidiPlayer>::Instance().Initialize();
        PelloraGamePlay* gameplay = scene.gameplay.Get();
        gameplay->Initialize();
        gameOverSubscription = gameplay->OnGameOver.Subscribe([this] { StartRoutine(C_AfterGameOver()); });
        if (!song.choice.NeedsChoice()) {
            Play(*song.song.level);
            return;
        }
        // The flow outlives the choice: both go with the screen, the choice first.
        choice = &TrackChoice::Open(
            *scene.root.Get(), song.choice, [this](int track) { Choose(track); }, [this] { Learn(); });
    }

    // Escape leaves the mode from wherever it is: the choice, a run, a lost run's score.
    void Update() override
    {
        if (!GetEngine().GetInput().TakeBackKey() || left)
            return;
        left = true;
        if (leave)
            leave(); // loads another scene at the end of the frame, which destroys this one
    }

    void OnDestroy() override
    {
        if (PelloraGamePlay* gameplay = scene.gameplay.Get())
            gameplay->OnGameOver.Unsubscribe(gameOverSubscription);
    }

    const char* TypeName() const override { return "PlayModeFlow"; }

private:
    void Choose(int track)
    {
        if (chosen)
            return; // a second click in the frame the choice goes
        if (track != song.song.melodyTrack) {
            LocalSong picked = LoadLocalSong(song.file, song.tickPerTile, track);
            if (!picked.level) {
                Log::Warning("Cannot play track " + std::to_string(track) + ": " + picked.error);
                if (TrackChoice* open = choice.Get())
                    open->ShowProblem(Localization::Of(GetEngine()).Get("playmode_track_no_tiles"));
                return;
            }
            song.song = std::move(picked);
        }
        chosen = true;
        Log::Info("The player chose track " + std::to_string(track) + " of " + song.file.filename().string() + " for the tiles");
        if (TrackChoice* open = choice.Get())
            GetEngine().Destroy(open->GetGameObject());
        Play(*song.song.level);
    }

    // The whole file, both hands, in the Learn mode; Escape there comes back to this choice's way out.
    void Learn()
    {
        if (chosen)
            return;
        chosen = true;
        Log::Info("The player chose to learn " + song.file.filename().string());
        Velto::Learn::OpenLearn(GetEngine(), { song.file, -1, {} }, { leave });
    }

    void Play(const LevelDataModel& level)
    {
        PelloraGamePlay* gameplay = scene.gameplay.Get();
        gameplay->SetLevelData(level);
        ShowHint(Localization::Of(GetEngine()).Get("loading"));
        // The flow lives as long as the screen, which owns the controller and its routines.
        gameplay->PrepareTileData({}, [this] { NewRun(); }, {});
    }

    void NewRun()
    {
        PelloraGamePlay* gameplay = scene.gameplay.Get();
        InGameUIController* controller = scene.controller.Get();
        if (!gameplay || !controller)
            return;
        ShowHint({});
        gameplay->PrepareNewGame();
        controller->gameStarted = true;
        if (listen)
            StartRoutine(C_ListenWhenReady());
    }

    Routine C_ListenWhenReady()
    {
        const Handle<PelloraGamePlay> gameplay = scene.gameplay;
        WaitUntil loaded { [gameplay] { return !gameplay || gameplay->IsLoadingWaitOver(); } };
        co_await loaded;
        if (InGameUIController* controller = scene.controller.Get())
            controller->PlayAutoGame();
    }

    Routine C_AfterGameOver()
    {
        co_await WaitForSeconds { 1.0f };
        const Localization& text = Localization::Of(GetEngine());
        ShowHint(text.Get("playmode_score") + " " + std::to_string(Counter::GetQuantity(Counter::KeyScore)) + "  \u2022  "
            + text.Get("playmode_tap_to_play_again"));
        WaitUntil touched { [this] { return AnyPress(); } };
        co_await touched;
        NewRun();
    }

    // A finger, any key but the back key, or a MIDI note.
    bool AnyPress()
    {
        Input& input = GetEngine().GetInput();
        for (const Touch& touch : input.Touches())
            if (touch.phase == TouchPhase::Began)
                return true;
        for (const KeyEvent& key : input.KeyEvents())
            if (key.pressed && key.name != "Escape")
                return true;
        if (const MidiInput* midi = MidiInput::Find(GetEngine()))
            for (const MidiNoteEvent& note : midi->NotesThisFrame())
                if (note.on)
                    return true;
        return false;
    }

    Handle<TrackChoice> choice;
    int gameOverSubscription { 0 };
    bool chosen { false };
    bool left { false };
};

// Where Escape takes a player back to from a dropped file: the tile game's screens (kept,
// switched off, while the song plays) or the engine scene that was showing.
struct ReturnPoint {
    Handle<SceneStack> kit;
    std::string scene;
};

void Return(Engine& engine, const ReturnPoint& point)
{
    if (SceneStack* kit = point.kit.Get()) {
        engine.LoadScene(DROPPED_SONG_RETURN_SCENE);
        kit->GetGameObject().SetActive(true);
        UiEvents::Of(engine).SetCamera(kit->UiCamera());
        Log::Info("Back from the dropped file to " + kit->TopSceneName());
        return;
    }
    Log::Info("Back from the dropped file to " + point.scene);
    engine.LoadScene(point.scene);
}

// Plays the files dropped on the window, whatever scene is loaded: on a persistent object of its
// own, made at start.
class DroppedSongs final : public Component {
public:
    void Update() override;
    const char* TypeName() const override { return "DroppedSongs"; }
};

// Switches off the tile game's screens, when they show, and says how to come back. A run going
// on is given up first, through the game's own way off its screen, so it is not frozen half way.
// Empty while the tile game is still starting: its start-up is not to be cut off.
std::optional<ReturnPoint> LeaveForDroppedSong(Engine& engine)
{
    SceneStack* kit = SceneStack::Find(engine);
    if (!kit || !kit->GetGameObject().ActiveSelf()) {
        Ovo::Audio::StopBackgroundMusic(); // the hub's tune, which plays on across scenes
        return ReturnPoint { {}, engine.ActiveSceneName() };
    }
    const std::string screen = kit->CurrentScreen();
    if (screen.empty() || screen == GetName(Scenes::SplashScreen))
        return std::nullopt;
    if (screen == GetName(Scenes::MainGame))
        SceneManager::Instance().OpenScene(Scenes::HomeUI, {}, SceneChange::Instant);
    kit->GetGameObject().SetActive(false);
    return ReturnPoint { Handle<SceneStack>(kit), {} };
}

bool ParseCount(const std::string& text, int& value)
{
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc {} && end == text.data() + text.size() && value > 0;
}

bool IsMidiFileName(const std::string& argument)
{
    if (argument.starts_with("-"))
        return false;
    std::string extension = std::filesystem::path(argument).extension().string();
    for (char& c : extension)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return extension == ".mid" || extension == ".midi";
}

} // namespace

PlayModeOptions TakePlayModeArguments(std::vector<std::string>& arguments)
{
    PlayModeOptions options;
    std::vector<std::string> rest;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        const bool hasValue = i + 1 < arguments.size();
        if (argument == "--play") {
            options.requested = true;
            if (!hasValue) {
                options.error = "--play needs a MIDI file";
                continue;
            }
            options.file = arguments[++i];
        } else if (argument == "--tick-per-tile") {
            if (!hasValue || !ParseCount(arguments[i + 1], options.tickPerTile) || options.tickPerTile > MAX_TICKS_PER_TILE)
                options.error = "--tick-per-tile needs a whole number of ticks from 1 to " + std::to_string(MAX_TICKS_PER_TILE);
            i += hasValue ? 1 : 0;
        } else if (argument == "--track") {
            int track = 0;
            // Tracks count from 0; ParseCount takes only positive numbers, so "0" is read apart.
            if (hasValue && (arguments[i + 1] == "0" || ParseCount(arguments[i + 1], track)))
                options.melodyTrack = track;
            else
                options.error = "--track needs a track number, counted from 0";
            i += hasValue ? 1 : 0;
        } else if (argument == "--listen") {
            options.listen = true;
        } else if (IsMidiFileName(argument) && !options.requested) {
            // `pellora song.mid`, as a file manager or the menu entry opens a file with the game.
            options.requested = true;
            options.file = argument;
        } else {
            rest.push_back(argument);
        }
    }
    if (!options.requested && (options.listen || options.tickPerTile > 0 || options.melodyTrack >= 0) && options.error.empty())
        options.error = "--listen, --track and --tick-per-tile go with --play FILE.mid";
    arguments.swap(rest);
    return options;
}

const char* PlayModeUsage()
{
    return "  [--play] FILE.mid   open the game screen on a MIDI file: track 1 becomes the tiles, track 0 sounds\n"
           "                      (when track 1 has no notes, the player chooses the track; the one with most\n"
           "                      notes from middle C up is suggested); Escape quits\n"
           "  --track N           make the tiles of track N (counted from 0), the rest sounds\n"
           "  --tick-per-tile N   MIDI ticks one ordinary tile stands for (chosen from the melody unless given)\n"
           "  --listen            let the song play itself\n";
}

std::function<void()> WayBackFromHere(Engine& engine)
{
    const std::optional<ReturnPoint> point = LeaveForDroppedSong(engine);
    if (!point)
        return {};
    return [&engine, back = *point] { Return(engine, back); };
}

void DroppedSongs::Update()
{
    Engine& engine = GetEngine();
    const std::vector<std::string>& dropped = engine.GetInput().DroppedFiles();
    // The Learn mode takes the files dropped on it for itself.
    if (dropped.empty() || engine.ActiveSceneName() == Learn::LEARN_SCENE)
        return;
    // Several files at once: the last one is played, as the last one a player lets go.
    const std::filesystem::path file = dropped.back();
    PlayModeSong song = ReadPlayModeSong(file);
    PlayModeFlow* playing = engine.FindObjectOfType<PlayModeFlow>();
    if (!song.song.level) {
        Log::Error("Cannot play the dropped file: " + song.song.error);
        if (playing && playing->hint)
            playing->ShowHint(Localization::Of(engine).Get("playmode_cannot_play") + ": " + file.filename().string());
        return;
    }
    std::function<void()> leave;
    if (playing) {
        leave = playing->leave; // the way back of the first file
    } else if (const std::optional<ReturnPoint> point = LeaveForDroppedSong(engine)) {
        leave = [&engine, back = *point] { Return(engine, back); };
    } else {
        Log::Warning("The tile game is still starting: drop " + file.filename().string() + " again once it has");
        return;
    }
    Log::Info("Playing the dropped file " + file.string());
    RegisterPlayMode(engine, std::move(song), false, std::move(leave));
    engine.LoadScene(MainGameScene::NAME);
}

PlayModeSong ReadPlayModeSong(const std::filesystem::path& file, int tickPerTile, int melodyTrack)
{
    PlayModeSong song { file, tickPerTile, LoadLocalSong(file, tickPerTile, melodyTrack), {} };
    // Only a file whose track 1 is silent is read a second time, for its list of tracks.
    if (song.song.level && melodyTrack == ANY_MELODY_TRACK && song.song.melodyTrack != LevelNotes::NoteTrack)
        song.choice = ListLocalTracks(file);
    return song;
}

void RegisterPlayMode(Engine& engine, PlayModeSong song, bool listen, std::function<void()> leave)
{
    if (!engine.GetService<AudioDevice>())
        AttachAudio(engine, {});
    engine.RegisterScene(MainGameScene::NAME, [song = std::move(song), listen, leave = std::move(leave)](Engine& current) {
        MainGameSceneObjects scene = MainGameScene::Build(current);
        UiEvents::Of(current).SetCamera(scene.uiCamera.Get());
        GameObject& object = current.CreateObject("PlayMode", scene.root.Get());
        GameObject& hintObject = current.CreateObject("PlayModeHint", scene.root.Get());
        hintObject.SetLayer(UI_LAYER);
        hintObject.GetTransform().SetLocalPosition({ 0, -120, 0 });
        Label& hint = hintObject.AddComponent<Label>();
        hint.fontSize = HINT_FONT_SIZE;
        // As wide as any window and a line and a half high, under the text and over the track.
        SpriteRenderer& backdrop = SceneParts::MakeRect(current, "Backdrop", hintObject, { -HINT_BACKDROP.x / 2, -HINT_BACKDROP.y / 2 },
            HINT_BACKDROP, HINT_BACKDROP_COLOR, hint.sortingOrder - 1);
        backdrop.GetGameObject().SetActive(false);
        PlayModeFlow& flow = object.AddComponent<PlayModeFlow>();
        flow.song = song;
        flow.listen = listen;
        flow.leave = leave;
        flow.scene = scene;
        flow.hint = &hint;
        flow.hintBackdrop = &backdrop.GetGameObject();
    });
}

void PlayDroppedSongs(Engine& engine)
{
    engine.RegisterScene(DROPPED_SONG_RETURN_SCENE, [](Engine&) {});
    GameObject& watcher = engine.CreateObject("DroppedSongs");
    engine.DontDestroyOnLoad(watcher);
    watcher.AddComponent<DroppedSongs>();
}

} // namespace Velto::Pellora
