/*
 * Opens the tile game's screen on a single MIDI song and keeps it going. TakePlayModeArguments
 * reads the song choice from the command line, and RegisterPlayMode wraps a loaded level in a
 * scene builder. When that scene loads, the builder hangs a PlayModeFlow on it, whose Start has
 * the tiles prepared. From there the flow loops: NewRun begins a run, the game-over event starts
 * C_AfterGameOver, and a press leads back to NewRun. PlayDroppedSongs joins the same path from a
 * frame hook, by registering the scene again with the dropped song and loading it.
 */
#include "app/pellora/PlayMode.h"

#include "content/GameManager.h"
#include "content/MidiPlayer.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioLibrary.h"
#include "platform/engine/Engine.h"
#include "platform/core/Log.h"
#include "platform/engine/Singleton.h"
#include "platform/midiin/MidiInput.h"
#include "platform/scenestack/SceneStack.h"
#include "platform/render/Canvas.h"
#include "platform/render/Label.h"
#include "platform/ui/Localization.h"
#include "tilegame/play/Counter.h"
#include "tilegame/play/InGameUIController.h"
#include "tilegame/play/LocalSong.h"
#include "tilegame/play/MainGameScene.h"
#include "tilegame/play/PelloraGamePlay.h"

#include <cctype>
#include <charconv>

namespace Velto::Pellora {

using namespace Platform;

namespace {

// Stands in for the scene flow of the full game: readies the song, starts runs and starts
// again after each lost one. Lives with the game screen.
class PlayModeFlow final : public Component {
public:
    LevelDataModel level;
    bool listen { false };
    MainGameSceneObjects scene;
    Label* hint { nullptr };

    void Start() override
    {
        GameManager::Instance().LoadGameConfigDataFromLocal();
        if (!Localization::Of(GetEngine()).Loaded())
            Localization::Of(GetEngine()).LoadShipped();
        Singleton<MidiPlayer>::Instance().Initialize();
        PelloraGamePlay* gameplay = scene.gameplay.Get();
        gameplay->Initialize();
        gameplay->SetLevelData(level);
        // Each lost run starts one C_AfterGameOver routine. The handler captures this, so
        // OnDestroy has to take it off the event with the number kept here.
        gameOverSubscription = gameplay->OnGameOver.Subscribe([this] { StartRoutine(C_AfterGameOver()); });
        // Stays up until NewRun clears it, which happens first when PrepareTileData calls back.
        hint->text = Localization::Of(GetEngine()).Get("loading");
        // The flow lives as long as the screen, which owns the controller and its routines.
        gameplay->PrepareTileData({}, [this] { NewRun(); }, {});
    }

    void OnDestroy() override
    {
        // The gameplay object may already be gone when the screen is torn down, hence the test on
        // the handle.
        if (PelloraGamePlay* gameplay = scene.gameplay.Get())
            gameplay->OnGameOver.Unsubscribe(gameOverSubscription);
    }

    const char* TypeName() const override { return "PlayModeFlow"; }

private:
    // Used both for the first run, as the callback of PrepareTileData, and for each later one from
    // C_AfterGameOver. Tiles are not prepared again between runs. With either part of the screen
    // gone it does nothing.
    void NewRun()
    {
        PelloraGamePlay* gameplay = scene.gameplay.Get();
        InGameUIController* controller = scene.controller.Get();
        if (!gameplay || !controller)
            return;
        hint->text.clear();
        gameplay->PrepareNewGame();
        controller->gameStarted = true;
        if (listen)
            StartRoutine(C_ListenWhenReady());
    }

    Routine C_ListenWhenReady()
    {
        // The condition holds its own copy of the handle and also ends the wait when the gameplay
        // has gone, so the routine cannot hang on a dead object. The controller is looked up only
        // after the wait, for the same reason.
        const Handle<PelloraGamePlay> gameplay = scene.gameplay;
        WaitUntil loaded { [gameplay] { return !gameplay || gameplay->IsLoadingWaitOver(); } };
        co_await loaded;
        if (InGameUIController* controller = scene.controller.Get())
            controller->PlayAutoGame();
    }

    Routine C_AfterGameOver()
    {
        // Presses made during this second are not looked at, so the last hurried taps of a lost
        // run do not start the next one.
        co_await WaitForSeconds { 1.0f };
        const Localization& text = Localization::Of(GetEngine());
        hint->text = text.Get("playmode_score") + " " + std::to_string(Counter::GetQuantity(Counter::KeyScore)) + "  \u2022  "
            + text.Get("playmode_tap_to_play_again");
        WaitUntil touched { [this] { return AnyPress(); } };
        co_await touched;
        NewRun();
    }

    // A finger, any key but the back key, or a MIDI note.
    bool AnyPress()
    {
        // Only events that begin in the current frame count: a finger held down since the lost
        // run, a key release or a note-off does not start a run.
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

    int gameOverSubscription { 0 };
};

// True only when the whole text is a decimal number above 0 that fits an int: "240" gives 240,
// while "0", "-3", "240x" and an empty text fail. The value may have been written even on failure,
// as with "240x", so callers must go by the result.
bool ParseCount(const std::string& text, int& value)
{
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc {} && end == text.data() + text.size() && value > 0;
}

// Compares the extension without regard to case, so "Song.MID" counts. Anything starting with a
// dash is left to be read as an option, even "-a.mid".
bool IsMidiFileName(const std::string& argument)
{
    if (argument.starts_with("-"))
        return false;
    std::string extension = std::filesystem::path(argument).extension().string();
    // The cast to unsigned char is needed because tolower is undefined for negative values, which
    // plain char can hold for non-ASCII bytes.
    for (char& c : extension)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return extension == ".mid" || extension == ".midi";
}

} // namespace

// Walks the arguments once, moving whatever it does not know to rest, in order. A later error
// replaces an earlier one.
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
            if (!hasValue || !ParseCount(arguments[i + 1], options.tickPerTile))
                options.error = "--tick-per-tile needs a whole number of ticks above 0";
            // Steps over the value even when it was refused, so it is not taken for an argument of
            // its own.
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
            // With "a.mid b.mid" the first name becomes the song and the second stays in the list
            // for the next reader, because a bare name counts only until a song is requested.
            options.listen = true;
        } else if (IsMidiFileName(argument) && !options.requested) {
            // `pellora song.mid`, as a file manager or the menu entry opens a file with the game.
            options.requested = true;
            options.file = argument;
        } else {
            rest.push_back(argument);
        }
    }
    // The unset values are 0 ticks and track -1, so "--track 0" alone is caught here too. An error
    // found earlier is kept, being the more exact one.
    if (!options.requested && (options.listen || options.tickPerTile > 0 || options.melodyTrack >= 0) && options.error.empty())
        options.error = "--listen, --track and --tick-per-tile go with --play FILE.mid";
    arguments.swap(rest);
    return options;
}

const char* PlayModeUsage()
{
    return "  [--play] FILE.mid   open the game screen on a MIDI file: track 1 becomes the tiles, track 0 sounds\n"
           "                      (when track 1 has no notes, the track with most notes from middle C up)\n"
           "  --track N           make the tiles of track N (counted from 0), the rest sounds\n"
           "  --tick-per-tile N   MIDI ticks one ordinary tile stands for (chosen from the melody unless given)\n"
           "  --listen            let the song play itself\n";
}

void RegisterPlayMode(Engine& engine, const LevelDataModel& level, bool listen)
{
    if (!engine.GetService<AudioDevice>())
        AttachAudio(engine, {});
    // The builder owns copies of the level and the flag, so the caller's level may go before the
    // scene is loaded.
    engine.RegisterScene(MainGameScene::NAME, [level, listen](Engine& current) {
        MainGameSceneObjects scene = MainGameScene::Build(current);
        GameObject& object = current.CreateObject("PlayMode", scene.root.Get());
        GameObject& hintObject = current.CreateObject("PlayModeHint", scene.root.Get());
        hintObject.SetLayer(UI_LAYER);
        hintObject.GetTransform().SetLocalPosition({ 0, -120, 0 });
        Label& hint = hintObject.AddComponent<Label>();
        hint.fontSize = 30;
        // The flow's fields are filled after it is added, and its Start reads them, so none may be
        // left out here.
        PlayModeFlow& flow = object.AddComponent<PlayModeFlow>();
        flow.level = level;
        flow.listen = listen;
        flow.scene = scene;
        flow.hint = &hint;
    });
}

void PlayDroppedSongs(Engine& engine)
{
    engine.AddFrameHook(FramePhase::Early, [&engine] {
        const std::vector<std::string>& dropped = engine.GetInput().DroppedFiles();
        if (dropped.empty())
            return;
        // Several files at once: the last one is played, as the last one a player lets go.
        const std::filesystem::path file = dropped.back();
        // The song is read before anything is closed: when that fails, the running screen and the
        // menus are untouched.
        const LocalSong song = LoadLocalSong(file);
        if (!song.level) {
            Log::Error("Cannot play the dropped file: " + song.error);
            if (PlayModeFlow* flow = engine.FindObjectOfType<PlayModeFlow>(); flow && flow->hint)
                flow->hint->text = Localization::Of(engine).Get("playmode_cannot_play") + ": " + file.filename().string();
            return;
        }
        Log::Info("Playing the dropped file " + file.string());
        // The menus live across scene loads; they go, so the game screen is all there is.
        if (SceneStack* kit = SceneStack::Find(engine))
            engine.Destroy(kit->GetGameObject());
        RegisterPlayMode(engine, *song.level, false);
        engine.LoadScene(MainGameScene::NAME);
    });
}

} // namespace Velto::Pellora
