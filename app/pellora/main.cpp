// The game's executable: the window (or headless) host running the first scene.

#include "app/hub/HubStart.h"
#include "app/playmode/LearnMode.h"
#include "app/playmode/PlayMode.h"
#include "app/songhost/SongHostOption.h"
#include "app/timelinemode/TimelineMode.h"
#include "platform/host/Application.h"
#include "platform/scenestack/TraceScenes.h"
#include "platform/ui/UiTrace.h"
#include "tilegame/play/LocalSong.h"
#include "tilegame/play/MainGameScene.h"
#include "tilegame/screens/GameStart.h"
#include "timeline/game/CalibrationScene.h"
#include "timeline/game/HubScene.h"
#include "timeline/game/TimelineScene.h"

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

// The trace reads the screen and pop-ups from the scene stack while it is on, else the scene.
void AttachUiTrace(Velto::Platform::Engine& engine, const std::filesystem::path& file)
{
    using namespace Velto::Platform;
    UiTrace::Attach(engine, file).SetSceneReporter([&engine] { return TraceScenes(engine); });
}

} // namespace

// Each Take function removes its own arguments and leaves the rest for the next; ParseCommandLine
// gets what remains. Then exactly one start is chosen, in this order: calibration, timeline,
// learn, play, and otherwise the whole game.
int main(int argc, char** argv)
{
    using namespace Velto;
    std::vector<std::string> arguments(argv + 1, argv + argc);
    // Has to come before the play mode, which also knows --track and takes a bare MIDI file name.
    // With "--learn song.mid --track 2" all four arguments are gone by the time the play mode
    // looks.
    const Pellora::LearnModeOptions learn = Pellora::TakeLearnModeArguments(arguments);
    const Pellora::PlayModeOptions play = Pellora::TakePlayModeArguments(arguments);
    const Pellora::TimelineModeOptions timeline = Pellora::TakeTimelineModeArguments(arguments);
    const Pellora::SongHostOption songHost = Pellora::TakeSongHostArgument(arguments);
    // --tiles opens the tile game's start-up straight, past the hub.
    const bool tiles = std::erase(arguments, std::string("--tiles")) > 0;
    Platform::CommandLine commandLine = Platform::ParseCommandLine(arguments);
    // One error is reported, the first found in the order host, learn, play, timeline, song host.
    // When all of them are empty the assignment leaves the error empty.
    if (commandLine.error.empty())
        commandLine.error = !learn.error.empty() ? learn.error : play.error.empty() ? timeline.error : play.error;
    if (commandLine.error.empty())
        commandLine.error = songHost.error;
    // Asked-for help goes to stdout and exits with 0; a bad command line prints the same usage on
    // stderr and exits with 2. With both, the error still goes to stderr but the exit code is 0.
    if (!commandLine.error.empty() || commandLine.help) {
        if (!commandLine.error.empty())
            std::fprintf(stderr, "pellora: %s\n", commandLine.error.c_str());
        std::fputs(Platform::CommandLineUsage(), commandLine.help ? stdout : stderr);
        std::fputs(Pellora::PlayModeUsage(), commandLine.help ? stdout : stderr);
        std::fputs(Pellora::LearnModeUsage(), commandLine.help ? stdout : stderr);
        std::fputs(Pellora::TimelineModeUsage(), commandLine.help ? stdout : stderr);
        std::fputs(Pellora::SongHostUsage(), commandLine.help ? stdout : stderr);
        std::fputs("  --tiles             open the tile game straight, past the hub\n", commandLine.help ? stdout : stderr);
        return commandLine.help ? 0 : 2;
    }
    // Checked by the application once it holds the data folder.
    const std::filesystem::path trace = commandLine.options.uiTrace;
    Platform::Application application(commandLine.options);
    if (timeline.calibrate)
        return application.Run(
            [&](Platform::Engine& engine) {
                if (!trace.empty())
                    AttachUiTrace(engine, trace);
                Ovo::CalibrationScene::Register(engine);
            },
            Ovo::CalibrationScene::NAME);
    if (timeline.requested) {
        // Checked before Run, so an unplayable song ends with a message and code 2 instead of an
        // open scene.
        if (const std::string error = Pellora::CheckTimelineSong(commandLine.options.assets, timeline.song); !error.empty()) {
            std::fprintf(stderr, "pellora: %s\n", error.c_str());
            return 2;
        }
        return application.Run(
            [&](Platform::Engine& engine) {
                if (!trace.empty())
                    AttachUiTrace(engine, trace);
                Pellora::RegisterTimelineMode(engine, timeline.song);
                // From a dropped song, Escape loads the scene that was active at the drop, here
                // the timeline.
                Pellora::PlayDroppedSongs(engine);
            },
            Ovo::TimelineScene::NAME);
    }
    // No PlayDroppedSongs in this start: the Learn mode handles files dropped on it itself.
    if (learn.requested) {
        if (const std::string error = Pellora::CheckLearnFile(learn.file, learn.track); !error.empty()) {
            std::fprintf(stderr, "pellora: %s\n", error.c_str());
            return 2;
        }
        return application.Run(
            [&](Platform::Engine& engine) {
                if (!trace.empty())
                    AttachUiTrace(engine, trace);
                // Opened from the command line, the file has nowhere to go back to: Escape quits.
                Learn::RegisterLearn(engine, { learn.file, learn.track, {} }, { [&engine] { engine.Quit(); } });
            },
            Learn::LEARN_SCENE);
    }
    if (play.requested) {
        // Declared after the application and so destroyed before it. That is fine because
        // RegisterPlayMode takes the song by value and the scene builder keeps that copy.
        Pellora::PlayModeSong song = Pellora::ReadPlayModeSong(play.file, play.tickPerTile, play.melodyTrack);
        // The flow dereferences the level when no track has to be chosen, so a song without one
        // must not get past this point.
        if (!song.song.level) {
            std::fprintf(stderr, "pellora: %s\n", song.song.error.c_str());
            return 2;
        }
        return application.Run(
            [&](Platform::Engine& engine) {
                if (!trace.empty())
                    AttachUiTrace(engine, trace);
                // Opened from the command line, the song has nowhere to go back to: Escape quits.
                Pellora::RegisterPlayMode(engine, song, play.listen, [&engine] { engine.Quit(); });
                // A file dropped while a song plays inherits that song's way out, so Escape still
                // quits after any number of drops.
                Pellora::PlayDroppedSongs(engine);
            },
            Pellora::MainGameScene::NAME);
    }
    return application.Run(
        [&](Platform::Engine& engine) {
            if (!trace.empty())
                AttachUiTrace(engine, trace);
            // The whole game: all scenes are registered up front, and the last argument of Run
            // only picks which one opens, the tile game's start-up with --tiles or the hub
            // without.
            Pellora::ApplySongHostOption(engine, songHost);
            Pellora::RegisterGame(engine);
            // Reached from the settings screen.
            Ovo::CalibrationScene::Register(engine);
            Pellora::RegisterHub(engine);
            Ovo::TimelineScene::Register(engine);
            Pellora::PlayDroppedSongs(engine);
        },
        tiles ? Pellora::GAME_SCENE : Ovo::HubScene::NAME);
}
