#include "app/pellora/PlayMode.h"

#include "content/GameManager.h"
#include "content/MidiPlayer.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioLibrary.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Singleton.h"
#include "platform/render/Canvas.h"
#include "platform/render/Label.h"
#include "platform/ui/Localization.h"
#include "tilegame/play/Counter.h"
#include "tilegame/play/InGameUIController.h"
#include "tilegame/play/MainGameScene.h"
#include "tilegame/play/PelloraGamePlay.h"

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
        gameOverSubscription = gameplay->OnGameOver.Subscribe([this] { StartRoutine(C_AfterGameOver()); });
        hint->text = Localization::Of(GetEngine()).Get("loading");
        // The flow lives as long as the screen, which owns the controller and its routines.
        gameplay->PrepareTileData({}, [this] { NewRun(); }, {});
    }

    void OnDestroy() override
    {
        if (PelloraGamePlay* gameplay = scene.gameplay.Get())
            gameplay->OnGameOver.Unsubscribe(gameOverSubscription);
    }

    const char* TypeName() const override { return "PlayModeFlow"; }

private:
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
        hint->text = text.Get("playmode_score") + " " + std::to_string(Counter::GetQuantity(Counter::KeyScore)) + "  \u2022  "
            + text.Get("playmode_tap_to_play_again");
        WaitUntil touched { [this] {
            for (const Touch& touch : GetEngine().GetInput().Touches())
                if (touch.phase == TouchPhase::Began)
                    return true;
            return false;
        } };
        co_await touched;
        NewRun();
    }

    int gameOverSubscription { 0 };
};

bool ParseCount(const std::string& text, int& value)
{
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc {} && end == text.data() + text.size() && value > 0;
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
            if (!hasValue || !ParseCount(arguments[i + 1], options.tickPerTile))
                options.error = "--tick-per-tile needs a whole number of ticks above 0";
            i += hasValue ? 1 : 0;
        } else if (argument == "--listen") {
            options.listen = true;
        } else {
            rest.push_back(argument);
        }
    }
    if (!options.requested && (options.listen || options.tickPerTile > 0) && options.error.empty())
        options.error = "--listen and --tick-per-tile go with --play FILE.mid";
    arguments.swap(rest);
    return options;
}

const char* PlayModeUsage()
{
    return "  --play FILE.mid     open the game screen on a MIDI file: track 1 becomes the tiles, track 0 sounds\n"
           "  --tick-per-tile N   MIDI ticks one ordinary tile stands for (chosen from the melody unless given)\n"
           "  --listen            let the song play itself\n";
}

void RegisterPlayMode(Engine& engine, const LevelDataModel& level, bool listen)
{
    if (!engine.GetService<AudioDevice>())
        AttachAudio(engine, {});
    engine.RegisterScene(MainGameScene::NAME, [level, listen](Engine& current) {
        MainGameSceneObjects scene = MainGameScene::Build(current);
        GameObject& object = current.CreateObject("PlayMode", scene.root.Get());
        GameObject& hintObject = current.CreateObject("PlayModeHint", scene.root.Get());
        hintObject.SetLayer(UI_LAYER);
        hintObject.GetTransform().SetLocalPosition({ 0, -120, 0 });
        Label& hint = hintObject.AddComponent<Label>();
        hint.fontSize = 30;
        PlayModeFlow& flow = object.AddComponent<PlayModeFlow>();
        flow.level = level;
        flow.listen = listen;
        flow.scene = scene;
        flow.hint = &hint;
    });
}

} // namespace Velto::Pellora
